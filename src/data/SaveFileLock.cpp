#include "data/SaveFileLock.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Held {
    int fd = -1;
    int depth = 0;
};

// The locks this thread holds, by path. Each thread has descriptors of its own, so that two
// threads of the process exclude each other as two processes do.
std::map<std::string, Held>& heldLocks()
{
    thread_local std::map<std::string, Held> locks;
    return locks;
}

// Opens (creating it if need be) the lock file; -1 when there is none to be had. A FIFO or a
// device in its place is opened without blocking and refused.
int openLockFile(const std::string& lockPath, std::string& why)
{
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits up to `seconds` for the lock, polling: flock() itself has no timeout.
bool takeLock(int fd, double seconds, std::string& why)
{
    const long kPollNanoseconds = 1000000;  // 1 ms
    const long polls = static_cast<long>(seconds * 1e9 / kPollNanoseconds);
    for (long i = 0;; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            why = std::strerror(errno);
            return false;
        }
        if (i >= polls) {
            why = "another process holds it";
            return false;
        }
        timespec pause{0, kPollNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
}

} // namespace

std::string SaveFileLock::lockPath(const std::string& path)
{
    return path + ".lock";
}

std::string SaveFileLock::directoryLock(const std::string& directory)
{
    return directory + "Saves";
}

SaveFileLock::SaveFileLock(const std::string& path, double waitSeconds) : m_path(path)
{
    Held& held = heldLocks()[path];
    if (held.depth > 0) {
        ++held.depth;
        m_held = true;
        return;
    }
    std::string why;
    const std::string lock = lockPath(path);
    int fd = openLockFile(lock, why);
    if (fd >= 0 && !takeLock(fd, waitSeconds, why)) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        heldLocks().erase(path);
        m_failure = "save file lock \"" + lock + "\" not taken (" + why + "); saving without it";
        return;
    }
    held.fd = fd;
    held.depth = 1;
    m_held = true;
}

SaveFileLock::~SaveFileLock()
{
    if (!m_held) return;
    auto found = heldLocks().find(m_path);
    if (found == heldLocks().end()) return;
    if (--found->second.depth > 0) return;
    // Closing the last descriptor of the lock file releases the lock.
    ::close(found->second.fd);
    heldLocks().erase(found);
}
