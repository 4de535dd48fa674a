#pragma once

#include "engine/anim/ArmatureData.hpp"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// The animation data store of the process: the armatures of every ".ExportJson" file added,
// by armature name (when two files hold the same name, the one added last wins). Files can be
// added at once or on the loader thread (BackgroundLoader). Everything but the loader thread's
// own work runs on the game thread.
//
// A background load reads and parses the file and finds its pictures on the loader thread;
// the textures are made (their pixels are decoded when first drawn, or from then on on the
// loader thread when pictures are decoded ahead, see Texture2D) and the armatures stored on
// the game thread, inside a tick (through Director::runOnGameThread), just before the
// callback is called. A missing or broken file is logged and still reported as complete, so a
// caller waiting for N completions always gets them. Loads that a Director::shutdown overtakes
// are dropped without calling back (the store itself outlives a shutdown: removeAll empties
// it); a load still queued when the process exits is dropped.
class ArmatureDataManager {
public:
    // Called on the game thread when a background load has finished (successfully or not);
    // `progress` is the share of the background loads requested so far that have finished.
    using LoadCallback = std::function<void(float progress)>;

    static ArmatureDataManager& getInstance();
    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;
    ~ArmatureDataManager();

    // Loads the file now; false (logged) when it is missing or broken. A file already in the
    // store is not read again.
    bool addArmatureFileInfo(const std::string& file);
    // Loads the file on the background thread and calls `callback` when done (see above).
    void addArmatureFileInfoAsync(const std::string& file, LoadCallback callback);
    // Takes the file's armatures out of the store; nodes already showing them keep their data.
    void removeArmatureFileInfo(const std::string& file);
    // Empties the store (background loads still running complete as usual).
    void removeAll();

    // The armature of that name, or null.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isFileLoaded(const std::string& file) const;
    // The names of the armatures the file put in the store, in file order.
    std::vector<std::string> getArmatureNames(const std::string& file) const;

    // Blocks until every file asked for in the background so far has been read (tests,
    // benchmarks); other work of the loader thread is not waited for. The completions are then
    // queued for the game thread and run at the next tick.
    void waitForAsyncLoads();
    // Whether a background load asked for since the last Director::shutdown has not called
    // back yet.
    bool hasPendingAsyncLoads() const;

private:
    struct LoadResult;
    struct PendingCallback {
        std::uint64_t generation = 0;
        LoadCallback callback;
    };
    struct FileEntry {
        std::string file;
        std::vector<std::shared_ptr<ArmatureData>> armatures;
    };

    ArmatureDataManager() = default;
    static std::shared_ptr<LoadResult> loadFile(const std::string& file, const std::vector<std::string>& searchPaths);
    // Game thread: makes the textures and stores the armatures; false when the load failed.
    bool install(LoadResult& result);
    void finishAsync(const std::shared_ptr<LoadResult>& result, std::uint64_t generation, std::uint64_t id);
    void rebuildNames();

    std::vector<FileEntry> m_files;  // in the order they were added
    std::map<std::string, std::shared_ptr<const ArmatureData>> m_byName;

    // Game-thread bookkeeping of background loads.
    std::map<std::uint64_t, PendingCallback> m_callbacks;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_countGeneration = 0;
    int m_asyncRequested = 0;
    int m_asyncDone = 0;

    // Shared with the loader thread: files asked for and not yet read.
    std::mutex m_mutex;
    std::condition_variable m_read;
    int m_unread = 0;
};

} // namespace eng
