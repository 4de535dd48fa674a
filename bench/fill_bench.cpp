// The fill alone: the quads of captured board frames drawn into the same 480 x 800 software
// surface by SDL's software renderer (fill:0, what headless frames were drawn with before) and
// by the engine's rasteriser (fill:1), for the plain board (frame:0) and the heaviest frames,
// twenty lines clearing with every explosion playing (frame:1). No tick, no scene walk. The
// heaviest frames are a run of consecutive frames replayed in turn, so the rasteriser's cache of
// stretched pictures sees them change as the explosions grow and fade. Each case is labelled with
// a digest of the pixels its fill draws for the captured frames, so that a change to a fill can
// be checked to draw the same pixels as before. Compare in one run:
//   fill_bench --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true

#include "bench/BenchSupport.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SoftwareRasterizer.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using Frame = std::vector<eng::Renderer::Batch>;

// The next frame drawn, as batches (ticked first).
Frame captureFrame(eng::View* view)
{
    Frame captured;
    eng::Director::getInstance().tick(bench::kFrame);
    view->getRenderer().setCapture(&captured);
    view->renderFrame();
    view->getRenderer().setCapture(nullptr);
    return captured;
}

void replayThroughSdl(eng::View* view, const Frame& frame)
{
    SDL_Renderer* target = view->getRenderer().getTarget();
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    for (const auto& batch : frame) {
        SDL_RenderSetClipRect(target, batch.clipped ? &batch.clip : nullptr);
        SDL_RenderGeometry(target, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                           batch.indices.data(), static_cast<int>(batch.indices.size()));
    }
    SDL_RenderSetClipRect(target, nullptr);
    benchmark::DoNotOptimize(view->readPixel(0, 0));
}

void replayThroughRasterizer(eng::View* view, const Frame& frame)
{
    eng::SoftwareRasterizer& rasterizer = *view->getRenderer().getRasterizer();
    rasterizer.beginFrame(eng::Color4B(0, 0, 0, 255));
    for (const auto& batch : frame) {
        rasterizer.setClip(batch.clipped ? &batch.clip : nullptr);
        const eng::SoftwareRasterizer::Picture picture =
            batch.picture ? eng::SoftwareRasterizer::pictureOf(*batch.picture) : eng::SoftwareRasterizer::Picture{};
        rasterizer.drawGeometry(batch.picture ? &picture : nullptr, batch.vertices.data(),
                                static_cast<int>(batch.vertices.size()), batch.indices.data(),
                                static_cast<int>(batch.indices.size()));
    }
    benchmark::DoNotOptimize(view->readPixel(0, 0));
}

// A digest (FNV-1a, 32 bits) of the view's whole frame.
std::uint32_t frameDigest(eng::View* view, std::uint32_t digest)
{
    const eng::Size size = view->getFrameSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(view->getRenderer().getTarget(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             w * 4) != 0) {
        return 0;
    }
    for (std::uint32_t p : pixels) digest = (digest ^ p) * 16777619u;
    return digest;
}

void replay(eng::View* view, const Frame& frame, bool own)
{
    if (own) {
        replayThroughRasterizer(view, frame);
    } else {
        replayThroughSdl(view, frame);
    }
}

void BM_Fill(benchmark::State& state)
{
    const bool own = state.range(0) == 1, heaviest = state.range(1) == 1;
    bench::BoardScene board(480, 800);
    eng::View* view = eng::Director::getInstance().getView();
    if (!view || !view->getRenderer().getRasterizer()) return state.SkipWithError("no software view here");
    if (heaviest) bench::dropIntoFullBoard();
    std::vector<Frame> frames;
    double quads = 0, pixels = 0;
    for (int i = 0; i < (heaviest ? bench::kMeasuredFrames : 1); ++i) {
        frames.push_back(captureFrame(view));
        quads += static_cast<double>(view->lastFrameQuads());
        pixels += view->lastFrameCoveredPixels();
    }
    quads /= static_cast<double>(frames.size());
    pixels /= static_cast<double>(frames.size());
    // The plain board draws about 130 quads; the heaviest frames several hundred.
    if (quads < (heaviest ? 600 : 100)) return state.SkipWithError("the captured frames drew too few quads");
    std::uint32_t digest = 2166136261u;
    for (const Frame& frame : frames) {
        replay(view, frame, own);
        digest = frameDigest(view, digest);
    }
    std::size_t next = 0;
    for (auto _ : state) replay(view, frames[next++ % frames.size()], own);
    char label[32];
    std::snprintf(label, sizeof label, "digest %08x", digest);
    state.SetLabel(label);
    state.counters["quads"] = quads;
    state.counters["Mpx"] = pixels / 1e6;
    state.counters["ns_per_px"] = benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Fill)
    ->ArgNames({"fill", "frame"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
