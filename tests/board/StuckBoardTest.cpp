// A board where no piece fits is not over while the player holds a prop that can still make a
// piece fit: it says "No room: use a prop" beside the prop buttons, and the end of the game
// waits for the player to use a prop or give up. Props held count; coins do not.
#include "data/GameConfig.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/ui/Button.hpp"
#include "services/PlatformHelper.hpp"
#include "support/BoardFixture.hpp"
#include "support/RecordingHost.hpp"

#include <algorithm>
#include <string>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

constexpr int kEndNoticeTag = 110;
constexpr int kReliveTag = 109;
constexpr int kFiveWide = 8;
constexpr int kSquare3 = 11;

class StuckBoardTest : public testing_support::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        PlatformHelper::getInstance()->setHost(&host);
    }
    void TearDown() override
    {
        PlatformHelper::getInstance()->setHost(nullptr);
        BoardFixture::TearDown();
    }

    // Walls of kind 3 (x = 2) and kind 1 (x = 7): no five free cells in a row, but taking either
    // kind away leaves seven; the columns 0, 1 and 3 to 6 are free (a five-tall piece fits).
    static Snapshot walls()
    {
        Snapshot s;
        for (int y = 0; y < 10; ++y) {
            s.cubes[{2, y}] = 3;
            s.cubes[{7, y}] = 1;
        }
        return s;
    }
    // Posts of four kinds on the columns 2, 4, 6 and 8: no kind taken away leaves five in a
    // row, but the columns 0, 1, 3, 5, 7 and 9 are free.
    static Snapshot posts()
    {
        Snapshot s;
        for (int y = 0; y < 10; ++y) {
            for (int x : {2, 4, 6, 8}) s.cubes[{x, y}] = x / 2;
        }
        return s;
    }
    // Every cell whose x + y is even taken, each column of the kind 1 + x % 4: no two by two
    // square is free, nor becomes free when one kind is taken away.
    static Snapshot checkers()
    {
        Snapshot s;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                if ((x + y) % 2 == 0) s.cubes[{x, y}] = 1 + x % 4;
            }
        }
        return s;
    }
    // Resumes the board with one piece, the props and coins held, and lets the check that
    // follows a resumed game run.
    void enterStuck(Snapshot s, int piece, int refreshes, int bombs, int switches, int coins = 0)
    {
        GameConfig* config = GameConfig::getInstance();
        config->addPropNum(PROP_REFRESH, refreshes);
        config->addPropNum(PROP_BOMB, bombs);
        config->addPropNum(PROP_SWITCH, switches);
        config->addPropNum(PROP_COIN, coins);
        s.trayType[0] = piece;
        s.trayKind[0] = 5;
        storeSnapshot(s);
        m_logSeen = log.size();
        enterBoard();
        tickFrames(32);
        ASSERT_FALSE(layer->isGameOverCheckPending());
    }
    Node* notice() const { return layer->getChildByName("StuckUI"); }
    bool noticeShown() const { return notice() && notice()->isVisible(); }
    bool ending() const { return layer->getChildByTag(kEndNoticeTag) != nullptr; }
    // "game over!" lines since the board was entered.
    int gameOverLines() const
    {
        return static_cast<int>(std::count(log.begin() + static_cast<std::ptrdiff_t>(m_logSeen), log.end(), "game over!"));
    }

    testing_support::RecordingHost host;
    std::size_t m_logSeen = 0;
};

