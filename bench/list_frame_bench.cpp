// One frame of a scrolled list of 20 rows (tick and render into the offscreen surface) against a
// baseline that draws the same quads straight through SDL_RenderGeometry, one call per texture
// and clip, with the list's clip set once.

#include "bench/BenchSupport.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ListView.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace {

// A frame of the scrolled list has at least the backdrop and six rows of six quads.
constexpr std::size_t kLeastListQuads = 37;

// A shop-like screen: the menu backdrop and a 460 x 700 list of 20 rows of 440 x 96, each a
// card, an icon, two labels and a button with a title.
class ListScene : public bench::Engine {
public:
    ListScene(int width, int height, eng::RendererKind renderer) : Engine(width, height, renderer)
    {
        eng::Director& director = eng::Director::getInstance();
        eng::Size win = director.getWinSize();
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* backdrop = eng::Sprite::create("bg/bj_0.png");
        backdrop->setPosition(win.width / 2, win.height / 2);
        scene->addChild(backdrop);
        list = eng::ui::ListView::create();
        list->setContentSize(eng::Size(460, 700));
        list->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        list->setPosition(win.width / 2, win.height / 2);
        list->setItemsMargin(2);
        scene->addChild(list);
        for (int i = 0; i < 20; ++i) list->pushBackCustomItem(makeRow(i));
        director.runWithScene(scene);
        director.tick(1.0f / 60.0f);
    }

    // Scrolled so that rows are cut at both edges; alternates between two such offsets.
    void scroll(int frame) { list->jumpToOffset(frame % 2 ? 410.0f : 437.0f); }

    eng::ui::ListView* list = nullptr;

private:
    static eng::ui::Layout* makeRow(int i)
    {
        eng::ui::Layout* row = eng::ui::Layout::create();
        row->setContentSize(eng::Size(440, 96));
        row->setTouchEnabled(true);
        eng::Sprite* card = eng::Sprite::create("asset/tips_bj_0.png");
        card->setScale(440.0f / 460.0f, 96.0f / 220.0f);
        card->setPosition(220, 48);
        row->addChild(card);
        eng::Sprite* icon = eng::Sprite::create("asset/prop_coin.png");
        icon->setPosition(60, 48);
        row->addChild(icon);
        eng::LabelBMFont* count = eng::LabelBMFont::create(std::to_string(500 * (i + 1)), "fonts/text.fnt");
        count->setPosition(170, 60);
        row->addChild(count);
        eng::LabelBMFont* bonus = eng::LabelBMFont::create("+" + std::to_string(50 * i), "fonts/text.fnt");
        bonus->setScale(0.7f);
        bonus->setPosition(170, 30);
        row->addChild(bonus);
        eng::ui::Button* buy = eng::ui::Button::create("ui/btn_continue.png", "ui/btn_continue_press.png");
        buy->setScale(0.8f);
        buy->setPosition(350, 48);
        buy->setTitle("$" + std::to_string(i) + ".99", "fonts/text.fnt");
        row->addChild(buy);
        return row;
    }
};

// The scene's view, or null (and the benchmark fails) when that renderer cannot be had here.
eng::View* listView(benchmark::State& state, const ListScene& scene)
{
    if (scene.hasView()) return eng::Director::getInstance().getView();
    state.SkipWithError("no view of that renderer here");
    return nullptr;
}

void BM_EngineListFrame(benchmark::State& state)
{
    ListScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    bench::rendererArgument(state.range(2)));
    eng::View* view = listView(state, scene);
    if (!view) return;
    int frame = 0;
    for (auto _ : state) {
        scene.scroll(frame++);
        eng::Director::getInstance().tick(1.0f / 60.0f);
        bench::drawFrame(view);
    }
    bench::checkFrame(state, view, kLeastListQuads);
    state.counters["draw_calls"] = static_cast<double>(view->lastFrameDrawCalls());
}

void BM_BaselineSameListQuads(benchmark::State& state)
{
    ListScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    bench::rendererArgument(state.range(2)));
    eng::View* view = listView(state, scene);
    if (!view) return;
    scene.scroll(0);
    eng::Director::getInstance().tick(1.0f / 60.0f);
    std::vector<eng::Renderer::Batch> captured;
    view->getRenderer().setCapture(&captured);
    bench::drawFrame(view);
    view->getRenderer().setCapture(nullptr);
    std::size_t quads = 0;
    for (const auto& batch : captured) quads += batch.indices.size() / 6;
    if (quads < kLeastListQuads || quads != view->lastFrameQuads()) {
        state.SkipWithError("the baseline does not hold the frame's quads");
        return;
    }
    // The same vertices, grouped by clip and texture: one SDL_RenderGeometry call per pair.
    using Key = std::pair<bool, SDL_Texture*>;
    std::map<Key, eng::Renderer::Batch> merged;
    for (const auto& batch : captured) {
        auto& into = merged.try_emplace(Key(batch.clipped, batch.texture), eng::Renderer::Batch{batch.texture, {}, {}})
                         .first->second;
        into.clipped = batch.clipped;
        into.clip = batch.clip;
        int base = static_cast<int>(into.vertices.size());
        into.vertices.insert(into.vertices.end(), batch.vertices.begin(), batch.vertices.end());
        for (int index : batch.indices) into.indices.push_back(base + index);
    }
    SDL_Renderer* target = view->getRenderer().getTarget();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        for (const auto& [key, batch] : merged) {
            SDL_RenderSetClipRect(target, batch.clipped ? &batch.clip : nullptr);
            SDL_RenderGeometry(target, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
        SDL_RenderSetClipRect(target, nullptr);
        benchmark::DoNotOptimize(view->readPixel(0, 0));
    }
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["draw_calls"] = static_cast<double>(merged.size());
}

} // namespace

// Arguments: frame width, height, renderer (0 software, 1 OpenGL ES 2).
BENCHMARK(BM_EngineListFrame)
    ->Args({480, 800, 0})
    ->Args({1080, 1920, 0})
    ->Args({480, 800, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSameListQuads)
    ->Args({480, 800, 0})
    ->Args({1080, 1920, 0})
    ->Args({480, 800, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
