#include "DataFixture.hpp"

#include "data/GameSaveData.hpp"

#include <csignal>
#include <functional>
#include <memory>
#include <tuple>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One way a save can fail, set up on the writable directory while the object lives.
class Failure {
public:
    virtual ~Failure() = default;
    // Why the failure could not be set up here; empty when it is in place.
    std::string unavailable;
};

// No new file can be created in the directory. Root ignores permission bits, so the directory
// is made immutable where the file system allows it, and read-only otherwise.
class UnwritableDirectory : public Failure {
public:
    explicit UnwritableDirectory(const std::string& directory) : m_directory(directory)
    {
        m_immutable = setImmutable(true);
        if (!m_immutable) {
            ::chmod(directory.c_str(), 0555);
            m_readOnly = true;
        }
        std::string probe = directory + "probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            unavailable = "this user can write into a read-only directory";
        }
    }
    ~UnwritableDirectory() override
    {
        if (m_immutable) setImmutable(false);
        if (m_readOnly) ::chmod(m_directory.c_str(), 0755);
    }

private:
    bool setImmutable(bool on)
    {
        int fd = ::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::string m_directory;
    bool m_immutable = false;
    bool m_readOnly = false;
};

// The temporary file's name is taken by something that cannot be removed (a directory).
class BlockedTemporaryFile : public Failure {
public:
    BlockedTemporaryFile(const std::string& directory, const std::string& file)
    {
        std::string blocker = directory + file + ".tmp";
        if (::mkdir(blocker.c_str(), 0755) != 0 || ::mkdir((blocker + "/inside").c_str(), 0755) != 0) {
            unavailable = "cannot create " + blocker;
        }
    }
};

// Every write past the first bytes fails, as on a full disk: the process's file size limit,
// with the signal it raises ignored so that write() reports the error instead.
class WriteCutShort : public Failure {
public:
    WriteCutShort()
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = 8;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) unavailable = "cannot lower the file size limit";
    }
    ~WriteCutShort() override
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous {};
    void (*m_handler)(int) = SIG_DFL;
};

enum class Mode { UnwritableDirectory, BlockedTemporaryFile, WriteCutShort };
enum class File { Store, Profile, Snapshot };

const char* fileName(File file)
{
    switch (file) {
    case File::Store: return "UserDefualt.dat";
    case File::Profile: return "UserData.dat";
    case File::Snapshot: return "GameData.dat";
    }
    return "";
}

class WriteFailureTest : public DataFixture, public ::testing::WithParamInterface<std::tuple<Mode, File>> {
protected:
    std::unique_ptr<Failure> makeFailure(Mode mode, File file)
    {
        switch (mode) {
        case Mode::UnwritableDirectory: return std::make_unique<UnwritableDirectory>(writable.path());
        case Mode::BlockedTemporaryFile:
            return std::make_unique<BlockedTemporaryFile>(writable.path(), fileName(file));
        case Mode::WriteCutShort: return std::make_unique<WriteCutShort>();
        }
        return nullptr;
    }

    // One save through the game's own operation for that file, storing `value`.
    void save(File file, int value)
    {
        switch (file) {
        case File::Store: config.setGameUserDefaultIntForKey("Best_Score", value); break;
        case File::Profile: config.addPropNum(PROP_COIN, value - config.getPropNum(PROP_COIN)); break;
        case File::Snapshot: {
            GameData record;
            record.score = value;
            config.saveGameData(record);
            break;
        }
        }
    }

    // The value as the game reads it back from the file.
    int load(File file)
    {
        switch (file) {
        case File::Store: return config.getGameUserDefaultIntForKey("Best_Score", -1);
        case File::Profile: {
            config.resetForTests();
            config.readUserData();
            return config.getPropNum(PROP_COIN);
        }
        case File::Snapshot: return config.getGameData()->score;
        }
        return -1;
    }
};

TEST_P(WriteFailureTest, FailedSaveLeavesThePreviousFileAsItWas)
{
    const auto [mode, file] = GetParam();
    const std::string name = fileName(file);
    config.readUserData();
    save(file, 100);
    const std::string before = writable.read(name);
    ASSERT_FALSE(before.empty());
    {
        std::unique_ptr<Failure> failure = makeFailure(mode, file);
        if (!failure->unavailable.empty()) GTEST_SKIP() << failure->unavailable;
        save(file, 200);
        if (file == File::Profile) {
            EXPECT_EQ(config.getPropNum(PROP_COIN), 200) << "in memory";
        }
    }
    EXPECT_EQ(writable.read(name), before);
    if (mode != Mode::BlockedTemporaryFile) {
        EXPECT_FALSE(writable.exists(name + ".tmp"));
    }
    EXPECT_EQ(load(file), 100);

    // Once the fault is gone the next save goes through.
    ::rmdir(writable.file(name + ".tmp/inside").c_str());
    ::rmdir(writable.file(name + ".tmp").c_str());
    save(file, 300);
    EXPECT_EQ(load(file), 300);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Mode, File>>& info)
{
    static const char* const modes[] = {"UnwritableDirectory", "BlockedTemporaryFile", "WriteCutShort"};
    static const char* const files[] = {"Store", "Profile", "Snapshot"};
    return std::string(modes[static_cast<int>(std::get<0>(info.param))]) +
           files[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    SaveFiles, WriteFailureTest,
    ::testing::Combine(::testing::Values(Mode::UnwritableDirectory, Mode::BlockedTemporaryFile,
                                         Mode::WriteCutShort),
                       ::testing::Values(File::Store, File::Profile, File::Snapshot)),
    caseName);

// A writable directory that cannot exist (its parent is a regular file): nothing is written,
// nothing is reported, and the profile keeps the change in memory.
using SaveDirectoryTest = DataFixture;

TEST_F(SaveDirectoryTest, UnderARegularFileLosesTheWriteQuietly)
{
    ASSERT_TRUE(writable.write("not-a-directory", "x"));
    eng::FileUtils::getInstance().setWritablePath(writable.file("not-a-directory/saves"));
    EXPECT_FALSE(GameSaveData::writeJsonToFile("{}", "UserData.dat", false));

    config.readUserData();
    config.addPropNum(PROP_COIN, 40);
    config.setGameUserDefaultIntForKey("Best_Score", 5);
    EXPECT_EQ(config.getPropNum(PROP_COIN), 40);
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", 0), 0);
    EXPECT_EQ(writable.read("not-a-directory"), "x");
}

} // namespace
