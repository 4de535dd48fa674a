// Every action of the player is saved whole. Each action of the table is made by a child
// process, as a player's tap, and the child is stopped at each write of the action in turn
// (the save layer's fault hook ends it just before that write would be put in place); the
// next launch then finds all of the action or none of it: nothing granted twice, nothing paid
// for lost, and no temporary file of the stopped writer left behind.
#include "PlayerActions.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveFileIo.hpp"

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exit status of a child stopped at a write.
constexpr int kStopped = 99;

class WholeActionsTest : public testing_support::PlayerActionsFixture {
protected:
    // Makes the action in a child process, stopped just before its write `stopAt` (0: never).
    // Returns the child's exit status: kStopped, or the number of writes it made.
    static int actInChild(const Action& action, int stopAt)
    {
        GameConfig::getInstance()->finishSaves(60.0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The child leaves by _exit: nothing of the test process may run twice.
            int writes = 0;
            SaveFileIo::setFaultHook([&writes, stopAt](const std::string&) {
                if (++writes == stopAt) ::_exit(kStopped);
                return 0;
            });
            action.act();
            GameConfig::getInstance()->finishSaves(60.0);
            ::_exit(writes);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    // The next launch: what a stopped process left half done is finished, then the files read.
    State relaunched()
    {
        GameConfig::getInstance()->readUserData();
        GameConfig::getInstance()->finishSaves(60.0);
        return onDisk();
    }
};

TEST_F(WholeActionsTest, AnActionStoppedAtAnyOfItsWritesIsFoundWholeOrNotAtAll)
{
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.name);
        restart();
        action.prepare();
        const State before = onDisk();
        const int writes = actInChild(action, 0);
        ASSERT_GE(writes, 1) << "the action writes";
        const State after = relaunched();
        ASSERT_NE(after, before) << "the action changes the files";

        for (int stopAt = 1; stopAt <= writes; ++stopAt) {
            SCOPED_TRACE("stopped at write " + std::to_string(stopAt) + " of " + std::to_string(writes));
            restart();
            action.prepare();
            ASSERT_EQ(onDisk(), before);
            ASSERT_EQ(actInChild(action, stopAt), kStopped);
            // Once the first write is in place (the whole action, or for an action that changes
            // two files its pending save) the action is made: the next launch finishes it.
            EXPECT_EQ(relaunched(), stopAt == 1 ? before : after);
            for (const std::string& name : writable->names()) {
                EXPECT_EQ(name.find(".tmp."), std::string::npos) << name << " left by the stopped writer";
            }
        }
    }
}

} // namespace
