#include "DataFixture.hpp"

#include "data/GameSaveData.hpp"

#include <functional>

#include <unistd.h>

namespace {

using UserDefaultTest = DataFixture;

TEST_F(UserDefaultTest, MissingFileGivesDefaultsAndTheFirstSetWritesOnlyThatKey)
{
    EXPECT_TRUE(config.getGameUserDefaultBoolForKey("_music", true));
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", 0), 0);
    EXPECT_EQ(config.getCurrentThemeType(), 1);
    EXPECT_FALSE(writable.exists("UserDefualt.dat")) << "reads never create the file";

    config.setGameUserDefaultIntForKey("Best_Score", 120);
    EXPECT_EQ(writable.read("UserDefualt.dat"),
              JsonText::styled(tree(R"({"UserDefault": {"Best_Score": 120}})")));
}

TEST_F(UserDefaultTest, EverySetKeepsTheOtherKeysAndMembers)
{
    ASSERT_TRUE(writable.write("UserDefualt.dat",
                               R"({"Added_By_Hand": [1, 2], "UserDefault": {"Unknown_Key": "x"}})"));
    config.setGameUserDefaultIntForKey("Best_Score", 120);
    config.setGameUserDefaultBoolForKey("IsSaveData", false);
    config.setCurrentThemeType(3);
    EXPECT_EQ(savedTree("UserDefualt.dat"), tree(R"({
        "Added_By_Hand": [1, 2],
        "UserDefault": {"Unknown_Key": "x", "Best_Score": 120, "IsSaveData": false,
                        "Current_Theme": 3}})"));
    EXPECT_EQ(config.getCurrentThemeType(), 3);
}

// Comments are allowed in what is read, but a rewrite never writes one back: a line-end comment
// followed by blanks once made the writer put the next member on the comment's line.
TEST_F(UserDefaultTest, ARewriteDropsCommentsAndKeepsEveryMember)
{
    const char* files[] = {
        "{ \"UserDefault\" : { \"Best_Score\" : 1, // best  \n \"_music\" : false } }",
        "// head\n{ \"UserDefault\" : { /* a */ \"Best_Score\" : 1, \"_music\" : false // end \t\n } }\n// tail  ",
    };
    for (const char* bytes : files) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(writable.write("UserDefualt.dat", bytes));
        config.setGameUserDefaultBoolForKey("IsSaveData", true);
        const std::string written = writable.read("UserDefualt.dat");
        EXPECT_EQ(written.find("//"), std::string::npos) << written;
        EXPECT_EQ(written.find("/*"), std::string::npos) << written;
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", 0), 1);
        EXPECT_FALSE(config.getGameUserDefaultBoolForKey("_music", true));
        EXPECT_TRUE(config.getGameUserDefaultBoolForKey("IsSaveData", false));
    }
}

TEST_F(UserDefaultTest, ASetReplacesTheTypeTheKeyHad)
{
    config.setGameUserDefaultIntForKey("Today_Sign", 7);
    config.setGameUserDefaultBoolForKey("Today_Sign", false);
    EXPECT_EQ(savedTree("UserDefualt.dat")["UserDefault"]["Today_Sign"], Json::Value(false));
    config.setGameUserDefaultStringForKey("Today_Sign", "yes");
    EXPECT_EQ(config.getGameUserDefaultStringForKey("Today_Sign", ""), "yes");
    config.setGameUserDefaultFloatForKey("Today_Sign", 0.25f);
    EXPECT_EQ(config.getGameUserDefaultFloatForKey("Today_Sign", 0.0f), 0.25f);
}

// How each typed read converts what the file holds; a value that cannot be converted, or does
// not fit, reads as the caller's default.
TEST_F(UserDefaultTest, ReadsConvertLikeJsoncppOrFallBackToTheDefault)
{
    struct Case {
        const char* stored;
        int asInt;       // default -7
        bool asBool;     // default true
        float asFloat;   // default -7
        const char* asString; // default "default"
    };
    const Case cases[] = {
        {"0", 0, false, 0.0f, "0"},
        {"5", 5, true, 5.0f, "5"},
        {"-1", -1, true, -1.0f, "-1"},
        {"true", 1, true, 1.0f, "true"},
        {"false", 0, false, 0.0f, "false"},
        {"12.9", 12, true, 12.9f, "12.9"},
        {"-12.9", -12, true, -12.9f, "-12.9"},
        {"2147483647", 2147483647, true, 2147483647.0f, "2147483647"},
        {"2147483648", -7, true, 2147483648.0f, "2147483648"},
        {"-2147483649", -7, true, -2147483649.0f, "-2147483649"},
        {"1e300", -7, true, -7.0f, "1.0000000000000001e+300"},
        {"\"12\"", -7, true, -7.0f, "12"},
        {"null", -7, true, -7.0f, "default"},
        {"[1]", -7, true, -7.0f, "default"},
        {"{\"a\": 1}", -7, true, -7.0f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(writable.write("UserDefualt.dat",
                                   std::string(R"({"UserDefault": {"Key": )") + c.stored + "}}"));
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Key", -7), c.asInt);
        EXPECT_EQ(config.getGameUserDefaultBoolForKey("Key", true), c.asBool);
        EXPECT_FLOAT_EQ(config.getGameUserDefaultFloatForKey("Key", -7.0f), c.asFloat);
        EXPECT_EQ(config.getGameUserDefaultStringForKey("Key", "default"), c.asString);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Other", -7), -7);
    }
}

// Reads come from memory only while the file is unchanged: whatever changes it between two
// reads (another process's save, an edit by hand right after a read, even one of the same
// size within the same tick of the file clock) is seen by the next read.
TEST_F(UserDefaultTest, ReadsSeeEveryChangeOfTheFile)
{
    struct Case {
        const char* name;
        std::function<void(const test::TempDir&)> change;
        int expected;
    };
    const Case cases[] = {
        {"edited in place, same size",
         [](const test::TempDir& dir) { dir.write("UserDefualt.dat", R"({"UserDefault": {"Best_Score": 2}})"); }, 2},
        {"replaced by another writer",
         [](const test::TempDir&) { GameSaveData::writeJsonToFile(R"({"UserDefault": {"Best_Score": 3}})",
                                                                   "UserDefualt.dat", false); },
         3},
        {"removed", [](const test::TempDir& dir) { ::unlink(dir.file("UserDefualt.dat").c_str()); }, -1},
        {"emptied", [](const test::TempDir& dir) { dir.write("UserDefualt.dat", ""); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writable.write("UserDefualt.dat", R"({"UserDefault": {"Best_Score": 1}})"));
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", -1), 1);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", -1), 1);
        c.change(writable);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", -1), c.expected);
    }
    // The game's own set, then a change by hand at once.
    config.setGameUserDefaultIntForKey("Best_Score", 10);
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", -1), 10);
    ASSERT_TRUE(writable.write("UserDefualt.dat", R"({"UserDefault": {"Best_Score": 11}})"));
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", -1), 11);
}

} // namespace
