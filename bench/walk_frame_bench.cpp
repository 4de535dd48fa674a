// The walk through every screen (bench/walk/every_screen.json) with every frame drawn, as the
// desktop program runs it headless: the time of each frame from the loading scene's hand-over to
// the end (tick, render and a one-pixel read-back, so that OpenGL ES 2 has finished drawing),
// and the longest frame against the median one. A frame that loads what its screen draws
// (decodes or uploads pictures, writes a file) stands out as the longest.
//
//   build/bench/walk_frame_bench --benchmark_repetitions=3
//
// Counters: median_ms, longest_ms, longest_per_median, p99_ms and frames; the same of the game
// thread's own CPU time (cpu_...: what the frame itself did, without the waits for OpenGL ES 2's
// drawing threads or for a busy machine); the label names the three longest frames and the one
// of the most CPU time, their screens and game times.

#include "automation/Options.hpp"
#include "automation/SceneQuery.hpp"
#include "automation/ScriptRunner.hpp"
#include "automation/Session.hpp"
#include "bench/BenchSupport.hpp"
#include "engine/scene/Director.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

// The CPU time this thread has used, in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh writable directory holding the walk's saves.
std::string prepareWritable()
{
    char pattern[] = "/tmp/glintwork-walk-XXXXXX";
    const std::string dir = ::mkdtemp(pattern) ? pattern : "";
    for (const char* file : {"GameData.dat", "UserData.dat", "UserDefualt.dat"}) {
        std::ofstream(dir + "/" + file, std::ios::binary) << readFile(std::string(GLINTWORK_WALK_DIR) + "/saves/" + file);
    }
    return dir;
}

bool inLoadingScenes()
{
    const std::string scene = SceneQuery::className(SceneQuery::rootLayer());
    return scene == "GameLogoLayer" || scene == "LoadingScene";
}

void BM_WalkEveryScreen(benchmark::State& state)
{
    eng::Log::setEchoToStderr(false);
    const std::string script = readFile(std::string(GLINTWORK_WALK_DIR) + "/every_screen.json");
    for (auto _ : state) {
        Options options;
        options.contentDir = GLINTWORK_TEST_CONTENT;
        options.writableDir = prepareWritable();
        options.seed = 7;
        options.now = 1798000000;
        options.headless = true;
        options.render = true;
        options.renderer = bench::rendererArgument(state.range(0));
        options.frameWidth = 480;
        options.frameHeight = 800;
        Session session(options);
        std::string error;
        ScriptRunner runner;
        if (!session.launch(error) || !runner.loadText(script, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        eng::View* view = eng::Director::getInstance().getView();
        struct Frame {
            double ms, at;
            std::string scene;
        };
        std::vector<double> frames, cpu;
        std::vector<Frame> longest;  // the three longest, longest first
        Frame longestCpu{0, 0, ""};
        bool counting = false;
        ScriptRunner::Status status = ScriptRunner::Status::Running;
        while ((status = runner.beforeFrame(session)) == ScriptRunner::Status::Running) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            session.frame();
            benchmark::DoNotOptimize(view->readPixel(0, 0));
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const double cpuMs = threadCpuMs() - cpuStart;
            // From the frame in which the loading scene hands over on.
            counting = counting || !inLoadingScenes();
            if (!counting) continue;
            frames.push_back(ms);
            cpu.push_back(cpuMs);
            if (cpuMs > longestCpu.ms) longestCpu = Frame{cpuMs, session.time(), SceneQuery::className(SceneQuery::rootLayer())};
            if (longest.size() < 3 || ms > longest.back().ms) {
                longest.push_back(Frame{ms, session.time(), SceneQuery::className(SceneQuery::rootLayer())});
                std::sort(longest.begin(), longest.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
                if (longest.size() > 3) longest.pop_back();
            }
        }
        if (status != ScriptRunner::Status::Finished || frames.empty()) {
            state.SkipWithError(("the walk stopped: " + runner.error()).c_str());
            return;
        }
        std::sort(frames.begin(), frames.end());
        const double median = frames[frames.size() / 2];
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
        state.counters["longest_ms"] = longest.front().ms;
        state.counters["longest_per_median"] = longest.front().ms / median;
        std::sort(cpu.begin(), cpu.end());
        state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
        state.counters["cpu_longest_ms"] = cpu.back();
        state.counters["cpu_longest_per_median"] = cpu.back() / cpu[cpu.size() / 2];
        std::string label = "longest:";
        for (const Frame& frame : longest) {
            char text[96];
            std::snprintf(text, sizeof text, " %.1f ms in %s at %.2f s;", frame.ms, frame.scene.c_str(), frame.at);
            label += text;
        }
        char text[96];
        std::snprintf(text, sizeof text, " cpu: %.1f ms in %s at %.2f s", longestCpu.ms, longestCpu.scene.c_str(), longestCpu.at);
        state.SetLabel(label + text);
        if (std::system(("rm -rf '" + options.writableDir + "'").c_str()) != 0) {
            // best effort
        }
    }
}

} // namespace

BENCHMARK(BM_WalkEveryScreen)->ArgName("renderer")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