TEST_F(StuckBoardTest, APropThatCanStillMakeRoomHoldsTheEndOfTheGame)
{
    struct Case {
        const char* what;
        Snapshot board;
        int piece;
        int refreshes, bombs, switches, coins;
        bool stuck;
    };
    const std::vector<Case> cases = {
        {"no props: the game ends as ever", walls(), kFiveWide, 0, 0, 0, 0, false},
        {"coins do not count", walls(), kFiveWide, 0, 0, 0, 5000, false},
        {"a refresh always can", walls(), kFiveWide, 1, 0, 0, 0, true},
        {"a refresh can even where nothing else would", checkers(), kSquare3, 1, 0, 0, 0, true},
        {"a bomb that takes a wall away", walls(), kFiveWide, 0, 1, 0, 0, true},
        {"a bomb no kind of which makes room", posts(), kFiveWide, 0, 1, 0, 0, false},
        {"a switch to the five-tall bar, which fits", posts(), kFiveWide, 0, 0, 1, 0, true},
        {"a switch whose family fits nowhere", checkers(), kSquare3, 0, 0, 1, 0, false},
        {"a bomb and a switch, neither of which helps", checkers(), kSquare3, 0, 3, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterStuck(c.board, c.piece, c.refreshes, c.bombs, c.switches, c.coins);
        EXPECT_EQ(layer->isStuck(), c.stuck);
        EXPECT_EQ(noticeShown(), c.stuck);
        EXPECT_EQ(ending(), !c.stuck) << "the end-of-game notice";
        EXPECT_EQ(gameOverLines(), c.stuck ? 0 : 1);
        if (c.stuck) {
            // Nothing comes by itself: the game waits for the player.
            tickFrames(300);
            EXPECT_TRUE(noticeShown());
            EXPECT_FALSE(ending());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(StuckBoardTest, TheNoticeSaysSoAndLeavesThePropButtonsClear)
{
    enterStuck(walls(), kFiveWide, 0, 1, 0);
    ASSERT_TRUE(noticeShown());
    auto* text = dynamic_cast<LabelBMFont*>(notice()->getChildByName("BF_Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "No room: use a prop");
    ASSERT_NE(notice()->getChildByName("Button_GiveUp"), nullptr);
    const Rect card = notice()->getBoundingBox();
    for (ui::Button* button : {layer->getRefreshButton(), layer->getBombButton(), layer->getSwitchButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(card.intersectsRect(button->getBoundingBox()));
    }
}

TEST_F(StuckBoardTest, TheBombThatMakesRoomSavesTheGame)
{
    enterStuck(walls(), kFiveWide, 0, 1, 0);
    tapButton(layer->getBombButton());
    EXPECT_FALSE(noticeShown()) << "out of the way of the blocks while the bomb is armed";
    tapButton(layer->getBombButton());
    EXPECT_TRUE(noticeShown()) << "back once the bomb is put away";
    tapButton(layer->getBombButton());
    tapWindow(worldOf(layer->getCellPosition(2, 4) + Vec2(25, 25)));
    tickFrames(60 * 4);  // the explosion, ten cubes 0.2 s apart, the check after them
    EXPECT_FALSE(layer->isStuck());
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(ending());
    EXPECT_EQ(gameOverLines(), 0);
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_BOMB), 0);
}

TEST_F(StuckBoardTest, GivingUpStartsTheEndOfTheGame)
{
    struct Case {
        const char* what;
        int coins;
        bool videoReady;
        bool reliveOffered;
    };
    for (const Case& c : {Case{"nothing to relive with", 0, false, false}, Case{"a video ready", 0, true, true},
                          Case{"the coins for a relive, no video", 100, false, true},
                          Case{"one coin short, no video", 99, false, false}}) {
        SCOPED_TRACE(c.what);
        host.videoReady = c.videoReady;
        enterStuck(walls(), kFiveWide, 1, 0, 0, c.coins);
        ASSERT_TRUE(noticeShown());
        auto* giveUp = dynamic_cast<ui::Button*>(notice()->getChildByName("Button_GiveUp"));
        ASSERT_NE(giveUp, nullptr);
        tapButton(giveUp);
        EXPECT_FALSE(noticeShown());
        EXPECT_FALSE(layer->isStuck());
        EXPECT_TRUE(ending());
        EXPECT_EQ(gameOverLines(), 1);
        EXPECT_EQ(count(c.reliveOffered ? "sounds/opps.mp3" : "sounds/timeover.mp3"), 1);
        tickFrames(100);  // the notice's 1.6 s
        EXPECT_EQ(dynamic_cast<GameReliveDialog*>(layer->getChildByTag(kReliveTag)) != nullptr, c.reliveOffered);
        EXPECT_EQ(layer->isGameEnded(), !c.reliveOffered);
        EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_REFRESH), 1) << "the refresh is kept";
        TearDown();
        SetUp();
    }
}

TEST_F(StuckBoardTest, AStuckGameLeftAndResumedWaitsAgainAndARestartClearsIt)
{
    enterStuck(walls(), kFiveWide, 1, 0, 0);
    ASSERT_TRUE(layer->isStuck());
    layer->saveOnBackground();
    enterBoard();
    tickFrames(32);
    EXPECT_TRUE(layer->isStuck());
    EXPECT_TRUE(noticeShown());
    layer->reStart();
    EXPECT_FALSE(layer->isStuck());
    EXPECT_FALSE(noticeShown());
}

} // namespace
