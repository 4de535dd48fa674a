/*
 * Fills and serves a store of armatures in two steps: reading a file touches no store state and
 * can run on any thread, installing its result makes textures and changes the store on the game
 * thread. The immediate path runs both steps in a row. The background path posts the first to the
 * loader and queues the second for the game thread, with a shutdown count to recognise loads from
 * a finished run. The file list is the source of truth, and the name index is rebuilt from it
 * after an installation or a removal.
 */
#include "engine/anim/ArmatureDataManager.hpp"

#include "engine/anim/ArmatureFile.hpp"
#include "engine/base/BackgroundLoader.hpp"
#include "engine/base/ContentReader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/scene/Director.hpp"

#include <algorithm>
#include <sstream>

namespace eng {

// What reading one file produced; made on any thread, consumed on the game thread.
struct ArmatureDataManager::LoadResult {
    std::string file;
    // Stays false when the path is not found or the file cannot be read; install then reports
    // missing content instead of a parse error.
    bool found = false;
    std::string error;
    // The damaged members the file was read past, logged on the game thread.
    std::vector<std::string> problems;
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    // Each distinct picture of the file once, with its full path ("" when it was not found).
    // Pixels are decoded when a bone first draws the picture.
    std::vector<std::string> pictures;
    // Runs parallel to pictures: loadFile appends to both together and install reads both with one
    // index.
    std::vector<std::string> paths;
};

ArmatureDataManager& ArmatureDataManager::getInstance()
{
    // Never destroyed, like the director: its textures may belong to a renderer that is gone by
    // the time static objects die.
    static ArmatureDataManager* manager = new ArmatureDataManager();
    return *manager;
}

ArmatureDataManager::~ArmatureDataManager() = default;

std::shared_ptr<ArmatureDataManager::LoadResult> ArmatureDataManager::loadFile(
    const std::string& file, const std::vector<std::string>& searchPaths)
{
    auto result = std::make_shared<LoadResult>();
    result->file = file;
    std::string path = findAlongSearchPaths(file, searchPaths);
    if (path.empty()) return result;
    std::vector<unsigned char> bytes;
    if (!readContentFile(path, bytes)) return result;
    result->found = true;
    ContentReader reader(file, ContentReader::Echo::KEEP);
    result->armatures = ArmatureFile::parse(std::string(bytes.begin(), bytes.end()), reader, result->error);
    result->problems = reader.problems();
    // A refused file needs no picture lookup, as install stops at the error before it looks at the
    // pictures.
    if (!result->error.empty()) return result;
    for (const auto& armature : result->armatures) {
        for (const std::string& picture : armature->pictures) {
            // Armatures of one file may name the same picture. Listing it once makes install
            // create one texture, which they then share.
            if (std::find(result->pictures.begin(), result->pictures.end(), picture) != result->pictures.end()) {
                continue;
            }
            result->pictures.push_back(picture);
            result->paths.push_back(findAlongSearchPaths(picture, searchPaths));
        }
    }
    return result;
}

bool ArmatureDataManager::install(LoadResult& result)
{
    if (!result.found) {
        reportMissingContent(result.file, "the animation data store");
        return false;
    }
    if (!result.error.empty()) {
        Log::write("animation file \"%s\" is broken: %s", result.file.c_str(), result.error.c_str());
        return false;
    }
    // Checked again here because the same file may have been requested twice before either load
    // was installed. The second result is dropped as a success, before its problems are logged
    // again or textures made.
    if (isFileLoaded(result.file)) return true;
    for (const std::string& problem : result.problems) Log::line(problem);

    std::vector<RefPtr<Texture2D>> textures(result.pictures.size());
    for (std::size_t i = 0; i < result.pictures.size(); ++i) {
        textures[i] = result.paths[i].empty() ? nullptr : Texture2D::createWithFile(result.paths[i]);
        if (!textures[i]) {
            reportMissingContent(result.pictures[i], result.file);
            // The slot stays null, and Armature::draw skips a bone whose texture is null, so one
            // absent picture does not fail the file.
            continue;
        }
        // Bones of many armatures then draw from one page, in few batches.
        textures[i]->reserveAtlasPlace(Director::getInstance().getTextureCache().getAtlas());
    }
    for (const auto& armature : result.armatures) {
        for (std::size_t i = 0; i < armature->pictures.size(); ++i) {
            // The search succeeds because loadFile collected its list from these same armatures.
            // The result maps an armature's own picture index to the file-wide one.
            auto at = std::find(result.pictures.begin(), result.pictures.end(), armature->pictures[i]);
            armature->textures[i] = textures[static_cast<std::size_t>(at - result.pictures.begin())];
        }
    }
    m_files.push_back(FileEntry{result.file, result.armatures});
    rebuildNames();
    return true;
}

void ArmatureDataManager::rebuildNames()
{
    m_byName.clear();
    for (const FileEntry& entry : m_files) {
        // Later files overwrite earlier ones. If A and then B hold the same name, B's armature is
        // found; rebuilding after B is removed brings A's back.
        for (const auto& armature : entry.armatures) m_byName[armature->name] = armature;
    }
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file)
{
    if (isFileLoaded(file)) return true;
    std::shared_ptr<LoadResult> result = loadFile(file, FileUtils::getInstance().getSearchPaths());
    return install(*result);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, LoadCallback callback)
{
    Director& director = Director::getInstance();
    const std::uint64_t generation = director.getShutdownCount();
    if (generation != m_countGeneration) {
        // A shutdown came in between: what was pending belongs to a finished run.
        m_countGeneration = generation;
        m_asyncRequested = 0;
        m_asyncDone = 0;
        m_callbacks.clear();
    }
    ++m_asyncRequested;
    const std::uint64_t id = m_nextId++;
    m_callbacks[id] = PendingCallback{generation, std::move(callback)};

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counted before the task is posted, so the loader cannot lower the count for a file that
        // has not been added to it yet.
        ++m_unread;
    }
    // The task takes the only reference to what was read: the data (and, once attached, its
    // textures) must be released on the game thread.
    BackgroundLoader::getInstance().post(
        [this, file, searchPaths = FileUtils::getInstance().getSearchPaths(), generation, id] {
            std::shared_ptr<LoadResult> result = loadFile(file, searchPaths);
            Director::getInstance().runOnGameThread(
                [this, result = std::move(result), generation, id] { finishAsync(result, generation, id); });
            // Lowered only after the completion has been queued, so when waitForAsyncLoads
            // returns, the completions of the files it waited for are already waiting for the game
            // thread.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (--m_unread == 0) m_read.notify_all();
        });
}

