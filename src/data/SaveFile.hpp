#pragma once

#include "data/SaveAction.hpp"
#include "data/SaveFileIo.hpp"

#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The game thread's copy of one save file of the writable directory.
//
// It holds the file as this process last read it or had it written, and reads it again only
// when the file on disk has changed since (another inode, size or times, and those times
// settled), so a key read does not parse the file again. On top of that copy it makes the
// changes of this process's saves that are still under way (queued behind a slow disk or
// another process's lock), so the game sees every action it has been granted from the moment
// it is granted. While such a save is under way the file on disk is not read again: the save
// brings back the file as it left it (settle), other processes' changes included.
//
// Game-thread only. The directory is the engine's writable directory at the time of each call.
class SaveFile {
public:
    explicit SaveFile(const char* name);

    // The tree the game reads: null when the file is missing, empty or not a regular file,
    // the members before the fault when it is damaged; with the saves under way made on it.
    const Json::Value& tree();

    // A save with these changes to the file is under way (named by its ticket).
    void addPending(std::uint64_t ticket, std::vector<SaveAction::Change> changes);
    // The save named by the ticket is done. When `known`, the file on disk is now `tree`,
    // as it was at `stamp`.
    void settle(std::uint64_t ticket, bool known, const Json::Value& tree, const SaveFileIo::Stamp& stamp);

    // Forgets what is held in memory (saves under way included); the next read goes to the disk.
    void forget();

private:
    // Makes the copy hold the file at `path` as it is now, reading it only if it changed.
    void refresh(const std::string& path);

    const char* m_name;

    // The file at m_path as it was at m_stamp.
    std::string m_path;
    SaveFileIo::Stamp m_stamp;
    bool m_cached = false;
    // Whether m_stamp's times were settled when the tree was taken: only then can an unchanged
    // stamp vouch for unchanged bytes.
    bool m_trusted = false;
    Json::Value m_disk;

    std::vector<std::pair<std::uint64_t, std::vector<SaveAction::Change>>> m_pending;
    // m_disk with the pending changes made on it, while m_viewMade.
    Json::Value m_view;
    bool m_viewMade = false;
};
