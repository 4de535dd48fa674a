#include "DataFixture.hpp"

#include "data/SaveFileIo.hpp"

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using ConcurrentSavesTest = DataFixture;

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

// Two windows of the program on one writable directory: both write the store at the same
// time. Every key either of them set is there at the end, and no read in between ever finds
// the file empty or cut.
TEST_F(ConcurrentSavesTest, TwoProcessesWritingTheStoreAtOnceLoseNoKey)
{
    constexpr int kKeys = 60;
    const std::string path = writable.file("UserDefualt.dat");
    config.setGameUserDefaultIntForKey("Best_Score", 1520);

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other window. It leaves by _exit: nothing of this test process may run twice.
        ::close(start[1]);
        char go = 0;
        if (::read(start[0], &go, 1) != 1) ::_exit(2);
        ::_exit(writeKeys(config, "Child_", kKeys, path) == 0 ? 0 : 1);
    }
    ::close(start[0]);
    ASSERT_EQ(::write(start[1], "x", 1), 1);
    ::close(start[1]);
    const int damaged = writeKeys(config, "Parent_", kKeys, path);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    EXPECT_EQ(damaged, 0) << "reads of this process that found the file damaged";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process found the file damaged";
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Parent_" + std::to_string(i), -1), i);
        EXPECT_EQ(config.getGameUserDefaultIntForKey("Child_" + std::to_string(i), -1), i);
    }
    EXPECT_EQ(config.getGameUserDefaultIntForKey("Best_Score", 0), 1520);
    EXPECT_EQ(writable.names(), (std::vector<std::string>{"Saves.lock", "UserDefualt.dat"}));
}

} // namespace
