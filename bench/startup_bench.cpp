// From the logo scene's entry to the first frame of the board, without the fixed waits of the
// scene flow (the loading scene's 1.0 s and the fades): the profile and tables, the three
// animation files loaded in the background, and the board's build and first frame. With every
// frame drawn (argument 1, as on a device) the logo scene also has the board's pictures decoded
// on the loader thread behind the animation files, and the first frame waits only for those it
// draws; with only screenshots drawn (argument 0) the first frame decodes its pictures itself.

#include "app/GameLogoLayer.hpp"
#include "bench/BenchSupport.hpp"
#include "engine/base/BackgroundLoader.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_LogoEntryToFirstBoardFrame(benchmark::State& state)
{
    eng::View::setRenderEveryFrame(state.range(0) == 1);
    bench::Engine engine(480, 800);
    eng::View::setRenderEveryFrame(false);
    eng::Director& director = eng::Director::getInstance();
    eng::View* view = director.getView();
    for (auto _ : state) {
        // A cold start each time: no data, no textures, no animations in memory, and nothing
        // left on the loader thread from the start before.
        state.PauseTiming();
        eng::BackgroundLoader::getInstance().waitUntilIdle();
        director.shutdown();
        GameConfig::getInstance()->resetForTests();
        eng::ArmatureDataManager::getInstance().removeAll();
        state.ResumeTiming();

        director.runWithScene(GameLogoLayer::createScene());
        eng::ArmatureDataManager::getInstance().waitForAsyncLoads();
        director.tick(1.0f / 60.0f);  // the three completions: music, switches, hand-over
        // Straight to the board, as the loading scene does after its second.
        director.replaceScene(GameLayer::createScene());
        director.tick(1.0f / 60.0f);
        view->renderFrame();
    }
}

} // namespace

BENCHMARK(BM_LogoEntryToFirstBoardFrame)->ArgName("every_frame_drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
