#pragma once

#include <string>

// An exclusive advisory lock on one save file across processes, held while the object lives,
// so that the read-modify-write of a save by this process never interleaves with one by another
// (two windows of the program on one writable directory).
//
// The lock is a flock() on "<file>.lock" beside the file, never on the file itself, which every
// write replaces by a rename. The system releases it when the process dies, so a process killed
// while saving never leaves it taken. Within one process it is reentrant: locking a file the
// process already holds only counts up. Game-thread only.
//
// When the lock cannot be had (no lock file can be made there, or another process keeps it for
// longer than kWaitSeconds) the object holds nothing, logs why, and the caller saves anyway:
// a save without the lock is better than a lost save or a hung game.
class SaveFileLock {
public:
    static constexpr double kWaitSeconds = 2.0;

    // Takes the lock of the save file at `path`, waiting for another process to let it go.
    explicit SaveFileLock(const std::string& path);
    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    // Whether the lock is held.
    bool isHeld() const { return m_held; }

    // The lock file of the save file at `path`.
    static std::string lockPath(const std::string& path);

private:
    std::string m_path;
    bool m_held = false;
};
