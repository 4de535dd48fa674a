#pragma once

#include "data/SaveFileIo.hpp"

#include <json/json.h>

#include <functional>
#include <string>

// One save file of the writable directory as GameConfig reads and writes it.
//
// Reads come from memory while the file on disk is unchanged since this process last read or
// wrote it (same inode, size and times, and those times settled), so a key read does not parse
// the file again. Every write is a read-modify-write under the file's lock (SaveFileLock), so
// that two processes writing the same directory never lose each other's changes, and the
// tree it starts from is the file as it is on disk at that moment, not what was read before.
//
// A file that cannot be read as a whole (damaged bytes, text that is not JSON in UTF-8, or
// JSON of the wrong type where the game keeps its values) is copied to "<name>.bad" before
// the first write that replaces it, so the player's data can still be recovered by hand.
//
// Game-thread only. The directory is the engine's writable directory at the time of each call.
class SaveFile {
public:
    // Whether a tree read as a whole has the shape the game keeps its values in; a file that
    // parses but fails this is unreadable to the game and is kept as "<name>.bad".
    using ShapeCheck = bool (*)(const Json::Value& tree);

    SaveFile(const char* name, ShapeCheck hasGameShape);

    // The file's tree as GameSaveData::readJsonData gives it: null when the file is missing,
    // empty or not a regular file; the members before the fault when it is damaged.
    const Json::Value& tree();

    // Under the file's lock: reads the file as it is now, lets `change` edit its tree, and
    // writes the result back in the styled form (a failure is logged and leaves the file as it
    // was). Returns whether the new file is in place.
    bool update(const std::function<void(Json::Value& tree)>& change);

    // Forgets what is held in memory; the next read goes to the disk.
    void forget();

    // The name of the copy kept of an unreadable file.
    static std::string badCopyName(const std::string& name);

private:
    // Makes the cache hold the file at `path` as it is now, reading it only if it changed.
    void refresh(const std::string& path);

    const char* m_name;
    ShapeCheck m_hasGameShape;

    // What is held in memory, for the file at m_path as it was at m_stamp.
    std::string m_path;
    SaveFileIo::Stamp m_stamp;
    bool m_cached = false;
    // Whether m_stamp's times were settled when the tree was taken: only then can an unchanged
    // stamp vouch for unchanged bytes.
    bool m_trusted = false;
    Json::Value m_tree;
    // Whether the game can read the file as a whole; when false the next write keeps a copy.
    bool m_readable = true;
};
