// Writes every sound of the game: the 26 effects, the line-clear sounds of the five themes and
// the background music loop, all as MP3 under <out>/sounds.
//
// The files are independent of one another, so they are rendered and encoded by a few worker
// threads; each file's bytes depend only on its own recipe, never on the order of the work.
#include "Generators.hpp"

#include "Mp3Writer.hpp"
#include "SoundRecipes.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace contentgen {

namespace {

constexpr int kClearCounts = 20;
// The build runs other jobs beside the generator; a handful of threads is plenty.
constexpr unsigned kMaxWorkers = 8;

// One file to make: renders and encodes it, returning false with `error` set on failure.
using Job = std::function<bool(std::string& error)>;

bool writeMono(const std::string& path, const SoundBuffer& sound, std::string& error)
{
    return Mp3Writer::write(path, sound, nullptr, Mp3Writer::Options(), error);
}

std::vector<Job> soundJobs(const std::string& dir)
{
    std::vector<Job> jobs;
    // The music takes longest, so it goes first and the rest fills in around it.
    jobs.push_back([dir](std::string& error) {
        SoundBuffer left;
        SoundBuffer right;
        SoundRecipes::music(left, right);
        Mp3Writer::Options music;
        music.loop = true;
        return Mp3Writer::write(dir + "/mainUI_bgm.mp3", left, &right, music, error);
    });
    for (const SoundRecipes::Effect& effect : SoundRecipes::effects()) {
        jobs.push_back([dir, effect](std::string& error) {
            return writeMono(dir + "/" + effect.file, effect.render(), error);
        });
    }
    for (std::size_t theme = 0; theme < SoundRecipes::clearThemes().size(); ++theme) {
        for (int lines = 1; lines <= kClearCounts; ++lines) {
            jobs.push_back([dir, theme, lines](std::string& error) {
                const std::string path = dir + "/clear_" + SoundRecipes::clearThemes()[theme] + std::to_string(lines) + ".mp3";
                return writeMono(path, SoundRecipes::clear(theme, lines), error);
            });
        }
    }
    return jobs;
}

} // namespace

bool generateSounds(const std::string& out)
{
    const std::string dir = out + "/sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "contentgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }

    const std::vector<Job> jobs = soundJobs(dir);
    std::vector<std::string> errors(jobs.size());
    std::vector<char> failed(jobs.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            failed[i] = jobs[i](errors[i]) ? 0 : 1;
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer helpers; this thread still does whatever is left
        }
    }
    work();
    for (std::thread& t : threads) {
        t.join();
    }

    bool ok = true;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (failed[i]) {
            std::fprintf(stderr, "contentgen: %s\n", errors[i].c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace contentgen
