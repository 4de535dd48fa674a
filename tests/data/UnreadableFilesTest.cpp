#include "DataFixture.hpp"

#include "data/SaveFileDump.hpp"
#include "data/SaveFileIo.hpp"

#include <algorithm>
#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save file that the game cannot read as a whole is replaced by its next write. Its bytes
// are kept first as "<name>.bad", once, so a player's data can still be recovered by hand.
struct Case {
    const char* name;
    std::string bytes;
    bool keptAsBad;
};

class UnreadableFilesTest : public DataFixture {
protected:
    // Puts `c.bytes` in place of `file`, lets `write` replace it twice, and checks the copy.
    void check(const char* file, const std::vector<Case>& cases, const std::function<void()>& write)
    {
        const std::string bad = std::string(file) + ".bad";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ::unlink(writable.file(bad).c_str());
            ASSERT_TRUE(writable.write(file, c.bytes));
            config.resetForTests();
            log.clear();
            write();
            ASSERT_FALSE(savedTree(file).isNull()) << "the file is replaced by one the game can read";
            EXPECT_EQ(writable.exists(bad), c.keptAsBad);
            if (!c.keptAsBad) continue;
            EXPECT_EQ(writable.read(bad), c.bytes);
            EXPECT_EQ(log, std::vector<std::string>{"unreadable save file \"" + writable.file(file) +
                                                    "\" kept as \"" + writable.file(bad) + "\""});
            // The replacement is readable: later writes leave the copy alone.
            write();
            EXPECT_EQ(writable.read(bad), c.bytes);
        }
    }
};

const std::string kRandomBytes("\x8b\x1f\x00\xd3\x7a\xff\x02\x9c\x41\x00\xee", 11);
const std::string kNotUtf8 = "\xff\xfe\xc3\x28";

TEST_F(UnreadableFilesTest, KeyValueStore)
{
    check("UserDefualt.dat",
          {
              {"random bytes", kRandomBytes, true},
              {"cut in the middle", R"({"UserDefault": {"Best_Score": 1520, "_music": fal)", true},
              {"an array at the top", "[1520]", true},
              {"store member a string", R"({"UserDefault": "Best_Score"})", true},
              {"bytes that are not UTF-8 in a string", R"({"UserDefault": {"Name": ")" + kNotUtf8 + "\"}}", true},
              {"a NUL byte in a key", R"({"UserDefault": {"Best_Score": 1, "Best_Score\u0000x": 5}})", true},
              {"deep nesting", R"({"UserDefault": {"Deep": )" + std::string(200, '['), true},
              {"empty", "", false},
              {"whole, with keys of other types and other members",
               R"({"Other": [1], "UserDefault": {"Best_Score": "1520", "Name": "\u00e9"}})", false},
          },
          [this] { config.setGameUserDefaultBoolForKey("IsSaveData", true); });
}

TEST_F(UnreadableFilesTest, Profile)
{
    check("UserData.dat",
          {
              {"random bytes", kRandomBytes, true},
              {"an array at the top", "[300]", true},
              {"profile member an array", R"({"userdata": [300]})", true},
              {"a balance as a string", R"({"userdata": {"coinNum": "300"}})", true},
              {"a negative balance", R"({"userdata": {"coinNum": -300}})", true},
              {"a balance too large", R"({"userdata": {"coinNum": 4294967296}})", true},
              {"isNew not a flag", R"({"userdata": {"isNew": "yes"}})", true},
              {"themes not a list of themes", R"({"userdata": {"themes": [3, "x"]}})", true},
              {"empty", "", false},
              // A save writes the whole profile from memory: other members are not player data.
              {"whole, with other members", R"({"userdata": {"coinNum": 300, "extra": 1}, "other": 2})", false},
          },
          [this] {
              config.readUserData();
              config.addPropNum(PROP_REFRESH, 1);
          });
}

TEST_F(UnreadableFilesTest, Snapshot)
{
    check("GameData.dat",
          {
              {"random bytes", kRandomBytes, true},
              {"an array at the top", "[880]", true},
              {"snapshot member a string", R"({"GameData": "880"})", true},
              {"empty", "", false},
              {"whole, with other members", R"({"version": 2, "GameData": {"score": 880, "note": "x"}})", false},
          },
          [this] { config.saveGameData(GameData()); });
}

