#include "data/SaveFileIo.hpp"

#include "engine/base/FileUtils.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longer than the tick of file times on every file system a save directory lives on (ext4,
// f2fs, btrfs, xfs, tmpfs advance them with the kernel's coarse clock, a few milliseconds).
constexpr long long kSettleNanoseconds = 100LL * 1000 * 1000;

// Temporary files are named "<file>.tmp.<pid>.<n>": the writer's process and its count.
const char* const kTemporaryInfix = ".tmp.";

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SaveFileIo::Stamp stampOf(const struct stat& info)
{
    SaveFileIo::Stamp stamp;
    stamp.exists = true;
    stamp.regular = S_ISREG(info.st_mode);
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return stamp;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Creates a temporary file of this process's own for `path`: O_EXCL and O_NOFOLLOW, so that it
// never writes through a link or into a file someone else made.
int createTemporary(const std::string& path, std::string& temporary)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, "%s%ld.%u", kTemporaryInfix, static_cast<long>(::getpid()),
                      counter++);
        temporary = path + suffix;
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // A name taken by a file an earlier process of the same id left: try the next one.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The writer's process id of a temporary file name of `base`, or 0 when it is no such name.
pid_t writerOf(const std::string& name, const std::string& base)
{
    const std::string prefix = base + kTemporaryInfix;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '.' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

bool isRunning(pid_t pid)
{
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

bool SaveFileIo::Stamp::operator==(const Stamp& other) const
{
    if (exists != other.exists) return false;
    if (!exists) return true;
    return regular == other.regular && device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

std::vector<unsigned char> SaveFileIo::read(const std::string& path, Stamp* stamp)
{
    std::vector<unsigned char> bytes;
    if (stamp) *stamp = Stamp();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return bytes;
    }
    if (stamp) *stamp = stampOf(info);
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return bytes;
    }
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    unsigned char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            break;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

SaveFileIo::Stamp SaveFileIo::stamp(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Stamp();
    return stampOf(info);
}

namespace {

timespec systemClock()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

SaveFileIo::Clock clockNow = systemClock;

std::atomic<long long> filesReplaced {0};
thread_local long long filesReplacedHere = 0;

void countReplaced()
{
    filesReplaced.fetch_add(1, std::memory_order_relaxed);
    ++filesReplacedHere;
}

std::mutex& faultHookMutex()
{
    static auto* mutex = new std::mutex();
    return *mutex;
}

SaveFileIo::FaultHook& faultHook()
{
    static auto* hook = new SaveFileIo::FaultHook();
    return *hook;
}

// The test hook's answer for a write of `path`: 0 to go on.
int injectedFault(const std::string& path)
{
    SaveFileIo::FaultHook hook;
    {
        std::lock_guard<std::mutex> guard(faultHookMutex());
        hook = faultHook();
    }
    return hook ? hook(path) : 0;
}

} // namespace

void SaveFileIo::setFaultHook(FaultHook hook)
{
    std::lock_guard<std::mutex> guard(faultHookMutex());
    faultHook() = std::move(hook);
}

bool SaveFileIo::isRefusal(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTDIR:
    case ENOENT:
    case ENAMETOOLONG:
    case ELOOP:
    case EFBIG:
    case ENOTEMPTY:
    case EEXIST:
    case EINVAL:
        return true;
    default:
        return false;
    }
}

void SaveFileIo::setClock(Clock clock)
{
    clockNow = clock ? clock : systemClock;
}

bool SaveFileIo::isSettled(const Stamp& stamp)
{
    if (!stamp.exists) return true;
    // The change time moves with every write and every change of the file's metadata, and no
    // one can set it back, so it is never older than the modification time.
    const timespec now = clockNow();
    long long age = (static_cast<long long>(now.tv_sec) - stamp.changed.tv_sec) * 1000000000LL +
                    (now.tv_nsec - stamp.changed.tv_nsec);
    return age > kSettleNanoseconds;
}

bool SaveFileIo::replace(const std::string& path, const std::string& bytes, std::string* why)
{
    auto fail = [why](const char* step) {
        if (why) *why = std::string(step) + ": " + std::strerror(errno);
        return false;
    };
    std::string temporary;
    int fd = createTemporary(path, temporary);
    if (fd < 0) return fail("cannot create a temporary file");

    // Keep the permissions the player's file had; a new file gets the usual umask ones.
    struct stat previous {};
    if (::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) {
        ::fchmod(fd, previous.st_mode & 07777);
    }

    const char* step = nullptr;
    if (!eng::writeAll(fd, bytes.data(), bytes.size())) step = "cannot write";
    else if (::fsync(fd) != 0) step = "cannot flush";
    int error = errno;
    if (::close(fd) != 0 && !step) {
        step = "cannot write";
        error = errno;
    }
    if (!step) {
        if (int fault = injectedFault(path)) {
            step = "cannot replace the file";
            error = fault;
        } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
            step = "cannot replace the file";
            error = errno;
        }
    }
    if (step) {
        ::unlink(temporary.c_str());
        errno = error;
        return fail(step);
    }
    syncDirectory(directoryOf(path));
    countReplaced();
    return true;
}

void SaveFileIo::syncDirectory(const std::string& directory)
{
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

long long SaveFileIo::writeCount()
{
    return filesReplaced.load(std::memory_order_relaxed);
}

long long SaveFileIo::writeCountOnThisThread() { return filesReplacedHere; }

std::string SaveFileIo::badCopyName(const std::string& path) { return path + ".bad"; }

bool SaveFileIo::keepCopy(const std::string& path, const std::string& bytes, std::string* why)
{
    const std::string newest = badCopyName(path);
    std::vector<unsigned char> kept = read(newest);
    if (kept.size() == bytes.size() && std::equal(kept.begin(), kept.end(), bytes.begin())) return true;

    // The new copy first goes to a temporary file of its own, flushed; only then do the older
    // copies move down and the new one take the newest place.
    auto fail = [why](const char* step, int error) {
        if (why) *why = std::string(step) + ": " + std::strerror(error);
        return false;
    };
    std::string temporary;
    int fd = createTemporary(newest, temporary);
    if (fd < 0) return fail("cannot create a temporary file", errno);
    bool written = eng::writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        if (int fault = injectedFault(newest)) {
            written = false;
            error = fault;
        }
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return fail("cannot write", error);
    }
    for (int n = kOlderCopies; n >= 1; --n) {
        const std::string from = n == 1 ? newest : newest + "." + std::to_string(n - 1);
        const std::string to = newest + "." + std::to_string(n);
        struct stat info {};
        if (::lstat(from.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::rename(from.c_str(), to.c_str());
    }
    if (::rename(temporary.c_str(), newest.c_str()) != 0) {
        error = errno;
        ::unlink(temporary.c_str());
        return fail("cannot put the copy in place", error);
    }
    syncDirectory(directoryOf(path));
    countReplaced();
    return true;
}

void SaveFileIo::removeStaleTemporaryFiles(const std::string& path)
{
    const std::string directory = directoryOf(path);
    const std::string base = baseNameOf(path);
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        pid_t writer = writerOf(name, base);
        if (writer == 0 || isRunning(writer)) continue;
        const std::string stale = directory + "/" + name;
        struct stat info {};
        if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

bool SaveFileIo::isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}
