// Costs of the data layer's persistence: a key read comes from memory while the store file is
// unchanged (one stat() to tell), and every key write, profile change or snapshot save is an
// action (GameConfig::saveAction) that the save writer's thread makes to the file on disk under
// the directory's lock, rewriting the file and flushing it, while the game thread waits for it
// (at most 10 ms; on this machine's disk each is done well within that). Each figure has a
// baseline of the bare file operation it is built on, measured in the same run: reading the
// file's bytes, and the old way of saving (rewriting the file in place without a flush).
//
// The writable directory is a fresh directory under /tmp, on the machine's disk, so that the
// flushes cost what they cost in the game.
#include "bench/BenchSupport.hpp"
#include "data/GameConfig.hpp"
#include "data/SaveFileIo.hpp"
#include "data/StoreKeys.hpp"
#include "engine/base/FileUtils.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>


namespace {

// The writable directory of the whole run; removed when the program ends.
const bench::ScratchDirectory& directory()
{
    static bench::ScratchDirectory instance;
    static const bool chosen = eng::FileUtils::getInstance().setWritablePath(instance.path());
    static_cast<void>(chosen);
    return instance;
}

// The store as the game fills it: the dozen keys it uses.
void fillStore(GameConfig& config)
{
    const char* const ints[] = {StoreKey::kBestScore,  StoreKey::kCurrentTheme,  StoreKey::kSignIndex,
                                StoreKey::kTodayStamp, StoreKey::kTomorrowStamp, StoreKey::kSpinState,
                                StoreKey::kVideoTimes};
    const char* const bools[] = {StoreKey::kIsSaveData, StoreKey::kTodaySign, StoreKey::kMusic, StoreKey::kEffect,
                                 StoreKey::kNewPlayer};
    int value = 1700000000;
    for (const char* key : ints) config.setGameUserDefaultIntForKey(key, value++);
    for (const char* key : bools) config.setGameUserDefaultBoolForKey(key, true);
}

GameConfig& preparedConfig()
{
    directory();
    GameConfig& config = *GameConfig::getInstance();
    config.resetForTests();
    fillStore(config);
    config.readUserData();
    config.addPropNum(PROP_COIN, 1520);
    config.buyTheme(3);
    GameData record;
    for (int i = 0; i < 100; ++i) record.cells[i] = i % 9 - 1;
    config.saveGameData(record);
    return config;
}

void BM_ReadStoreFileBaseline(benchmark::State& state)
{
    preparedConfig();
    const std::string path = directory().path() + "UserDefualt.dat";
    for (auto _ : state) benchmark::DoNotOptimize(SaveFileIo::read(path));
}
BENCHMARK(BM_ReadStoreFileBaseline);

void BM_GetKey(benchmark::State& state)
{
    GameConfig& config = preparedConfig();
    for (auto _ : state) benchmark::DoNotOptimize(config.getGameUserDefaultIntForKey(StoreKey::kBestScore, 0));
}
BENCHMARK(BM_GetKey);

// A store file of about 5 MB (a long string kept under a key the game does not know): a read
// from memory costs what it costs with a small file.
void BM_GetKeyLargeStore(benchmark::State& state)
{
    GameConfig& config = preparedConfig();
    config.setGameUserDefaultStringForKey("Large", std::string(5 << 20, 'x'));
    for (auto _ : state) benchmark::DoNotOptimize(config.getGameUserDefaultIntForKey(StoreKey::kBestScore, 0));
    config.setGameUserDefaultStringForKey("Large", "");
}
BENCHMARK(BM_GetKeyLargeStore);

// What a save cost before saves became crash-safe: the file rewritten in place, no flush.
void BM_WriteInPlaceBaseline(benchmark::State& state)
{
    preparedConfig();
    const std::string path = directory().path() + "UserDefualt.dat";
    std::vector<unsigned char> bytes = SaveFileIo::read(path);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}
BENCHMARK(BM_WriteInPlaceBaseline)->Unit(benchmark::kMicrosecond);

void BM_SetKey(benchmark::State& state)
{
    GameConfig& config = preparedConfig();
    int score = 0;
    for (auto _ : state) config.setGameUserDefaultIntForKey(StoreKey::kBestScore, ++score);
}
BENCHMARK(BM_SetKey)->Unit(benchmark::kMicrosecond);

void BM_SaveProfile(benchmark::State& state)
{
    GameConfig& config = preparedConfig();
    for (auto _ : state) config.addPropNum(PROP_COIN, 1);
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

void BM_SaveSnapshot(benchmark::State& state)
{
    GameConfig& config = preparedConfig();
    GameData record;
    for (int i = 0; i < 100; ++i) record.cells[i] = i % 8 + 1;
    for (auto _ : state) {
        ++record.score;
        config.saveGameData(record);
    }
}
BENCHMARK(BM_SaveSnapshot)->Unit(benchmark::kMicrosecond);

void BM_ReadSnapshot(benchmark::State& state)
{
    GameConfig& config = preparedConfig();
    for (auto _ : state) benchmark::DoNotOptimize(config.getGameData());
}
BENCHMARK(BM_ReadSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
