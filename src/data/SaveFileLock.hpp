#pragma once

#include <string>

// An exclusive advisory lock across processes and threads, held while the object lives, so that
// the read-modify-write of a save never interleaves with another one (two windows of the
// program on one writable directory, or this process's save writer and a direct write).
//
// Every save of a writable directory takes the one lock of that directory (directoryLock), so
// that an action changing two files is never seen, or undone, half way by another writer.
// The lock is a flock() on "<path>.lock", never on a save file itself, which every write
// replaces by a rename. The system releases it when the process dies, so a process killed
// while saving never leaves it taken. Within one thread it is reentrant: locking what the
// thread already holds only counts up; two threads exclude each other like two processes.
//
// When the lock cannot be had (no lock file can be made there, or another process keeps it for
// longer than kWaitSeconds) the object holds nothing, says why, and the caller saves anyway:
// a save without the lock is better than a lost save or a writer stuck for ever. The game's
// saves take it on the save writer's thread (SaveQueue), never on the game thread.
class SaveFileLock {
public:
    static constexpr double kWaitSeconds = 2.0;

    // Takes the lock of the save file at `path`, waiting up to `waitSeconds` for another
    // process to let it go.
    explicit SaveFileLock(const std::string& path, double waitSeconds = kWaitSeconds);
    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    // Whether the lock is held.
    bool isHeld() const { return m_held; }
    // When it is not: the line for the debug log that says why. The lock itself logs nothing,
    // as it may be taken on a thread other than the game's.
    const std::string& failure() const { return m_failure; }

    // The lock file of `path`.
    static std::string lockPath(const std::string& path);
    // What the saves of the writable directory `directory` (ending in '/') lock: its lock
    // file is "Saves.lock" in that directory.
    static std::string directoryLock(const std::string& directory);

private:
    std::string m_path;
    bool m_held = false;
    std::string m_failure;
};
