/*
 * Writes damaged bytes into the three save files and checks what GameConfig salvages from them.
 * The tests loop over tables of cases: write the bytes, read, trigger a save through an ordinary
 * setter, and read again, because a save must not destroy what was salvaged. The key-value store
 * and the snapshot are read back directly, while the profile is held in memory and has to be reset
 * and reloaded to show what the file holds. The store and the snapshot also carry unknown
 * top-level members through a save; the profile does not.
 */
#include "DataFixture.hpp"

#include "data/GameSaveData.hpp"

namespace {

// Damaged save files, one table per file. Each case says what the game must still read from
// it (the default where nothing can be read), and after the game's next write of that file
// the same value must still be there: nothing readable is lost and nothing throws.

const std::string kDeep(100000, '[');
const std::string kNotUtf8 = "\xff\xfe\xc3\x28\xed\xa0\x80";

// The bytes are a std::string because some cases contain a NUL. Such a case has to append '\0' as
// a character, since building the string from a plain literal would stop at the first NUL.
struct Case {
    const char* name;
    std::string bytes;
    int expected;        // the value read from the file
    bool keepsExtra;     // whether the hand-added member "Extra" must survive the next write
};

using DamagedFilesTest = DataFixture;

TEST_F(DamagedFilesTest, KeyValueStore)
{
    // No case stores -1, so getting it back means the default was used and not that a bad value
    // was read as 0.
    const int none = -1;  // the default passed to the read
    // Where 1520 is expected, Best_Score is complete before the damage begins, so members finished
    // before a cut or a bad byte must survive. A value of the wrong type or outside the int range
    // gives the default: "1520" as text is not converted, and 99999999999 is not clamped to the
    // largest int.
    const std::vector<Case> cases = {
        {"empty", "", none, false},
        {"only whitespace", " \n\t ", none, false},
        {"cut in the middle", R"({"Extra": 1, "UserDefault": {"Best_Score": 1520, "_music": fal)", 1520, true},
        {"cut in a key", R"({"Extra": 1, "UserDefault": {"Best_Score": 1520, "_mu)", 1520, true},
        {"an array at the top", "[1520]", none, false},
        {"a number at the top", "1520", none, false},
        {"store member an array", R"({"Extra": 1, "UserDefault": [1520]})", none, true},
        {"store member a string", R"({"Extra": 1, "UserDefault": "Best_Score"})", none, true},
        {"a string where an int belongs", R"({"Extra": 1, "UserDefault": {"Best_Score": "1520"}})", none, true},
        {"an object where an int belongs", R"({"Extra": 1, "UserDefault": {"Best_Score": {"a": 1}}})", none, true},
        {"a number too large", R"({"Extra": 1, "UserDefault": {"Best_Score": 99999999999}})", none, true},
        {"a number too small", R"({"Extra": 1, "UserDefault": {"Best_Score": -3000000000}})", none, true},
        {"a real too large", R"({"Extra": 1, "UserDefault": {"Best_Score": 1e300}})", none, true},
        {"deep nesting", R"({"Extra": 1, "UserDefault": {"Best_Score": 1520, "Deep": )" + kDeep, 1520, true},
        {"deep nesting at the top", kDeep, none, false},
        {"bytes that are not UTF-8 in a string",
         R"({"Extra": 1, "UserDefault": {"Best_Score": 1520, "Name": ")" + kNotUtf8 + "\"}}", 1520, true},
        {"bytes that are not UTF-8 outside strings",
         R"({"Extra": 1, "UserDefault": {"Best_Score": 1520, )" + kNotUtf8 + "}}", 1520, true},
        {"a NUL byte in a string",
         std::string(R"({"Extra": 1, "UserDefault": {"Best_Score": 1520, "Name": "a)") + '\0' + "b\"}}", 1520, true},
        {"a NUL byte between members",
         std::string(R"({"Extra": 1, "UserDefault": {"Best_Score": 1520,)") + '\0' + "\"_music\": true}}", 1520, true},
        // The styled writer would cut the name at the NUL and write it as "Best_Score".
        {"a NUL byte in a key", R"({"Extra": 1, "UserDefault": {"Best_Score": 1520, "Best_Score\u0000x": 5}})",
         1520, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writable.write("UserDefualt.dat", c.bytes));
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", none), c.expected);
        // No case contains this key, so the passed default must come back however the file is
        // damaged.
        EXPECT_TRUE(config.getGameUserDefaultBoolForKey("_effect", true));

        // Setting an unrelated key rewrites the file, which is the moment when salvaged values
        // could get lost.
        config.setGameUserDefaultBoolForKey("IsSaveData", true);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", none), c.expected);
        EXPECT_TRUE(config.getGameUserDefaultBoolForKey("IsSaveData", false));
        // The file is read directly because "Extra" lies outside the store member that the getters
        // look into.
        Json::Value written = GameSaveData::readJsonData(writable.path(), "UserDefualt.dat", false);
        EXPECT_EQ(written.isMember("Extra"), c.keepsExtra);
        // Values that could not be read as int are left as they were, not replaced.
        config.setGameUserDefaultIntForKey("Best_Score", 7);
        // An explicit write to the key does replace the unreadable value, whatever type it had.
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", none), 7);
    }
}