void ArmatureDataManager::finishAsync(const std::shared_ptr<LoadResult>& result, std::uint64_t generation,
                                      std::uint64_t id)
{
    auto pending = m_callbacks.find(id);
    // A request made after a shutdown clears the older entries, so a late completion of the
    // finished run may find nothing here.
    if (pending == m_callbacks.end()) return;
    LoadCallback callback = std::move(pending->second.callback);
    // Erased before the callback runs, so a callback that asks hasPendingAsyncLoads does not count
    // its own load.
    m_callbacks.erase(pending);
    if (generation != Director::getInstance().getShutdownCount() || generation != m_countGeneration) return;

    // The outcome is ignored on purpose of counting: a failed load advances the progress like a
    // successful one, and three requests made together report 1/3, 2/3 and 1.
    install(*result);
    ++m_asyncDone;
    float progress = m_asyncRequested > 0 ? static_cast<float>(m_asyncDone) / static_cast<float>(m_asyncRequested) : 1.0f;
    if (m_asyncDone >= m_asyncRequested) {
        // A batch is over; the next request starts counting afresh.
        m_asyncDone = 0;
        // Reset before the callback is called, so a load requested from inside the final callback
        // begins a new batch and is not wiped by this one.
        m_asyncRequested = 0;
    }
    if (callback) callback(progress);
}

void ArmatureDataManager::waitForAsyncLoads()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_read.wait(lock, [this] { return m_unread == 0; });
}

bool ArmatureDataManager::hasPendingAsyncLoads() const
{
    const std::uint64_t generation = Director::getInstance().getShutdownCount();
    // Entries from before a shutdown can stay in the map until the next request clears it, so only
    // those of the current generation count.
    return std::any_of(m_callbacks.begin(), m_callbacks.end(),
                       [generation](const auto& pending) { return pending.second.generation == generation; });
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file)
{
    auto found = std::find_if(m_files.begin(), m_files.end(), [&](const FileEntry& e) { return e.file == file; });
    if (found == m_files.end()) return;
    m_files.erase(found);
    rebuildNames();
}

void ArmatureDataManager::removeAll()
{
    // Requests in flight are left alone, so a background load that finishes later puts its file
    // into the emptied store.
    m_files.clear();
    m_byName.clear();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const
{
    auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

bool ArmatureDataManager::isFileLoaded(const std::string& file) const
{
    return std::any_of(m_files.begin(), m_files.end(), [&](const FileEntry& e) { return e.file == file; });
}

std::vector<std::string> ArmatureDataManager::getArmatureNames(const std::string& file) const
{
    std::vector<std::string> names;
    for (const FileEntry& entry : m_files) {
        if (entry.file != file) continue;
        // Taken from the file's own list, so a name is included even when a later file's armature
        // currently answers to it.
        for (const auto& armature : entry.armatures) names.push_back(armature->name);
    }
    return names;
}

} // namespace eng
