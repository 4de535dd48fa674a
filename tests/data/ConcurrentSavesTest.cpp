#include "DataFixture.hpp"

#include "data/SaveAction.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveFileLock.hpp"
#include "data/SaveQueue.hpp"
#include "data/StoreKeys.hpp"

#include <functional>
#include <optional>
#include <string>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether the store file on disk is whole: a JSON object with the store member, all of it read.
bool storeIsWhole(const std::string& path)
{
    std::vector<unsigned char> bytes = SaveFileIo::read(path);
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    Json::Value tree;
    return JsonText::parseWhole(begin, begin + bytes.size(), tree) && tree["UserDefault"].isObject();
}

// Each process sets its own keys and, after every set, reads the file as a third party would.
// Returns how many of those reads found the file damaged (empty, cut or unparseable).
int writeKeys(GameConfig& config, const std::string& prefix, int count, const std::string& path)
{
    int damaged = 0;
    for (int i = 0; i < count; ++i) {
        config.setGameUserDefaultIntForKey(prefix + std::to_string(i), i);
        if (!storeIsWhole(path)) ++damaged;
    }
    return damaged;
}

// The other window: a child process that waits for the word, runs `other` and leaves by _exit
// with its answer (nothing of this test process may run twice). Gives the word and returns the
// child's id (-1 when it cannot be started).
pid_t startOtherWindow(const std::function<int()>& other)
{
    int start[2];
    if (::pipe(start) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(start[1]);
        char go = 0;
        if (::read(start[0], &go, 1) != 1) ::_exit(2);
        ::_exit(other());
    }
    ::close(start[0]);
    if (child > 0 && ::write(start[1], "x", 1) != 1) return -1;
    ::close(start[1]);
    return child;
}

// The exit status of a child that ended normally; -1 otherwise.
int exitStatusOf(pid_t child)
{
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Another process holding the save directory's lock from its making until release().
class LockHolder {
public:
    explicit LockHolder(const std::string& directory)
    {
        int held[2];
        if (::pipe(held) != 0) return;
        m_child = ::fork();
        if (m_child == 0) {
            const std::string lock = SaveFileLock::lockPath(SaveFileLock::directoryLock(directory));
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(2);
            if (::write(held[1], "x", 1) != 1) ::_exit(2);
            ::pause();
            ::_exit(0);
        }
        char ready = 0;
        m_holding = m_child > 0 && ::read(held[0], &ready, 1) == 1;
        ::close(held[0]);
        ::close(held[1]);
    }
    ~LockHolder() { release(); }
    bool isHolding() const { return m_holding; }
    void release()
    {
        if (m_child <= 0) return;
        ::kill(m_child, SIGTERM);
        ::waitpid(m_child, nullptr, 0);
        m_child = 0;
    }

private:
    pid_t m_child = 0;
    bool m_holding = false;
};

class ConcurrentSavesTest : public DataFixture {
protected:
    void TearDown() override
    {
        lockHolder.reset();
        SaveQueue::setWaitLimit(60.0);
        DataFixture::TearDown();
    }

    // The files read and every save landed, then another process takes the directory's lock
    // and the game thread goes back to its own wait (put back long after the test). Whether
    // the other process holds the lock.
    bool holdLockElsewhere()
    {
        config.readUserData();
        config.finishSaves(60.0);
        lockHolder.emplace(writable.path());
        SaveQueue::setWaitLimit(SaveQueue::kWaitLimitSeconds);
        return lockHolder->isHolding();
    }

    std::optional<LockHolder> lockHolder;
};

// Two windows of the program on one writable directory: both write the store at the same
// time. Every key either of them set is there at the end, and no read in between ever finds
// the file empty or cut.
TEST_F(ConcurrentSavesTest, TwoProcessesWritingTheStoreAtOnceLoseNoKey)
{
    constexpr int kKeys = 60;
    const std::string path = writable.file("UserDefualt.dat");
    config.setGameUserDefaultIntForKey("Best_Score", 1520);

    const pid_t child =
        startOtherWindow([&] { return writeKeys(config, "Child_", kKeys, path) == 0 ? 0 : 1; });
    ASSERT_GT(child, 0);
    const int damaged = writeKeys(config, "Parent_", kKeys, path);
    const int status = exitStatusOf(child);

    EXPECT_EQ(damaged, 0) << "reads of this process that found the file damaged";
    EXPECT_EQ(status, 0) << "the other process found the file damaged";
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Parent_" + std::to_string(i), -1), i);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Child_" + std::to_string(i), -1), i);
    }
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", 0), 1520);
    EXPECT_EQ(writable.names(), (std::vector<std::string>{"Saves.lock", "UserDefualt.dat"}));
}

