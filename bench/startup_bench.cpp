// From the logo scene's entry to the first frame of the board, without the fixed waits of the
// scene flow (the loading scene's 1.0 s and the fades): the profile and tables, the three
// animation files loaded in the background, and the board's build and first frame.

#include "app/GameLogoLayer.hpp"
#include "bench/BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_LogoEntryToFirstBoardFrame(benchmark::State& state)
{
    bench::Engine engine(480, 800);
    eng::Director& director = eng::Director::getInstance();
    eng::View* view = director.getView();
    for (auto _ : state) {
        // A cold start each time: no data, no textures, no animations in memory.
        state.PauseTiming();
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

BENCHMARK(BM_LogoEntryToFirstBoardFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
