#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Whole-file reads and crash-safe whole-file writes of the save files.
//
// A save is never rewritten in place: the new bytes go to a temporary file of that write's own
// beside the old one, are flushed to disk, and the temporary file is renamed over the old one.
// A crash, a power cut, a full disk or an unwritable directory therefore leaves either the old
// file or the new one, never a cut or empty one; and two processes writing the same file never
// write into, rename or delete each other's temporary files.
class SaveFileIo {
public:
    // What a file is on disk, as far as telling a changed file from an unchanged one goes:
    // every write replaces the file by a new inode, an edit in place changes its size or times.
    struct Stamp {
        bool exists = false;
        bool regular = false;   // a regular file (not a FIFO, device, directory...)
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified {};
        timespec changed {};

        bool operator==(const Stamp& other) const;
        bool operator!=(const Stamp& other) const { return !(*this == other); }
    };

    // The whole file at exactly `path` (no search paths); empty when missing, unreadable or not a
    // regular file. Never blocks on a FIFO or a device. With `stamp`, also what the file was
    // when it was read (taken from the open file, so bytes and stamp always belong together).
    static std::vector<unsigned char> read(const std::string& path, Stamp* stamp = nullptr);

    // What the file at `path` is now (following a symbolic link, as read() does).
    static Stamp stamp(const std::string& path);

    // Whether a stamp is old enough that any later change of the file gets other times. File
    // times advance in ticks of the system clock, so an edit in place of the same size within
    // the tick of the stamp would look unchanged; after this margin it cannot.
    static bool isSettled(const Stamp& stamp);

    // The real-time clock isSettled() compares file times with (the system's unless set).
    // The fuzz targets stop it at the epoch, so that no file ever counts as settled and what a
    // run does never depends on the speed of the machine. Null restores the system's clock.
    using Clock = timespec (*)();
    static void setClock(Clock clock);

    // Replaces the file at `path` with `bytes`. Returns true once the new content is in place;
    // on false the previous file (if any) is unchanged, no temporary file is left behind, and
    // `why` (when given) says what failed.
    static bool replace(const std::string& path, const std::string& bytes, std::string* why = nullptr);
    // Flushes a directory's entries, so that a rename or removal in it lasts through a power
    // cut (without it the old entry can come back). A failure is not a failed save: the new
    // content is in place already.
    static void syncDirectory(const std::string& directory);

    // How many files replace() and keepCopy() have put in place since the process started, on
    // any thread: what the save benchmarks count.
    static long long writeCount();
    // How many of those the calling thread put in place: what the save writer counts per save
    // (SaveQueue::filesCounted, the state dump's frame work).
    static long long writeCountOnThisThread();

    // Keeps `bytes` (the content of a damaged save file) as "<path>.bad", after moving the
    // copies kept before one place down: "<path>.bad" to "<path>.bad.1" and so on up to
    // "<path>.bad.4", the oldest dropped. The copies move only once the new one is flushed to
    // disk, so a failure leaves every copy as it was. A copy with the very bytes of the newest
    // one is not kept twice. Returns whether the bytes are kept.
    static bool keepCopy(const std::string& path, const std::string& bytes, std::string* why = nullptr);
    // The newest kept copy of the file at `path`: "<path>.bad".
    static std::string badCopyName(const std::string& path);
    // The number of older copies keepCopy keeps beside the newest.
    static constexpr int kOlderCopies = 4;

    // Whether a failed write's errno is the system refusing it (no space, no permission, a
    // read-only file system, a directory or a missing directory in the way, a file size
    // limit), which writing again will not change; other errors are worth another try.
    static bool isRefusal(int error);

    // Test hook: when set, called by replace() with the path once the new content is flushed
    // and just before it is put in place, on whatever thread writes. A non-zero answer is an
    // errno value with which that write then fails, as if the system had refused it; a hook may
    // also end the process there, to stop it in the middle of a save. Null removes it. The game
    // never sets it.
    using FaultHook = std::function<int(const std::string& path)>;
    static void setFaultHook(FaultHook hook);

    // Removes temporary files of `path` that writers which are no longer running left behind
    // (killed in the middle of a write). A temporary file of a process that is still running is
    // never touched.
    static void removeStaleTemporaryFiles(const std::string& path);

    // Whether `name` can name a file directly inside a directory: not empty, not "." or "..",
    // and without a '/' (or a NUL byte), so that joining it to a directory stays there.
    static bool isPlainFileName(const std::string& name);
};
