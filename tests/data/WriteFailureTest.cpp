#include "DataFixture.hpp"

#include "data/GameSaveData.hpp"

#include <algorithm>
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

// Sets or clears the immutable flag of a file or directory; false where the file system or
// the user's rights do not allow it.
bool setImmutable(const std::string& path, bool on)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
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

// No new file can be created in the directory. Root ignores permission bits, so the directory
// is made immutable where the file system allows it, and read-only otherwise.
class UnwritableDirectory : public Failure {
public:
    explicit UnwritableDirectory(const std::string& directory) : m_directory(directory)
    {
        m_immutable = setImmutable(directory, true);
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
        if (m_immutable) setImmutable(m_directory, false);
        if (m_readOnly) ::chmod(m_directory.c_str(), 0755);
    }

private:
    std::string m_directory;
    bool m_immutable = false;
    bool m_readOnly = false;
};

// The save file itself cannot be replaced (it is immutable), though its temporary file can be
// written: the rename at the end of the save fails.
class ImmutableFile : public Failure {
public:
    explicit ImmutableFile(const std::string& path) : m_path(path)
    {
        if (!setImmutable(path, true)) unavailable = "cannot make " + path + " immutable here";
    }
    ~ImmutableFile() override { setImmutable(m_path, false); }

private:
    std::string m_path;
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

enum class Mode { UnwritableDirectory, ImmutableFile, WriteCutShort };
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
        case Mode::ImmutableFile: return std::make_unique<ImmutableFile>(writable.file(fileName(file)));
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
        // Nothing of a refused save is granted: the game goes on with what is on disk.
        if (file == File::Profile) {
            EXPECT_EQ(config.getPropNum(PROP_COIN), 100) << "in memory";
        }
    }
    EXPECT_EQ(writable.read(name), before);
    for (const std::string& entry : writable.names()) {
        EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry << " left behind";
    }
    EXPECT_EQ(load(file), 100);
    // The failure is not silent: the debug log (on standard error in the desktop program)
    // names the file.
    const std::string failed = "save failed: \"" + writable.file(name) + "\"";
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [&](const std::string& line) { return line.rfind(failed, 0) == 0; }),
              1)
        << ::testing::PrintToString(log);

    // Once the fault is gone the next save goes through.
    save(file, 300);
    EXPECT_EQ(load(file), 300);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Mode, File>>& info)
{
    static const char* const modes[] = {"UnwritableDirectory", "ImmutableFile", "WriteCutShort"};
    static const char* const files[] = {"Store", "Profile", "Snapshot"};
    return std::string(modes[static_cast<int>(std::get<0>(info.param))]) +
           files[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    SaveFiles, WriteFailureTest,
    ::testing::Combine(::testing::Values(Mode::UnwritableDirectory, Mode::ImmutableFile,
                                         Mode::WriteCutShort),
                       ::testing::Values(File::Store, File::Profile, File::Snapshot)),
    caseName);

// Saves with nowhere to go: a writable directory that cannot exist (its parent is a regular
// file), or a directory where each save file should be. Nothing is written, every failed save
// is logged, reads give what the disk holds, and nothing of it is granted in memory either.
using SaveDirectoryTest = DataFixture;

TEST_F(SaveDirectoryTest, ASaveWithNowhereToGoIsLoggedAndGrantsNothing)
{
    struct Case {
        const char* name;
        std::function<void(const test::TempDir&)> setUp;
        const char* directory;  // the writable directory, inside the temporary one
    };
    const Case cases[] = {
        {"under a regular file", [](const test::TempDir& dir) { dir.write("not-a-directory", "x"); },
         "not-a-directory/saves/"},
        {"a directory in place of each file",
         [](const test::TempDir& dir) {
             for (const char* name : {"UserDefualt.dat", "UserData.dat", "GameData.dat"}) {
                 dir.write(std::string("saves/") + name + "/inside", "x");
             }
         },
         "saves/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir{"glintwork-nowhere"};
        c.setUp(dir);
        eng::FileUtils::getInstance().setWritablePath(dir.file(c.directory));
        config.resetForTests();
        log.clear();
        EXPECT_FALSE(GameSaveData::writeJsonToFile("{}", "UserData.dat", false));

        config.readUserData();
        config.addPropNum(PROP_COIN, 40);
        config.setGameUserDefaultIntForKey("Best_Score", 5);
        config.saveGameData(GameData());
        EXPECT_EQ(config.getPropNum(PROP_COIN), 0);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", 0), 0);
        EXPECT_EQ(config.getGameData()->score, 0);
        for (const char* name : {"UserData.dat", "UserDefualt.dat", "GameData.dat"}) {
            const std::string failed = "save failed: \"" + dir.file(c.directory) + name + "\"";
            EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                    [&](const std::string& line) { return line.rfind(failed, 0) == 0; }))
                << name << " in " << ::testing::PrintToString(log);
        }
    }
}

} // namespace