// Two windows of the game on one directory spend, earn and score at the same time: each save
// is made to the files as the other left them, so nothing either did is undone. The counters
// add up, the best score only rises.
TEST_F(ConcurrentSavesTest, TwoProcessesSpendingAndEarningAtOnceUndoNothing)
{
    constexpr int kRounds = 40;
    config.readUserData();
    config.addPropNum(PROP_COIN, 1000);
    config.setGameUserDefaultIntForKey(StoreKey::kBestScore, 100);

    const pid_t child = startOtherWindow([&] {
        bool all = true;
        for (int i = 0; i < kRounds; ++i) {
            all = config.saveAction(SaveAction().addProp(PROP_COIN, 3).raiseInt(StoreKey::kBestScore, 100 + 2 * i)) && all;
        }
        config.finishSaves(60.0);
        return all ? 0 : 1;
    });
    ASSERT_GT(child, 0);
    int granted = 0;
    for (int i = 0; i < kRounds; ++i) {
        granted += config.saveAction(SaveAction()
                                         .spendProp(PROP_COIN, 1)
                                         .addProp(PROP_BOMB, 1)
                                         .raiseInt(StoreKey::kBestScore, 101 + 2 * i));
    }
    EXPECT_EQ(exitStatusOf(child), 0) << "every save of the other process was granted";
    EXPECT_EQ(granted, kRounds);

    config.resetForTests();
    config.readUserData();
    EXPECT_EQ(config.getPropNum(PROP_COIN), 1000 + 3 * kRounds - kRounds);
    EXPECT_EQ(config.getPropNum(PROP_BOMB), kRounds);
    EXPECT_EQ(config.getGameUserDefaultIntForKey(StoreKey::kBestScore, 0), 101 + 2 * (kRounds - 1));
}

// Another process holding the save directory's lock does not hold up the game: an action
// made meanwhile is granted at once (the game thread waits its 10 ms, not for the lock) and
// shows in every read, its write waits in the queue, and once the lock is free the writes
// land, in their order.
TEST_F(ConcurrentSavesTest, ALockHeldElsewhereDelaysTheWritesButNotTheGame)
{
    ASSERT_TRUE(holdLockElsewhere());
    EXPECT_TRUE(config.saveAction(SaveAction().setInt(StoreKey::kBestScore, 10).addProp(PROP_COIN, 5)));
    EXPECT_TRUE(config.saveAction(SaveAction().setInt(StoreKey::kBestScore, 20)));
    EXPECT_TRUE(config.saveAction(SaveAction().spendProp(PROP_COIN, 2)));
    // Granted and seen, not yet written.
    EXPECT_EQ(config.getGameUserDefaultIntForKey(StoreKey::kBestScore, 0), 20);
    EXPECT_EQ(config.getPropNum(PROP_COIN), 3);
    EXPECT_FALSE(writable.exists("UserData.dat"));
    EXPECT_FALSE(writable.exists("UserDefualt.dat"));

    lockHolder->release();
    EXPECT_TRUE(config.finishSaves(60.0));
    SaveQueue::setWaitLimit(60.0);
    EXPECT_EQ(savedTree("UserDefualt.dat")["UserDefault"]["Best_Score"], 20);
    EXPECT_EQ(savedTree("UserData.dat")["userdata"]["coinNum"], 3);
    EXPECT_EQ(config.getPropNum(PROP_COIN), 3);
    for (const std::string& line : log) EXPECT_EQ(line.find("save failed"), std::string::npos) << line;
}

// The files counted from a moment on are those of the saves handed in after it, however late
// the saves handed in before it are written: a save that waits for the lock across the moment
// is not counted, so that the count is the same on a fast disk and a slow one.
TEST_F(ConcurrentSavesTest, FilesAreCountedBySavesHandedInNotByWhenTheyLand)
{
    ASSERT_TRUE(holdLockElsewhere());
    EXPECT_TRUE(config.saveAction(SaveAction().setInt(StoreKey::kBestScore, 10).addProp(PROP_COIN, 5)));
    SaveQueue::countFilesFromNow();
    EXPECT_TRUE(config.saveAction(SaveAction().spendProp(PROP_COIN, 2)));
    lockHolder->release();
    EXPECT_TRUE(config.finishSaves(60.0));
    SaveQueue::setWaitLimit(60.0);
    EXPECT_EQ(SaveQueue::filesCounted(), 1) << "the profile written by the second save only";
    EXPECT_EQ(savedTree("UserData.dat")["userdata"]["coinNum"], 3);
}

// A process that holds the lock for good (hung) holds up the first save waiting for it for the
// writer's whole wait; the saves queued behind it do not each wait as long, so that all of them
// are on disk (without the lock) soon after.
TEST_F(ConcurrentSavesTest, ALockHeldForGoodHoldsUpOnlyTheFirstSaveWaitingForIt)
{
    ASSERT_TRUE(holdLockElsewhere());
    constexpr int kSaves = 6;
    for (int i = 1; i <= kSaves; ++i) EXPECT_TRUE(config.saveAction(SaveAction().addProp(PROP_COIN, i)));
    // Each save waiting the whole wait would take kSaves of them; the bound leaves the disk
    // ample time for its writes on a loaded machine and is still far below that.
    const bool all = config.finishSaves(2 * SaveFileLock::kWaitSeconds + 3.0);
    SaveQueue::setWaitLimit(60.0);
    lockHolder->release();
    EXPECT_TRUE(all) << "not every save waited the whole wait";
    EXPECT_EQ(savedTree("UserData.dat")["userdata"]["coinNum"], kSaves * (kSaves + 1) / 2);
}

} // namespace
