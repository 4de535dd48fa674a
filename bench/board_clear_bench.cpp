// The heaviest board frame, a full board clearing twenty lines at once with every explosion
// playing, against the plain board frame, both as update only and as update and render (on the
// software renderer, gles:0, and on OpenGL ES 2, gles:1); and the game-over test on a crowded
// board. The ratio heaviest / plain is read from repetitions interleaved in one run:
//   board_clear_bench --benchmark_filter=render:1 --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "bench/BenchSupport.hpp"
#include "data/GameData.hpp"
#include "data/StoreKeys.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench::kFrame;
using bench::kMeasuredFrames;
// What the frames must draw at least: the plain board about 130 quads; with every explosion
// playing, about ten times as many.
constexpr std::size_t kLeastPlainQuads = 100;
constexpr std::size_t kLeastHeaviestQuads = 600;

double framesSeconds(bool render)
{
    eng::View* view = eng::Director::getInstance().getView();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        eng::Director::getInstance().tick(kFrame);
        if (render) bench::drawFrame(view);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kMeasuredFrames;
}

void BM_PlainBoardFrame(benchmark::State& state)
{
    bool render = state.range(0) != 0;
    bench::BoardScene board(480, 800, bench::rendererArgument(state.range(1)));
    if (!board.hasView()) return state.SkipWithError("no view of that renderer here");
    for (auto _ : state) state.SetIterationTime(framesSeconds(render));
    if (render) bench::checkFrame(state, eng::Director::getInstance().getView(), kLeastPlainQuads);
}

void BM_FullBoardClearFrame(benchmark::State& state)
{
    bool render = state.range(0) != 0;
    bench::BoardScene board(480, 800, bench::rendererArgument(state.range(1)));
    if (!board.hasView()) return state.SkipWithError("no view of that renderer here");
    std::size_t pool = 0;
    for (auto _ : state) {
        bench::dropIntoFullBoard();
        state.SetIterationTime(framesSeconds(render));
        pool = GameLayer::getInstance()->getBombAnims().size();
    }
    state.counters["explosion_pool"] = static_cast<double>(pool);
    if (render) bench::checkFrame(state, eng::Director::getInstance().getView(), kLeastHeaviestQuads);
}

void BM_IsGameOverCrowded(benchmark::State& state)
{
    bench::BoardScene board(480, 800);
    // A crowded board with single holes everywhere and three big pieces that fit nowhere: the
    // test has to try every anchor of every piece.
    GameData data{};
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) data.cells[x * 10 + y] = (x % 3 == 1 && y % 3 == 1) ? -1 : 2;
    }
    data.trayType[0] = 11;
    data.trayKind[0] = 1;
    data.trayType[1] = 8;
    data.trayKind[1] = 2;
    data.trayType[2] = 9;
    data.trayKind[2] = 3;
    GameConfig::getInstance()->saveGameData(data);
    GameConfig::getInstance()->setGameUserDefaultBoolForKey(StoreKey::kIsSaveData, true);
    eng::Director::getInstance().replaceScene(eng::Scene::create());
    bench::tick(1);
    eng::Director::getInstance().replaceScene(GameLayer::createScene());
    bench::tick(2);
    GameLayer* layer = GameLayer::getInstance();
    bool over = false;
    for (auto _ : state) {
        over = layer->isGameOver(layer->getBoard());
        benchmark::DoNotOptimize(over);
    }
    state.counters["game_over"] = over ? 1 : 0;
}

} // namespace

BENCHMARK(BM_PlainBoardFrame)
    ->ArgNames({"render", "gles"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Each iteration sets a full board up again: a fixed count keeps the run short.
BENCHMARK(BM_FullBoardClearFrame)
    ->ArgNames({"render", "gles"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsGameOverCrowded)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
