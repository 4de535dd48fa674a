// Cost of the board's explosions: a hundred explosion armatures playing at once, one frame
// (advance and draw) at a time, against the baseline of a hundred plain sprites drawn in the
// same offscreen view (what the cubes themselves cost). The armature figure is the number to
// keep within a 60 fps frame budget (16.7 ms) with room to spare.
#include "engine/anim/Armature.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kCount = 100;

class Stage {
public:
    Stage()
    {
        eng::Log::setEchoToStderr(false);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(GLINTWORK_TEST_CONTENT);
        files.resetSearchPaths();
        files.addSearchPath("res");
        eng::Director& director = eng::Director::getInstance();
        director.shutdown();
        director.setView(eng::OffscreenView::create("bench", eng::Size(640, 960)));
        director.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::FIXED_HEIGHT);
        eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/fruit.ExportJson");
        scene = eng::Scene::create();
        director.runWithScene(scene);
    }
    ~Stage()
    {
        eng::Director::getInstance().shutdown();
        eng::Director::getInstance().setView(nullptr);
        eng::ArmatureDataManager::getInstance().removeAll();
    }
    eng::Scene* scene = nullptr;
};

// Frames advanced and drawn with a hundred explosions always running (each restarts when it
// completes, as the pool's nodes are reused).
void BM_HundredExplosionsFrame(benchmark::State& state)
{
    Stage stage;
    for (int i = 0; i < kCount; ++i) {
        eng::Armature* armature = eng::Armature::create("fruit");
        armature->setPosition(40.0f + static_cast<float>(i % 10) * 60.0f, 200.0f + static_cast<float>(i / 10) * 60.0f);
        stage.scene->addChild(armature);
        const std::string movement = std::to_string(i % 8 + 1);
        armature->getAnimation()->setMovementEventCallFunc(
            [movement](eng::Armature* a, eng::MovementEventType type, const std::string&) {
                if (type == eng::MovementEventType::COMPLETE) a->getAnimation()->play(movement);
            });
        armature->getAnimation()->play(movement);
        // Spread them over the movement so that every phase is on screen.
        armature->update(static_cast<float>(i % 25) / 60.0f);
    }
    eng::View* view = eng::Director::getInstance().getView();
    for (auto _ : state) {
        eng::Director::getInstance().tick(1.0f / 60.0f);
        view->renderFrame();
    }
    state.counters["quads"] = static_cast<double>(view->lastFrameQuads());
}
BENCHMARK(BM_HundredExplosionsFrame)->Unit(benchmark::kMicrosecond);

// The same, advancing only (no drawing): the animation's own cost.
void BM_HundredExplosionsAdvance(benchmark::State& state)
{
    Stage stage;
    for (int i = 0; i < kCount; ++i) {
        eng::Armature* armature = eng::Armature::create("fruit");
        stage.scene->addChild(armature);
        armature->getAnimation()->play(std::to_string(i % 8 + 1), -1, 1);
    }
    for (auto _ : state) eng::Director::getInstance().tick(1.0f / 60.0f);
}
BENCHMARK(BM_HundredExplosionsAdvance)->Unit(benchmark::kMicrosecond);

// Baseline: a hundred cube-sized sprites drawn each frame.
void BM_HundredSpritesFrame(benchmark::State& state)
{
    Stage stage;
    for (int i = 0; i < kCount; ++i) {
        eng::Sprite* sprite = eng::Sprite::create("block/fruit_1_0.png");
        if (!sprite) sprite = eng::Sprite::create();
        sprite->setPosition(40.0f + static_cast<float>(i % 10) * 60.0f, 200.0f + static_cast<float>(i / 10) * 60.0f);
        stage.scene->addChild(sprite);
    }
    eng::View* view = eng::Director::getInstance().getView();
    for (auto _ : state) {
        eng::Director::getInstance().tick(1.0f / 60.0f);
        view->renderFrame();
    }
    state.counters["quads"] = static_cast<double>(view->lastFrameQuads());
}
BENCHMARK(BM_HundredSpritesFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
