#include "DataFixture.hpp"

#include "data/SaveFileDump.hpp"

#include <limits>

namespace {

using SaveFileDumpTest = DataFixture;

TEST_F(SaveFileDumpTest, FilesShowTheirTreesOrWhyThereIsNone)
{
    EXPECT_EQ(SaveFileDump::files(),
              tree(R"({"UserDefualt.dat": null, "UserData.dat": null, "GameData.dat": null})"));

    config.setGameUserDefaultIntForKey("Best_Score", 120);
    ASSERT_TRUE(writable.write("UserData.dat", R"({"userdata": {"coinNum": 3)"));
    ASSERT_TRUE(writable.write("GameData.dat", ""));
    EXPECT_EQ(SaveFileDump::files(), tree(R"({"UserDefualt.dat": {"UserDefault": {"Best_Score": 120}},
        "UserData.dat": "unparseable", "GameData.dat": "unparseable"})"));
}

// Whatever the save files hold, the dump of them is strict JSON: one value, no comments, no
// member named twice, ASCII only. A file that is not UTF-8 is shown as "unparseable": its
// bytes would come out as U+FFFD, folding distinct names into one.
TEST_F(SaveFileDumpTest, TheDumpOfAnyFileIsStrictJson)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* shown;  // the file's tree as dumped
    };
    const Case cases[] = {
        {"comments and blanks before line ends", "// a \t\n{\"a\": 1, /* b */ \"b\": 2 // c  \n}", R"({"a": 1, "b": 2})"},
        {"two names that are not UTF-8", "{\"\xff\": 1, \"\xfe\": 2}", R"("unparseable")"},
        {"a string that is not UTF-8", "{\"a\": \"\xc3\x28\"}", R"("unparseable")"},
        {"characters beyond ASCII", "{\"\xc3\xa9\": \"\xe2\x80\xa8\xf0\x9f\x8e\xb2\"}",
         "{\"\\u00e9\": \"\\u2028\\ud83c\\udfb2\"}"},
        {"a NUL byte in a string", R"({"a": "x\u0000y"})", R"({"a": "x\u0000y"})"},
        {"the largest numbers", R"({"a": 1.7976931348623157e308, "b": -9223372036854775808, "c": 18446744073709551615})",
         R"({"a": 1.7976931348623157e308, "b": -9223372036854775808, "c": 18446744073709551615})"},
        {"nesting at the reader's limit", std::string(99, '[') + std::string(99, ']'), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writable.write("UserData.dat", c.bytes));
        const std::string text = JsonText::strict(SaveFileDump::files());
        Json::Value dumped;
        std::string errors;
        ASSERT_TRUE(JsonText::parseStrict(text, dumped, errors)) << errors << text;
        for (char ch : text) EXPECT_LT(static_cast<unsigned char>(ch), 0x80u) << text;
        if (c.shown) {
            EXPECT_EQ(dumped["UserData.dat"], tree(c.shown));
        }
    }
    // A number the writer cannot spell (an infinity) comes out as null.
    Json::Value infinite(Json::objectValue);
    infinite["a"] = std::numeric_limits<double>::infinity();
    infinite["b"] = -std::numeric_limits<double>::infinity();
    Json::Value dumped;
    std::string errors;
    ASSERT_TRUE(JsonText::parseStrict(JsonText::strict(infinite), dumped, errors)) << errors;
    EXPECT_EQ(dumped, tree(R"({"a": null, "b": null})"));
}

TEST_F(SaveFileDumpTest, PropsAreTheProfileCounters)
{
    EXPECT_EQ(SaveFileDump::props(), tree(R"({"coins": 0, "refresh": 0, "bomb": 0, "switch": 0})"));
    config.readUserData();
    config.addPropNum(PROP_COIN, 25);
    config.addPropNum(PROP_SWITCH, 2);
    EXPECT_EQ(SaveFileDump::props(), tree(R"({"coins": 25, "refresh": 0, "bomb": 0, "switch": 2})"));
}

} // namespace