// A FIFO (or a device) in place of a save file or its lock would block an open() for reading
// until something writes to it: the game treats it as a file it cannot read, at once, and
// its next write replaces it. A watchdog stops the test if anything waits.
TEST_F(UnreadableFilesTest, AFifoInPlaceOfAFileNeverBlocks)
{
    for (const char* name : {"UserDefualt.dat", "UserData.dat", "GameData.dat", "Saves.lock", "Saves.pending"}) {
        ASSERT_EQ(::mkfifo(writable.file(name).c_str(), 0644), 0) << name;
    }
    ::alarm(30);
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", -1), -1);
    config.readUserData();
    EXPECT_EQ(config.getPropNum(PROP_COIN), 0);
    EXPECT_EQ(config.getGameData()->score, 0);
    EXPECT_EQ(SaveFileDump::files(), tree(R"({"UserDefualt.dat": "unparseable", "UserData.dat": "unparseable",
                                             "GameData.dat": "unparseable"})"));

    config.setGameUserDefaultIntForKey("Best_Score", 7);
    config.addPropNum(PROP_COIN, 5);
    GameData record;
    record.score = 9;
    config.saveGameData(record);
    ::alarm(0);
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", -1), 7);
    config.resetForTests();
    config.readUserData();
    EXPECT_EQ(config.getPropNum(PROP_COIN), 5);
    EXPECT_EQ(config.getGameData()->score, 9);
    EXPECT_FALSE(writable.exists("UserDefualt.dat.bad"));
}

// Every damaged file is kept before the write that replaces it: the newest copy as
// "<name>.bad", the four before it as "<name>.bad.1" (the next newest) to "<name>.bad.4", and the
// oldest dropped; a second damage no longer overwrites the only copy of the first.
TEST_F(UnreadableFilesTest, TheLastFiveDamagedFilesAreKept)
{
    for (int n = 1; n <= 6; ++n) {
        ASSERT_TRUE(writable.write("UserData.dat", "damaged " + std::to_string(n)));
        config.resetForTests();
        config.readUserData();
        config.addPropNum(PROP_COIN, 1);
        ASSERT_FALSE(savedTree("UserData.dat").isNull()) << n;
    }
    EXPECT_EQ(writable.read("UserData.dat.bad"), "damaged 6");
    for (int older = 1; older <= 4; ++older) {
        EXPECT_EQ(writable.read("UserData.dat.bad." + std::to_string(older)), "damaged " + std::to_string(6 - older));
    }
    EXPECT_FALSE(writable.exists("UserData.dat.bad.5"));
    // The same damage met again (a write refused and made again) is not kept twice.
    ASSERT_TRUE(writable.write("UserData.dat", "damaged 6"));
    config.resetForTests();
    config.readUserData();
    config.addPropNum(PROP_COIN, 1);
    EXPECT_EQ(writable.read("UserData.dat.bad.1"), "damaged 5");
}

// A damaged file is replaced only once its copy is safely kept: when the copy cannot be
// written (a full disk), the file stays as it is, the save is refused and logged, and nothing
// of the action is granted.
TEST_F(UnreadableFilesTest, ADamagedFileWhoseCopyCannotBeKeptIsNotReplaced)
{
    struct Case {
        const char* file;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"UserDefualt.dat", [this] { config.setGameUserDefaultIntForKey("Best_Score", 7); }},
        {"UserData.dat", [this] { config.addPropNum(PROP_COIN, 5); }},
        {"GameData.dat", [this] { config.saveGameData(GameData()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bad = std::string(c.file) + ".bad";
        ASSERT_TRUE(writable.write(c.file, kRandomBytes));
        config.resetForTests();
        config.readUserData();
        log.clear();
        SaveFileIo::setFaultHook([&bad](const std::string& path) {
            return path.size() >= bad.size() && path.compare(path.size() - bad.size(), bad.size(), bad) == 0 ? ENOSPC : 0;
        });
        c.write();
        config.finishSaves(60.0);
        SaveFileIo::setFaultHook(nullptr);
        EXPECT_EQ(writable.read(c.file), kRandomBytes);
        EXPECT_FALSE(writable.exists(bad));
        EXPECT_EQ(config.getPropNum(PROP_COIN), 0);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", 0), 0);
        const std::string notKept = "unreadable save file \"" + writable.file(c.file) + "\" could not be kept";
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(notKept, 0) == 0; }))
            << ::testing::PrintToString(log);
        for (const std::string& name : writable.names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

} // namespace
