// One frame of the board scene (tick and render into the offscreen view) against a baseline
// that draws the same quads straight through SDL_RenderGeometry, one call per texture, on the
// software renderer (argument 0) and on OpenGL ES 2 (argument 1). In software the engine's
// frame is filled by its own rasteriser and the baseline by SDL's software renderer of the same
// surface. Every benchmark checks what its frames drew: a baseline that replays nothing would
// measure only the clear.

#include "bench/BenchSupport.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// A fresh deal's board draws about 130 quads.
constexpr std::size_t kLeastBoardQuads = 100;

// The batches one engine frame sends to SDL.
std::vector<eng::Renderer::Batch> captureFrame(eng::View* view)
{
    std::vector<eng::Renderer::Batch> captured;
    view->getRenderer().setCapture(&captured);
    view->renderFrame();
    view->getRenderer().setCapture(nullptr);
    return captured;
}

std::size_t quadsOf(const std::vector<eng::Renderer::Batch>& batches)
{
    std::size_t quads = 0;
    for (const auto& batch : batches) quads += batch.indices.size() / 6;
    return quads;
}

// Draws the batches as they are, after a clear, and waits until they are drawn.
void replay(eng::View* view, const std::vector<eng::Renderer::Batch>& batches)
{
    SDL_Renderer* target = view->getRenderer().getTarget();
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    for (const auto& batch : batches) {
        SDL_RenderGeometry(target, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                           batch.indices.data(), static_cast<int>(batch.indices.size()));
    }
    benchmark::DoNotOptimize(view->readPixel(0, 0));
}

// The replayed quads must be the frame's: fails the benchmark otherwise.
bool checkReplay(benchmark::State& state, eng::View* view, const std::vector<eng::Renderer::Batch>& batches)
{
    const std::size_t quads = quadsOf(batches);
    state.counters["quads"] = static_cast<double>(quads);
    if (quads >= kLeastBoardQuads && quads == view->lastFrameQuads()) return true;
    state.SkipWithError(("the baseline replays " + std::to_string(quads) + " quads of a frame of " +
                         std::to_string(view->lastFrameQuads()))
                            .c_str());
    return false;
}

// The board's view, or null (and the benchmark fails) when that renderer cannot be had here.
eng::View* boardView(benchmark::State& state, const bench::BoardScene& board)
{
    if (board.hasView()) return eng::Director::getInstance().getView();
    state.SkipWithError("no view of that renderer here");
    return nullptr;
}

void BM_EngineBoardFrame(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            bench::rendererArgument(state.range(2)));
    eng::View* view = boardView(state, board);
    if (!view) return;
    for (auto _ : state) {
        eng::Director::getInstance().tick(1.0f / 60.0f);
        bench::drawFrame(view);
    }
    bench::checkFrame(state, view, kLeastBoardQuads);
    state.counters["draw_calls"] = static_cast<double>(view->lastFrameDrawCalls());
}

void BM_BaselineSameQuads(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            bench::rendererArgument(state.range(2)));
    eng::View* view = boardView(state, board);
    if (!view) return;
    std::vector<eng::Renderer::Batch> captured = captureFrame(view);
    if (!checkReplay(state, view, captured)) return;
    // The same vertices, grouped by texture: one SDL_RenderGeometry call per texture.
    std::map<SDL_Texture*, eng::Renderer::Batch> byTexture;
    for (const auto& batch : captured) {
        auto& merged = byTexture.try_emplace(batch.texture, eng::Renderer::Batch{batch.texture, {}, {}}).first->second;
        int base = static_cast<int>(merged.vertices.size());
        merged.vertices.insert(merged.vertices.end(), batch.vertices.begin(), batch.vertices.end());
        for (int index : batch.indices) merged.indices.push_back(base + index);
    }
    std::vector<eng::Renderer::Batch> merged;
    for (auto& [texture, batch] : byTexture) merged.push_back(std::move(batch));
    for (auto _ : state) replay(view, merged);
    state.counters["draw_calls"] = static_cast<double>(merged.size());
}

// Only the drawing of the engine's frame, no tick (to see where the time goes).
void BM_EngineBoardRenderOnly(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            bench::rendererArgument(state.range(2)));
    eng::View* view = boardView(state, board);
    if (!view) return;
    for (auto _ : state) bench::drawFrame(view);
    bench::checkFrame(state, view, kLeastBoardQuads);
}

// The engine's own batches replayed in order.
void BM_ReplayEngineBatches(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            bench::rendererArgument(state.range(2)));
    eng::View* view = boardView(state, board);
    if (!view) return;
    std::vector<eng::Renderer::Batch> captured = captureFrame(view);
    if (!checkReplay(state, view, captured)) return;
    for (auto _ : state) replay(view, captured);
}

} // namespace

BENCHMARK(BM_EngineBoardRenderOnly)->Args({480, 800, 0})->Args({480, 800, 1})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayEngineBatches)->Args({480, 800, 0})->Args({480, 800, 1})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineBoardFrame)
    ->ArgNames({"w", "h", "gles"})
    ->Args({480, 800, 0})
    ->Args({1080, 1920, 0})
    ->Args({480, 800, 1})
    ->Args({1080, 1920, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSameQuads)
    ->ArgNames({"w", "h", "gles"})
    ->Args({480, 800, 0})
    ->Args({1080, 1920, 0})
    ->Args({480, 800, 1})
    ->Args({1080, 1920, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
