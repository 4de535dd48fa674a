// Every action of the player is saved whole. Each action of the table is made by a child
// process, as a player's tap, and the child is stopped at each write of the action in turn
// (the save layer's fault hook ends it just before that write would be put in place); the
// next launch then finds all of the action or none of it: nothing granted twice, nothing paid
// for lost, and no temporary file of the stopped writer left behind.
#include "PlayerActions.hpp"

#include "app/GameApplication.hpp"
#include "data/GameConfig.hpp"
#include "data/SaveFileIo.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/GameTypeSelectDialog.hpp"
#include "services/HostEntryPoints.hpp"

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::tickFrames;
using testing_support::tickSeconds;

// The exit status of a child stopped at a write.
constexpr int kStopped = 99;

class WholeActionsTest : public testing_support::PlayerActionsFixture {
protected:
    // Makes the action in a child process, stopped just before its write `stopAt` (0: never).
    // Returns the child's exit status: kStopped, or the number of writes it made. A child that
    // is not stopped ends right after the action, as a process the phone kills; `report`, when
    // given, then tells the test what the child saw at its end.
    static int actInChild(const std::function<void()>& act, int stopAt,
                          const std::function<std::string()>& report = nullptr, std::string* reported = nullptr)
    {
        GameConfig::getInstance()->finishSaves(60.0);
        int channel[2] = {-1, -1};
        if (::pipe(channel) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            // The child leaves by _exit: nothing of the test process may run twice.
            ::close(channel[0]);
            int writes = 0;
            SaveFileIo::setFaultHook([&writes, stopAt](const std::string&) {
                if (++writes == stopAt) ::_exit(kStopped);
                return 0;
            });
            act();
            GameConfig::getInstance()->finishSaves(60.0);
            const std::string text = report ? report() : std::string();
            for (std::size_t sent = 0; sent < text.size();) {
                const ssize_t n = ::write(channel[1], text.data() + sent, text.size() - sent);
                if (n <= 0) ::_exit(kStopped + 1);
                sent += static_cast<std::size_t>(n);
            }
            ::_exit(writes);
        }
        ::close(channel[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; child > 0 && (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(channel[0]);
        if (reported) *reported = text;
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    static int actInChild(const Action& action, int stopAt) { return actInChild(action.act, stopAt); }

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

// --- paid in a game whose snapshot waits to be resumed ---------------------------------------------

// What the board shows of its game: the score, the kind on every cell (top row first), and the
// shape and kind of each tray piece.
std::string gameOnBoard(const GameLayer& board)
{
    std::string text = "score " + std::to_string(board.getScore()) + "\n";
    for (int y = 9; y >= 0; --y) {
        for (int x = 0; x < 10; ++x) {
            const Cube* cube = board.getBoard()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            text += cube ? static_cast<char>('0' + cube->getIndex()) : '.';
        }
        text += '\n';
    }
    text += "tray";
    for (const CubeGroup* group : board.getGroups()) {
        text += group ? " " + std::to_string(group->getType()) + "/" + std::to_string(group->getKind()) : " -";
    }
    return text;
}

// A game resumed at launch goes to the background and comes back: its snapshot stays stored,
// and play goes on. What the player then pays for in it (a prop, a relive with coins or a
// video) must survive the app being killed, not sent to the background: the next launch
// resumes the game as paid for, with the price gone, or (stopped before the payment's first
// write) the stored game with the price still held. Never the old game without the price.
class PaidInAResumedGameTest : public WholeActionsTest {
protected:
    struct Move {
        const char* name;
        // The game resumed at launch, what the player is given on top of a new player's
        // profile (coins, refreshes, bombs, switches: by PropType), and whether a video is ready.
        Snapshot game;
        int held[4];
        bool videoReady;
        // The taps; back once what they started has left the board.
        std::function<void()> act;
        // The counter paid from, and the price (none for a video).
        PropType paidFrom;
        int price;
    };

    // Five cubes of two kinds on the board, and a tray whose middle piece has a family.
    static Snapshot gameInPlay()
    {
        Snapshot s;
        s.score = 30;
        s.cubes = {{{0, 0}, 5}, {{1, 0}, 5}, {{4, 4}, 5}, {{2, 3}, 6}, {{8, 8}, 6}};
        const int types[3] = {1, 2, 10};
        for (int i = 0; i < 3; ++i) {
            s.trayType[i] = types[i];
            s.trayKind[i] = 4;
        }
        return s;
    }
    // Cubes at x = 2 (kind 3) and x = 7 (kind 1) in every row, and only a five-wide piece: the
    // game ends as it is resumed, and a relive takes kind 3 away.
    static Snapshot gameWithNoRoom()
    {
        Snapshot s;
        s.score = 40;
        for (int y = 0; y < 10; ++y) {
            s.cubes[{2, y}] = 3;
            s.cubes[{7, y}] = 1;
        }
        s.trayType[0] = 8;
        s.trayKind[0] = 4;
        return s;
    }

    std::vector<Move> moves()
    {
        auto tapCell = [this](int x, int y) { tapWindow(worldOf(layer->getCellPosition(x, y) + eng::Vec2(25, 25))); };
        auto untilArrived = [this](PropType prop) {
            for (int frame = 0; frame < 1200 && layer->isPropArriving(prop); ++frame) tickFrames(1);
        };
        auto pickFirstShape = [this] {
            tickFrames(40);
            GameTypeSelectDialog* select = nullptr;
            for (eng::Node* child : layer->getChildren()) {
                if (auto* found = dynamic_cast<GameTypeSelectDialog*>(child)) select = found;
            }
            ASSERT_NE(select, nullptr);
            ASSERT_FALSE(select->getCandidates().empty());
            tapWindow(select->getCandidates()[0]->convertToWorldSpace(eng::Vec2::ZERO));
        };
        return {
            {"a refresh", gameInPlay(), {0, 2, 0, 0}, false,
             [this, untilArrived] {
                 tapButton(layer->getRefreshButton());
                 untilArrived(PROP_REFRESH);
             },
             PROP_REFRESH, 1},
            {"a bomb (its chain included)", gameInPlay(), {0, 0, 1, 0}, false,
             [this, tapCell, untilArrived] {
                 tapButton(layer->getBombButton());
                 tapCell(0, 0);
                 untilArrived(PROP_BOMB);
             },
             PROP_BOMB, 1},
            {"a switch", gameInPlay(), {0, 0, 0, 1}, false,
             [this, pickFirstShape, untilArrived] {
                 tapButton(layer->getSwitchButton());
                 tapWindow(worldOf(layer->getGroups()[1]->getStartPos()));
                 pickFirstShape();
                 untilArrived(PROP_SWITCH);
             },
             PROP_SWITCH, 1},
            {"a relive paid with coins", gameWithNoRoom(), {150, 0, 0, 0}, false,
             [this] {
                 ASSERT_TRUE(tap("SaveUI/Button_Pay"));
                 tickSeconds(1.0f);
             },
             PROP_COIN, 100},
            {"a relive a video earned", gameWithNoRoom(), {0, 0, 0, 0}, true,
             [this] {
                 ASSERT_TRUE(tap("SaveUI/Button_Video"));
                 Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
                 tickSeconds(1.0f);
             },
             PROP_COIN, 0},
        };
    }

    // A fresh directory; the game resumed, played on (to its relive offer, where it has no
    // room), sent to the background and brought back. Returns the game its snapshot holds.
    std::string resumeAndComeBack(const Move& move)
    {
        restart();
        GameConfig* config = GameConfig::getInstance();
        for (PropType kind = PROP_COIN; kind <= PROP_SWITCH; ++kind) config->addPropNum(kind, move.held[kind]);
        host.videoReady = move.videoReady;
        storeSnapshot(move.game);
        enterBoard();
        tickSeconds(3.0f);
        EXPECT_FALSE(config->getGameUserDefaultBoolForKey(StoreKey::kIsSaveData, true)) << "resumed";
        GameApplication application;
        application.applicationDidEnterBackground();
        application.applicationWillEnterForeground();
        tickFrames(1);
        EXPECT_TRUE(config->getGameUserDefaultBoolForKey(StoreKey::kIsSaveData, false)) << "stored again";
        return gameOnBoard(*layer);
    }

    // The next launch, from the files alone: the board resumes what they hold.
    std::string relaunchedGame()
    {
        GameConfig::getInstance()->resetForTests();
        GameConfig::getInstance()->readGameCongfig();
        enterBoard();
        return gameOnBoard(*layer);
    }
};

TEST_F(PaidInAResumedGameTest, AKillAfterAPaymentNeitherGivesItBackNorLosesIt)
{
    for (const Move& move : moves()) {
        SCOPED_TRACE(move.name);
        const std::string stored = resumeAndComeBack(move);
        const int held = GameConfig::getInstance()->getPropNum(move.paidFrom);
        std::string paidFor;
        const int writes = actInChild(move.act, 0, [this] { return gameOnBoard(*layer); }, &paidFor);
        ASSERT_GE(writes, 1) << "the action writes";
        ASSERT_NE(paidFor, stored) << "the action changes the game";
        {
            SCOPED_TRACE("killed right after the action");
            EXPECT_EQ(relaunchedGame(), paidFor);
            EXPECT_EQ(GameConfig::getInstance()->getPropNum(move.paidFrom), held - move.price);
        }
        for (int stopAt = 1; stopAt <= writes; ++stopAt) {
            SCOPED_TRACE("stopped at write " + std::to_string(stopAt) + " of " + std::to_string(writes));
            ASSERT_EQ(resumeAndComeBack(move), stored);
            ASSERT_EQ(actInChild(move.act, stopAt), kStopped);
            // Its first write in place (the whole save, or the pending save of a two-file one),
            // the action is made: the next launch finishes it.
            const bool made = stopAt > 1;
            EXPECT_EQ(relaunchedGame(), made ? paidFor : stored);
            EXPECT_EQ(GameConfig::getInstance()->getPropNum(move.paidFrom), made ? held - move.price : held);
        }
    }
}

} // namespace
