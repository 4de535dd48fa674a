// One frame of the board scene (tick and render into the offscreen surface) against a baseline
// that draws the same quads straight through SDL_RenderGeometry, one call per texture.

#include "bench/BenchSupport.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The batches one engine frame sends to SDL.
std::vector<eng::Renderer::Batch> captureFrame(eng::View* view)
{
    std::vector<eng::Renderer::Batch> captured;
    view->getRenderer().setCapture(&captured);
    view->renderFrame();
    view->getRenderer().setCapture(nullptr);
    return captured;
}

void BM_EngineBoardFrame(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::View* view = eng::Director::getInstance().getView();
    for (auto _ : state) {
        eng::Director::getInstance().tick(1.0f / 60.0f);
        view->renderFrame();
    }
    state.counters["quads"] = static_cast<double>(view->lastFrameQuads());
    state.counters["draw_calls"] = static_cast<double>(view->lastFrameDrawCalls());
}

void BM_BaselineSameQuads(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::View* view = eng::Director::getInstance().getView();
    std::vector<eng::Renderer::Batch> captured = captureFrame(view);
    // The same vertices, grouped by texture: one SDL_RenderGeometry call per texture.
    std::map<SDL_Texture*, eng::Renderer::Batch> byTexture;
    for (const auto& batch : captured) {
        auto& merged = byTexture.try_emplace(batch.texture, eng::Renderer::Batch{batch.texture, {}, {}}).first->second;
        int base = static_cast<int>(merged.vertices.size());
        merged.vertices.insert(merged.vertices.end(), batch.vertices.begin(), batch.vertices.end());
        for (int index : batch.indices) merged.indices.push_back(base + index);
    }
    SDL_Renderer* target = view->getRenderer().getTarget();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        for (const auto& [texture, batch] : byTexture) {
            SDL_RenderGeometry(target, texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
    }
    state.counters["draw_calls"] = static_cast<double>(byTexture.size());
}

// Only the drawing of the engine's frame, no tick (to see where the time goes).
void BM_EngineBoardRenderOnly(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::View* view = eng::Director::getInstance().getView();
    for (auto _ : state) view->renderFrame();
}

// The engine's own batches replayed in order.
void BM_ReplayEngineBatches(benchmark::State& state)
{
    bench::BoardScene board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::View* view = eng::Director::getInstance().getView();
    std::vector<eng::Renderer::Batch> captured = captureFrame(view);
    SDL_Renderer* target = view->getRenderer().getTarget();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        for (const auto& batch : captured) {
            SDL_RenderGeometry(target, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
    }
}

} // namespace

BENCHMARK(BM_EngineBoardRenderOnly)->Args({480, 800})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayEngineBatches)->Args({480, 800})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineBoardFrame)->Args({480, 800})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSameQuads)->Args({480, 800})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
