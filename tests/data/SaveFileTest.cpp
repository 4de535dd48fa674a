#include "DataFixture.hpp"

#include "data/CEncrpyDecrpyMgr.hpp"
#include "data/GameSaveData.hpp"
#include "data/SaveFileIo.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <zlib.h>

namespace {

class SaveFileTest : public DataFixture {
protected:
    Json::Value read(const std::string& name)
    {
        return GameSaveData::readJsonData(writable.path(), name, false);
    }
};

TEST_F(SaveFileTest, MissingAndEmptyFilesReadAsNull)
{
    EXPECT_TRUE(read("UserData.dat").isNull());
    ASSERT_TRUE(writable.write("UserData.dat", ""));
    EXPECT_TRUE(read("UserData.dat").isNull());
}

TEST_F(SaveFileTest, ReadsCommentsAndTheWholeLengthOfTheFile)
{
    ASSERT_TRUE(writable.write("GameData.dat", "// saved game\n{ \"a\" : 1, /* two */ \"b\" : 2 }"));
    EXPECT_EQ(read("GameData.dat"), tree(R"({"a": 1, "b": 2})"));
}

// What a file that does not parse reads as: the members before the fault when the top level
// is an object (so that the next write keeps them), otherwise nothing.
TEST_F(SaveFileTest, UnparseableFileKeepsTheMembersBeforeTheFault)
{
    struct Case {
        const char* name;
        // A std::string and not a C string, because one case holds a NUL byte: its explicit length
        // of 20 counts that byte and the text after it.
        std::string bytes;
        bool keepsMemberA;
    };
    // A parser that recursed once per bracket without a limit could run out of stack here, which
    // would end the whole test program.
    const std::string deep(100000, '[');
    const std::vector<Case> cases = {
        {"cut in a member", R"({"a" : 1, "b" : { "c" : tr)", true},
        {"bytes that are not JSON after a member", "{\"a\" : 1, \xff\xfe", true},
        {"NUL byte after a member", std::string("{\"a\" : 1, \0 \"b\" : 2}", 20), true},
        {"deep nesting in a member", "{\"a\" : 1, \"b\" : " + deep, true},
        {"deep nesting at the top", deep, false},
        {"cut array", "[1, 2, 3", false},
        {"plain text", "hello", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writable.write("UserData.dat", c.bytes));
        Json::Value value = read("UserData.dat");
        if (c.keepsMemberA) {
            ASSERT_TRUE(value.isObject());
            EXPECT_EQ(value["a"], 1);
        } else {
            EXPECT_TRUE(value.isNull());
        }
    }
}

TEST_F(SaveFileTest, WritesExactlyTheTextAndLeavesNoTemporaryFile)
{
    const std::string text = JsonText::styled(tree(R"({"UserDefault": {"Best_Score": 120}})"));
    EXPECT_EQ(text, "{\n   \"UserDefault\" : {\n      \"Best_Score\" : 120\n   }\n}\n");
    ASSERT_TRUE(writable.write("UserDefualt.dat", "an older and much longer content of the file"));

    EXPECT_TRUE(GameSaveData::writeJsonToFile(text, "UserDefualt.dat", false));
    EXPECT_EQ(writable.read("UserDefualt.dat"), text);
    EXPECT_EQ(writable.names(), (std::vector<std::string>{"Saves.lock", "UserDefualt.dat"}));
}

// Files at names a writer might use for its temporary file: another running writer's, a link,
// the name of older versions of the game. None is written through, replaced or removed; only
// what a writer that is no longer running left behind goes.
TEST_F(SaveFileTest, NeverTouchesAnotherWritersTemporaryFile)
{
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string live = "UserData.dat.tmp." + std::to_string(getppid()) + ".0";
    const std::string stale = "UserData.dat.tmp." + std::to_string(dead) + ".0";
    const std::string mine = "UserData.dat.tmp." + std::to_string(getpid()) + ".0";
    ASSERT_TRUE(writable.write("outside", "untouched"));
    ASSERT_TRUE(writable.write(live, "a save being written"));
    ASSERT_TRUE(writable.write(stale, "cut short"));
    ASSERT_EQ(::symlink(writable.file("outside").c_str(), writable.file("UserData.dat.tmp").c_str()), 0);
    ASSERT_EQ(::symlink(writable.file("outside").c_str(), writable.file(mine).c_str()), 0);

    EXPECT_TRUE(GameSaveData::writeJsonToFile("{}\n", "UserData.dat", false));
    EXPECT_EQ(writable.read("UserData.dat"), "{}\n");
    EXPECT_EQ(writable.read("outside"), "untouched");
    EXPECT_EQ(writable.read(live), "a save being written");
    EXPECT_FALSE(writable.exists(stale));
    // names() is sorted, and where the two process ids fall among the names depends on them.
    std::vector<std::string> left{"Saves.lock", "UserData.dat", "UserData.dat.tmp", live, mine, "outside"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(writable.names(), left);
}

TEST_F(SaveFileTest, CompressedFormIsTheLengthThenTheZlibStream)
{
    const std::string text = JsonText::styled(tree(R"({"GameData": {"score": 880}})"));
    ASSERT_TRUE(GameSaveData::writeJsonToFile(text, "GameData.dat", true));
    const std::string bytes = writable.read("GameData.dat");
    // The length takes 8 bytes. With fewer, the loop below would read past the end and size() - 8
    // would wrap round.
    ASSERT_GT(bytes.size(), 8u);

    std::uint64_t length = 0;
    // Lowest byte first: this text has 47 bytes, so the first byte is 47 and the other seven are
    // 0. Without the cast to unsigned char, bytes from 128 up could be sign-extended into the
    // higher bits.
    for (int i = 0; i < 8; ++i) length |= std::uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
    ASSERT_EQ(length, text.size());
    std::vector<Bytef> unpacked(length);
    // Passes in the room in the buffer and comes back as the number of bytes unpacked.
    uLongf unpackedSize = static_cast<uLongf>(length);
    ASSERT_EQ(uncompress(unpacked.data(), &unpackedSize,
                         reinterpret_cast<const Bytef*>(bytes.data() + 8), bytes.size() - 8),
              Z_OK);
    EXPECT_EQ(std::string(unpacked.begin(), unpacked.begin() + static_cast<long>(unpackedSize)), text);
}

TEST_F(SaveFileTest, RefusesFileNamesThatLeaveTheWritableDirectory)
{
    test::TempDir other{"glintwork-other"};
    // Dropping 5 characters fits a directory directly under "/tmp/": "/tmp/x/" becomes
    // "../x/escaped", which leads from one temporary directory into its neighbour.
    const std::string escape = "../" + other.path().substr(5) + "escaped";
    for (const std::string& name : {escape, std::string("sub/file"), std::string(".."),
                                    std::string(""), std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(GameSaveData::writeJsonToFile("{}", name, false));
    }
    EXPECT_FALSE(other.exists("escaped"));
}

TEST_F(SaveFileTest, DecipherFlagReadsAnEncipheredFile)
{
    const std::string text = JsonText::styled(tree(R"({"userdata": {"coinNum": 300}})"));
    ASSERT_TRUE(writable.write("plain.json", text));
    ASSERT_TRUE(CEncrpyDecrpyMgr::EncrpyFile(writable.file("plain.json"), "UserData.dat"));
    EXPECT_NE(writable.read("UserData.dat"), text);

    EXPECT_TRUE(GameSaveData::readJsonData(writable.path(), "UserData.dat", false).isNull());
    EXPECT_EQ(GameSaveData::readJsonData(writable.path(), "UserData.dat", true), tree(text));
    // The deciphered bytes equal the original text exactly, with no padding left at the end.
    std::vector<unsigned char> deciphered = CEncrpyDecrpyMgr::DecrpyFile(writable.file("UserData.dat"));
    EXPECT_EQ(std::string(deciphered.begin(), deciphered.end()), text);
}

// A writer stopped in the middle of a save leaves its temporary file; the next launch removes
// the temporary files of every save file (and of its kept copies and the pending save) whose
// writers are gone, before the game reads anything, and leaves those of running writers.
TEST_F(SaveFileTest, ALaunchRemovesTheTemporaryFilesOfStoppedWriters)
{
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string stopped = ".tmp." + std::to_string(dead) + ".3";
    const std::string running = ".tmp." + std::to_string(getppid()) + ".0";
    const std::vector<std::string> files = {"UserDefualt.dat", "UserData.dat", "GameData.dat", "UserData.dat.bad",
                                            "Saves.pending"};
    for (const std::string& file : files) {
        ASSERT_TRUE(writable.write(file + stopped, "cut short"));
        ASSERT_TRUE(writable.write(file + running, "being written"));
    }
    config.readUserData();
    config.finishSaves(60.0);
    for (const std::string& file : files) {
        EXPECT_FALSE(writable.exists(file + stopped)) << file;
        EXPECT_TRUE(writable.exists(file + running)) << file;
    }
}

} // namespace
