// How long the game thread waits on its saves, and how fast a whole game runs fast-forwarded
// with its writable directory on the machine's disk.
//
// BM_SaveWait: one action (a coin reward, a write of the profile) per iteration, its wall time
// on the game thread; the counters give the longest and the mean wait. Argument 0: nothing else
// runs (the baseline); 1: another process holds the save directory's lock all the while; 2: the
// same, with the save made on the calling thread as every save was made before the save writer
// (GameSaveData::writeJsonToFile, which waits for the lock itself, up to its 2 s).
//
// BM_WholeGame: the seed-7 game of the built-in player (the game docs/performance.md times),
// in this process, nothing drawn: its game seconds per wall second, the longest frame, and the
// save-file writes. First argument: the writable directory on the disk (0) or in memory
// (1, /dev/shm: the baseline without the disk's flushes); second: another process holds the
// save directory's lock (1) or not (0).
#include "automation/AutoPlayer.hpp"
#include "automation/Session.hpp"
#include "bench/BenchSupport.hpp"
#include "data/GameConfig.hpp"
#include "data/GameSaveData.hpp"
#include "data/SaveAction.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveFileLock.hpp"
#include "data/SaveQueue.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Another process holding the save directory's lock while the object lives.
class LockHolder {
public:
    explicit LockHolder(const std::string& directory)
    {
        int ready[2];
        if (::pipe(ready) != 0) std::abort();
        m_child = ::fork();
        if (m_child == 0) {
            const std::string lock = SaveFileLock::lockPath(SaveFileLock::directoryLock(directory));
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(2);
            if (::write(ready[1], "x", 1) != 1) ::_exit(2);
            ::pause();
            ::_exit(0);
        }
        char x = 0;
        if (m_child < 0 || ::read(ready[0], &x, 1) != 1) std::abort();
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() { release(); }
    void release()
    {
        if (m_child <= 0) return;
        ::kill(m_child, SIGTERM);
        ::waitpid(m_child, nullptr, 0);
        m_child = 0;
    }

private:
    pid_t m_child = 0;
};

void BM_SaveWait(benchmark::State& state)
{
    eng::Log::setEchoToStderr(false);
    bench::ScratchDirectory directory("/tmp");
    eng::FileUtils::getInstance().setWritablePath(directory.path());
    GameConfig& config = *GameConfig::getInstance();
    config.resetForTests();
    config.readUserData();
    config.addPropNum(PROP_COIN, 100);
    config.finishSaves(60.0);
    std::unique_ptr<LockHolder> holder;
    if (state.range(0) >= 1) holder = std::make_unique<LockHolder>(directory.path());

    double longest = 0;
    double total = 0;
    int coins = 100;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (state.range(0) == 2) {
            ++coins;
            GameSaveData::writeJsonToFile("{\"userdata\": {\"coinNum\": " + std::to_string(coins) + "}}",
                                          "UserData.dat", false);
        } else {
            config.saveAction(SaveAction().addProp(PROP_COIN, 1));
        }
        const double waited = millisecondsSince(start);
        longest = std::max(longest, waited);
        total += waited;
    }
    holder.reset();
    config.finishSaves(60.0);
    state.counters["longest_ms"] = longest;
    state.counters["mean_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveWait)->Arg(0)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWait)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWait)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WholeGame(benchmark::State& state)
{
    eng::Log::setEchoToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        bench::ScratchDirectory directory(state.range(0) == 1 ? "/dev/shm" : "/tmp");
        std::unique_ptr<LockHolder> holder;
        if (state.range(1) == 1) holder = std::make_unique<LockHolder>(directory.path());
        GameConfig::getInstance()->resetForTests();
        Options options;
        options.contentDir = GLINTWORK_TEST_CONTENT;
        options.writableDir = directory.path();
        options.seed = 7;
        options.now = 1798000000;
        options.headless = true;
        const long long writesBefore = SaveFileIo::writeCount();
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        double longestFrame = 0;
        {
            Session session(options);
            std::string error;
            if (!session.launch(error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            AutoPlayer player(1, 7);
            while (!player.beforeFrame(session)) {
                const Clock::time_point frameStart = Clock::now();
                session.frame();
                longestFrame = std::max(longestFrame, millisecondsSince(frameStart));
            }
            state.counters["game_s"] = session.time();
            state.counters["factor"] = session.time() / (millisecondsSince(start) / 1000.0);
            // What is still queued behind the lock waits for it no longer: the game is over.
            holder.reset();
        }
        state.counters["longest_frame_ms"] = longestFrame;
        state.counters["writes"] = static_cast<double>(SaveFileIo::writeCount() - writesBefore);
    }
}
BENCHMARK(BM_WholeGame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