TEST_F(DamagedFilesTest, Profile)
{
    const int fresh = 0;  // the coins of a new profile
    // In the cases that expect 300, both coinNum and bombNum come before the damage. A negative
    // balance is treated like an unreadable one and reads as 0.
    const std::vector<Case> cases = {
        {"empty", "", fresh, false},
        {"cut in the middle", R"({"userdata": {"bombNum": 2, "coinNum": 300, "isNew": fal)", 300, false},
        {"an array at the top", "[300]", fresh, false},
        {"profile member an array", R"({"userdata": [300]})", fresh, false},
        {"profile member a number", R"({"userdata": 300})", fresh, false},
        {"a string where an int belongs", R"({"userdata": {"coinNum": "300", "bombNum": 2}})", fresh, false},
        {"a number too large", R"({"userdata": {"coinNum": 4294967296, "bombNum": 2}})", fresh, false},
        {"a negative balance", R"({"userdata": {"coinNum": -300, "bombNum": 2}})", fresh, false},
        {"themes not an array", R"({"userdata": {"coinNum": 300, "bombNum": 2, "themes": 3}})", 300, false},
        {"deep nesting", R"({"userdata": {"bombNum": 2, "coinNum": 300, "themes": )" + kDeep, 300, false},
        {"bytes that are not UTF-8",
         R"({"userdata": {"bombNum": 2, "coinNum": 300, )" + kNotUtf8 + "}}", 300, false},
        {"a NUL byte",
         std::string(R"({"userdata": {"bombNum": 2, "coinNum": 300,)") + '\0' + "}}", 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writable.write("UserData.dat", c.bytes));
        // Drops the profile left by the previous case, so that the values checked next can only
        // come from this file.
        config.resetForTests();
        config.readUserData();
        EXPECT_EQ(config.getPropNum(PROP_COIN), c.expected);

        // Changing one counter saves the whole profile. No case has a refreshNum, so the count
        // goes from 0 to exactly 1.
        config.addPropNum(PROP_REFRESH, 1);
        config.resetForTests();
        config.readUserData();
        EXPECT_EQ(config.getPropNum(PROP_COIN), c.expected);
        EXPECT_EQ(config.getPropNum(PROP_REFRESH), 1);
        // Cases that lose the coins are left out here, as most of them have no readable bombNum
        // either.
        if (c.expected == 300) {
            EXPECT_EQ(config.getPropNum(PROP_BOMB), 2);
        }
    }
    // Theme entries that are no theme numbers are dropped, the others kept.
    ASSERT_TRUE(writable.write("UserData.dat", R"({"userdata": {"themes": [3, "x", null, 1e20, 5]}})"));
    // The profile of the last case is still in memory and has to go before the new file is read.
    config.resetForTests();
    config.readUserData();
    // A bad entry disappears here, unlike in the configuration tables, where it stays as a 0: [3,
    // "x", null, 1e20, 5] becomes [3, 5].
    EXPECT_EQ(config.getGameUserData()->themes, (std::vector<int>{3, 5}));
}

TEST_F(DamagedFilesTest, Snapshot)
{
    const int empty = 0;  // the score of an empty record
    // The score 2147483648 is one more than the largest int and reads as 0, not as a clamped or
    // negative number. Damage inside "data" must not cost the score that stands before it.
    const std::vector<Case> cases = {
        {"empty", "", empty, false},
        {"cut in the middle", R"({"Extra": 1, "GameData": {"score": 880, "data": [[1, 2)", 880, true},
        {"an array at the top", "[880]", empty, false},
        {"snapshot member a string", R"({"Extra": 1, "GameData": "880"})", empty, true},
        {"data not an array", R"({"Extra": 1, "GameData": {"score": 880, "data": {"0": [1]}}})", 880, true},
        {"a column not an array", R"({"Extra": 1, "GameData": {"score": 880, "data": [7, "x"]}})", 880, true},
        {"a string where an int belongs", R"({"Extra": 1, "GameData": {"score": "880"}})", empty, true},
        {"a number too large", R"({"Extra": 1, "GameData": {"score": 2147483648}})", empty, true},
        {"deep nesting", R"({"Extra": 1, "GameData": {"score": 880, "data": )" + kDeep, 880, true},
        {"bytes that are not UTF-8", R"({"Extra": 1, "GameData": {"score": 880, ")" + kNotUtf8 + "\": 1}}", 880, true},
        {"a NUL byte", std::string(R"({"Extra": 1, "GameData": {"score": 880)") + '\0', 880, true},
        {"a NUL byte in a key", R"({"Extra": 1, "GameData": {"score": 880, "score\u0000x": 5}})", 880, true},
    };
    // None of the cases holds these two values, so finding them after the save proves that they
    // were written and read back.
    GameData next;
    next.cells[55] = 4;
    next.trayType[2] = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writable.write("GameData.dat", c.bytes));
        // A record is returned even when nothing in the file can be read, so it is used without a
        // null check.
        std::unique_ptr<GameData> record = config.getGameData();
        EXPECT_EQ(record->score, c.expected);
        EXPECT_EQ(record->cells[99], 0);

        // The save stores the score it is given, so the salvaged one has to be carried over.
        // Otherwise the 880 of one case would be written into the next, where 0 is expected.
        next.score = record->score;
        config.saveGameData(next);
        record = config.getGameData();
        EXPECT_EQ(record->score, c.expected);
        EXPECT_EQ(record->cells[55], 4);
        EXPECT_EQ(record->trayType[2], 7);
        Json::Value written = GameSaveData::readJsonData(writable.path(), "GameData.dat", false);
        // Members beside "GameData" survive the save if the top of the file could be read as an
        // object; an empty file or an array has none to keep.
        EXPECT_EQ(written.isMember("Extra"), c.keepsExtra);
    }
}

} // namespace
