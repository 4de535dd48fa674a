// The start menu and the game-over menu, and the ways between them and the board: the coins
// a final score pays, the best score shown, the back key, the buttons, the pause dialog's
// return and the game-over dialog's menu button.

#include "app/GameOverLayer.hpp"
#include "app/GameStartLayer.hpp"
#include "app/LoadingScene.hpp"
#include "automation/SceneQuery.hpp"
#include "data/DateParts.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/BackKey.hpp"
#include "dialogs/GameOverDialog.hpp"
#include "dialogs/GamePauseLayer.hpp"
#include "dialogs/GameSettingLayer.hpp"
#include "economy/CoinBar.hpp"
#include "economy/GameDailyDialog.hpp"
#include "economy/GameThemeLayer.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameEffect.hpp"
#include "support/BoardFixture.hpp"

#include <algorithm>
#include <string>

using namespace eng;
using testing_support::tickFrames;
using testing_support::tickSeconds;

namespace {

// A fade, plus a frame for the scene change it ends with.
constexpr float kFade = 0.5f + 2 * testing_support::kFrame;

class MenuTest : public testing_support::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // Today's sign-in is done, unless a test is about it: the dialog stays away.
        GameConfig::getInstance()->setGameUserDefaultInt64ForKey("Tomorrow_Stamp", getDayEnd(eng::WallClock::now()));
        GameConfig::getInstance()->setGameUserDefaultBoolForKey("Today_Sign", true);
    }
    // Replaces whatever runs with `scene` and lets the fade finish.
    void show(Scene* scene)
    {
        Director& director = Director::getInstance();
        if (director.getRunningScene()) director.replaceScene(scene);
        else director.runWithScene(scene);
        tickFrames(1);
    }
    static std::string rootClass() { return SceneQuery::className(SceneQuery::rootLayer()); }
    // The start menu, just entered on a day whose sign-in has not been collected.
    Node* startMenuOnAnUnsignedDay()
    {
        GameConfig::getInstance()->setGameUserDefaultBoolForKey("Today_Sign", false);
        show(GameStartLayer::createScene());
        return SceneQuery::rootLayer();
    }
    // The text of the named label of the running scene, or "(none)". A name with "/" is the
    // label's whole path ("GameOverUI/BF_Coin" is not the coin counter's "GameOverUI/CoinBar/BF_Coin").
    static std::string label(const std::string& name)
    {
        const bool path = name.find('/') != std::string::npos;
        for (Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
            auto* text = dynamic_cast<LabelBMFont*>(node);
            if (text && (path ? SceneQuery::pathOf(node) == name : node->getName() == name)) return text->getString();
        }
        return "(none)";
    }
    // A finger on the top-most shown button of that name path, as the player taps it.
    static bool tap(const std::string& path)
    {
        ui::Button* button = SceneQuery::findButton(path);
        if (!button) return false;
        Vec2 at = SceneQuery::centreOf(button);
        EventDispatcher& events = Director::getInstance().getEventDispatcher();
        events.dispatchTouch(EventDispatcher::TouchPhase::Began, 0, at);
        tickFrames(1);
        events.dispatchTouch(EventDispatcher::TouchPhase::Ended, 0, at);
        tickFrames(1);
        return true;
    }
    static void backKey()
    {
        Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::KEY_BACK, true);
        Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::KEY_BACK, false);
        tickFrames(1);
    }
    // The children of `parent` of that class name.
    static int childrenNamed(Node* parent, const std::string& cls)
    {
        const auto& children = parent->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [&](Node* child) { return SceneQuery::className(child) == cls; }));
    }
    template <class T>
    static int childrenOf(Node* parent)
    {
        const auto& children = parent->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [](Node* child) { return dynamic_cast<T*>(child) != nullptr; }));
    }
    // A board where, once a single cube is dropped at (9, 0), no piece of the tray fits: rows
    // 0..8 blocked at x = 2 and 7, the top row at 3 and 8, a five-wide piece left. Without a
    // video the notice follows, then the game-over dialog.
    GameLayer* boardAtGameOver(int score)
    {
        Snapshot s;
        s.score = score;
        for (int y = 0; y < 9; ++y) {
            s.cubes[{2, y}] = 3;
            s.cubes[{7, y}] = 1;
        }
        s.cubes[{3, 9}] = 3;
        s.cubes[{8, 9}] = 1;
        s.trayType[0] = 8;  // five in a row
        s.trayKind[0] = 4;
        s.trayType[1] = 1;  // the single cube
        s.trayKind[1] = 6;
        storeSnapshot(s);
        enterBoard();
        waitUntilReady();
        dropPiece(1, 9, 0);
        // The check, the notice, and the game-over dialog's slide-in (it takes taps once in).
        tickSeconds(0.6f + 1.7f + 0.5f);
        return layer;
    }
};

TEST_F(MenuTest, GameOverMenuShowsTheCoinsTheGamePaidAndPaysNothingMore)
{
    struct Case {
        int score;
        int paid;   // what the ending game paid (-1: the menu is told only the score)
        int shown;
    };
    for (const Case c : {Case{0, -1, 0}, Case{99, -1, 0}, Case{100, -1, 1}, Case{2599, -1, 25}, Case{2599, 25, 25},
                         Case{2599, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.paid);
        GameConfig* config = GameConfig::getInstance();
        config->addPropNum(PROP_COIN, 7 - config->getPropNum(PROP_COIN));
        show(GameOverLayer::createScene(c.score, c.paid));
        EXPECT_EQ(rootClass(), "GameOverLayer");
        EXPECT_EQ(label("BF_Score"), std::to_string(c.score));
        EXPECT_EQ(label("GameOverUI/BF_Coin"), std::to_string(c.shown));
        // The coins were paid as the game ended: neither entering nor staying pays again.
        EXPECT_EQ(config->getPropNum(PROP_COIN), 7);
        tickSeconds(3.0f);
        EXPECT_EQ(config->getPropNum(PROP_COIN), 7);
    }
    EXPECT_EQ(count("sounds/overUI.mp3"), 6);
    EXPECT_EQ(count("sounds/flower.mp3"), 6);
}

// Brackets the delay from both sides: with the frame from show(), the first check falls at about
// 0.57 s and the second at about 0.67 s, either side of 0.6 s.
TEST_F(MenuTest, TheSignInOpensSixTenthsOfASecondAfterTheStartMenuEntersOnAnUnsignedDay)
{
    for (bool signedToday : {false, true}) {
        SCOPED_TRACE(signedToday ? "signed today" : "not signed today");
        GameConfig::getInstance()->setGameUserDefaultBoolForKey("Today_Sign", signedToday);
        show(GameStartLayer::createScene());
        Node* menu = SceneQuery::rootLayer();
        tickSeconds(0.55f);
        EXPECT_EQ(childrenOf<GameDailyDialog>(menu), 0);
        tickSeconds(0.1f);
        EXPECT_EQ(childrenOf<GameDailyDialog>(menu), signedToday ? 0 : 1);
        if (!signedToday) {
            // The last child in drawing order is the one painted on top.
            EXPECT_NE(dynamic_cast<GameDailyDialog*>(menu->getChildrenInDrawingOrder().back()), nullptr)
                << "above everything the menu added before";
        }
        // Three more seconds show that the check does not open a second dialog, nor a late one on
        // a signed day.
        tickSeconds(3.0f);
        EXPECT_EQ(childrenOf<GameDailyDialog>(menu), signedToday ? 0 : 1);
    }
}

TEST_F(MenuTest, TheSignInStaysAwayFromAStartMenuThePlayerIsLeaving)
{
    Node* menu = startMenuOnAnUnsignedDay();
    // The start button is tapped before the sign-in is due. Together with the ticks in show() and
    // tap() and the wait below, the clock reaches about 0.75 s: past the 0.6 s mark, but with the
    // fade begun by the tap still running, so `menu` is still there to be asked.
    tickSeconds(0.3f);
    ASSERT_TRUE(tap("Button_Start"));
    // Taken after the tap, so that only a sound played from here on can change the count.
    const int opened = count("sounds/pauseUIon.mp3");
    // The check falls due while the menu fades out towards the loading scene.
    tickSeconds(0.4f);
    EXPECT_EQ(childrenOf<GameDailyDialog>(menu), 0) << "no sign-in sliding in over a menu that is going";
    EXPECT_EQ(count("sounds/pauseUIon.mp3"), opened);
}

TEST_F(MenuTest, TheSignInWaitsForAScreenThePlayerOpenedFirst)
{
    Node* menu = startMenuOnAnUnsignedDay();
    tickSeconds(0.2f);
    ASSERT_TRUE(tap("Button_Setting"));
    // The settings stay open well beyond the 0.6 s at which the sign-in would otherwise appear.
    tickSeconds(1.5f);
    EXPECT_EQ(childrenOf<GameSettingLayer>(menu), 1);
    EXPECT_EQ(childrenOf<GameDailyDialog>(menu), 0) << "never over the settings";
    ASSERT_TRUE(tap("Button_Close"));
    // Leaves time for the settings to slide out and for the sign-in to come up afterwards. The
    // sign-in was put off, not dropped.
    tickSeconds(0.5f + 0.6f + 0.1f);
    EXPECT_EQ(childrenOf<GameSettingLayer>(menu), 0);
    EXPECT_EQ(childrenOf<GameDailyDialog>(menu), 1);
}

TEST_F(MenuTest, BothMenusShowTheStoredBestScoreAndZeroWithoutOne)
{
    // The round without a stored best has to come first, because nothing removes the key once the
    // second round has written it.
    for (bool stored : {false, true}) {
        if (stored) GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", 1234);
        const std::string expected = stored ? "1234" : "0";
        show(GameStartLayer::createScene());
        EXPECT_EQ(label("BF_BestScore"), expected) << "start menu";
        // The final score of 50 must not leak into the best: with nothing stored the menu is
        // expected to show 0, not 50.
        show(GameOverLayer::createScene(50));
        EXPECT_EQ(label("BF_BestScore"), expected) << "game-over menu";
    }
}

TEST_F(MenuTest, StartMenuMarksThePlayerAsNoLongerNew)
{
    GameConfig* config = GameConfig::getInstance();
    // A missing key reads as the default, true. The read after the menu can therefore give false
    // only if the menu really stored it.
    ASSERT_TRUE(config->getGameUserDefaultBoolForKey("New_Player", true));
    show(GameStartLayer::createScene());
    EXPECT_FALSE(config->getGameUserDefaultBoolForKey("New_Player", true));
}

TEST_F(MenuTest, EnteringTheStartMenuOnANewDayResetsTheDailyCounters)
{
    // A fixed clock keeps both stamps below at a known distance: two days behind it, or one hour
    // ahead.
    const std::int32_t now = 1798000000;
    for (bool newDay : {true, false}) {
        SCOPED_TRACE(newDay ? "the stored day has ended" : "still the same day");
        WallClock::set(now);
        GameConfig* config = GameConfig::getInstance();
        // The stamp is the end of the day of the last reset: two days ago, or still to come.
        config->setGameUserDefaultIntForKey("Tomorrow_Stamp", newDay ? now - 2 * 86400 : now + 3600);
        // Set again in each round, since the first round is expected to have cleared both values.
        config->setGameUserDefaultBoolForKey("Today_Sign", true);
        config->setGameUserDefaultIntForKey("Spin_State", 2);
        show(GameStartLayer::createScene());
        EXPECT_EQ(config->getGameUserDefaultBoolForKey("Today_Sign", true), !newDay);
        // The default of -1 keeps a missing key apart from a counter that was reset to 0.
        EXPECT_EQ(config->getGameUserDefaultIntForKey("Spin_State", -1), newDay ? 0 : 2);
    }
    // Gives the clock back for the tests that follow. The checks above are EXPECTs, which do not
    // leave the function on failure, so this line is still reached.
    WallClock::reset();
}

TEST_F(MenuTest, TheSpinTileSaysFreeOnlyWhileAFreeTurnIsLeft)
{
    // The FREE bubble is the effect the Spin tile carries.
    auto freeShown = [] {
        ui::Button* spin = SceneQuery::findButton("StartUI/Button_Spin");
        if (!spin) return false;
        for (Node* child : spin->getChildren()) {
            if (dynamic_cast<GameEffect*>(child)) return child->isVisible();
        }
        return false;
    };
    struct Case {
        int spinState;  // -1: never stored
        bool free;
    };
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.spinState);
        GameConfig* config = GameConfig::getInstance();
        if (c.spinState >= 0) config->setGameUserDefaultIntForKey("Spin_State", c.spinState);
        show(GameStartLayer::createScene());
        EXPECT_EQ(freeShown(), c.free);
    }

    // The last free turn taken on the wheel over the menu: the bubble goes while the menu shows.
    GameConfig::getInstance()->setGameUserDefaultIntForKey("Spin_State", 1);
    show(GameStartLayer::createScene());
    ASSERT_TRUE(freeShown());
    GameConfig::getInstance()->setGameUserDefaultIntForKey("Spin_State", 2);
    tickSeconds(0.3f);
    EXPECT_FALSE(freeShown());
    // A new day gives the turns back.
    GameConfig::getInstance()->setGameUserDefaultIntForKey("Spin_State", 0);
    tickSeconds(0.3f);
    EXPECT_TRUE(freeShown());
}

TEST_F(MenuTest, TheMenusAndTheThemeListShowTheBalance)
{
    struct Case {
        const char* name;
        bool gameOverMenu;
        const char* tile;  // the screen opened over the menu, or none
    };
    for (const Case& c : {Case{"the start menu", false, nullptr}, Case{"the game-over menu", true, nullptr},
                          Case{"the theme list", false, "StartUI/Button_Theme"}}) {
        SCOPED_TRACE(c.name);
        GameConfig* config = GameConfig::getInstance();
        config->addPropNum(PROP_COIN, 1234 - config->getPropNum(PROP_COIN));
        // A final score of 99 pays nothing: the balance stays as set.
        show(c.gameOverMenu ? GameOverLayer::createScene(99) : GameStartLayer::createScene());
        tickSeconds(kFade);
        if (c.tile) {
            ASSERT_TRUE(tap(c.tile));
            tickSeconds(1.0f);
        }
        std::vector<CoinBar*> bars;
        for (Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
            if (auto* bar = dynamic_cast<CoinBar*>(node)) bars.push_back(bar);
        }
        ASSERT_FALSE(bars.empty());
        CoinBar* shown = bars.back();  // the top-most screen's
        ASSERT_NE(shown->getCoinLabel(), nullptr);
        EXPECT_TRUE(SceneQuery::isShown(shown->getCoinLabel()));
        EXPECT_EQ(shown->getCoinLabel()->getString(), "1234");
        config->addPropNum(PROP_COIN, 1);
        EXPECT_EQ(shown->getCoinLabel()->getString(), "1235") << "a change shows at once";
    }
}

// Alone, the key takes the game-over menu to the start menu and leaves the start menu where it is.
// With a screen open the key is spent on that screen, and the menu below stays.
TEST_F(MenuTest, BackKeyClosesAScreenOverAMenuAndOtherwiseFollowsTheMenu)
{
    struct Case {
        bool gameOverMenu;
        const char* tile;    // the tile whose screen is open when the key comes, or none
        const char* screen;  // that screen's class
        const char* after;   // the menu shown once the key has had its effect
    };
    for (const Case c : {Case{false, nullptr, nullptr, "GameStartLayer"},
                         Case{true, nullptr, nullptr, "GameStartLayer"},
                         Case{false, "Button_Setting", "GameSettingLayer", "GameStartLayer"},
                         Case{true, "Button_Setting", "GameSettingLayer", "GameOverLayer"},
                         Case{true, "Button_Spin", "GameLuckySpinLayer", "GameOverLayer"},
                         Case{true, "Button_Shop", "GameShopLayer", "GameOverLayer"},
                         Case{true, "Button_Theme", "GameThemeLayer", "GameOverLayer"}}) {
        SCOPED_TRACE(testing::Message() << (c.gameOverMenu ? "game-over menu" : "start menu") << " "
                                        << (c.tile ? c.tile : "alone"));
        show(c.gameOverMenu ? GameOverLayer::createScene(300) : GameStartLayer::createScene());
        Node* menu = SceneQuery::rootLayer();
        if (c.tile) {
            ASSERT_TRUE(tap(c.tile));
            tickSeconds(0.6f);
            ASSERT_EQ(childrenNamed(menu, c.screen), 1);
        }
        backKey();
        // One wait covers both outcomes, a screen sliding out and a fade to another menu.
        tickSeconds(kFade);
        EXPECT_EQ(rootClass(), c.after);
        // Rules out a scene change still under way, for instance one started by a key that should
        // only have closed a screen.
        EXPECT_FALSE(Director::getInstance().isTransitioning());
        // `menu` may be asked only in the rows with a tile, where it is still running. Without one
        // the game-over menu has been replaced and the pointer may be stale.
        if (c.tile) {
            EXPECT_EQ(childrenNamed(menu, c.screen), 0) << "the back key closed it";
        }
    }
}

TEST_F(MenuTest, StartOnEitherMenuGoesThroughLoadingToANewBoard)
{
    for (bool fromGameOver : {false, true}) {
        SCOPED_TRACE(fromGameOver ? "game-over menu" : "start menu");
        show(fromGameOver ? GameOverLayer::createScene(10) : GameStartLayer::createScene());
        // A baseline is needed because the count carries over from the first menu to the second.
        const int clicks = count("sounds/uibutton.mp3");
        ASSERT_TRUE(tap("Button_Start"));
        EXPECT_EQ(count("sounds/uibutton.mp3"), clicks + 1);
        tickSeconds(kFade);
        EXPECT_EQ(rootClass(), "LoadingScene");
        // The loading scene stays for about a second and then fades to the board.
        tickSeconds(1.0f + kFade);
        EXPECT_EQ(rootClass(), "GameLayer");
    }
}

TEST_F(MenuTest, EachTileOpensItsScreenOverEitherMenuAndItsCloseButtonReturns)
{
    struct Case {
        const char* tile;
        const char* screen;  // the class of the screen it opens as a child of the menu
        const char* close;   // that screen's close button
    };
    for (bool fromGameOver : {false, true}) {
        for (const Case c : {Case{"Button_Setting", "GameSettingLayer", "SettingUI/Button_Close"},
                             Case{"Button_Spin", "GameLuckySpinLayer", "SpinUI/Button_Close"},
                             Case{"Button_Shop", "GameShopLayer", "Store_CoinUI/Button_Close"},
                             Case{"Button_Theme", "GameThemeLayer", "ThemeUI/Button_Close"}}) {
            SCOPED_TRACE(testing::Message() << (fromGameOver ? "game-over menu " : "start menu ") << c.tile);
            show(fromGameOver ? GameOverLayer::createScene(10) : GameStartLayer::createScene());
            Node* menu = SceneQuery::rootLayer();
            ASSERT_TRUE(tap(c.tile));
            EXPECT_EQ(childrenNamed(menu, c.screen), 1);
            // Until it has arrived it takes no tap: the theme list's five rows take 0.9 s.
            tickSeconds(1.0f);
            ASSERT_TRUE(tap(c.close));
            tickSeconds(0.6f);
            EXPECT_EQ(childrenNamed(menu, c.screen), 0);
            EXPECT_EQ(SceneQuery::rootLayer(), menu);
        }
    }
}

TEST_F(MenuTest, MenuBarButtonsOnlyClick)
{
    show(GameStartLayer::createScene());
    for (const char* name : {"MenuBar/Button_MoreGame", "MenuBar/Button_Rank", "MenuBar/Button_Like"}) {
        SCOPED_TRACE(name);
        const int clicks = count("sounds/uibutton.mp3");
        ASSERT_TRUE(tap(name));
        tickSeconds(kFade);
        EXPECT_EQ(count("sounds/uibutton.mp3"), clicks + 1);
        EXPECT_EQ(rootClass(), "GameStartLayer");
        // Four is the start menu's own number of children, so a node added to that menu changes
        // this number too. The three waits add up to 1.6 s, long enough for the sign-in to join
        // them had SetUp() not marked the day as signed.
        EXPECT_EQ(SceneQuery::rootLayer()->getChildren().size(), 4u) << "nothing opened";
    }
}

TEST_F(MenuTest, PauseReturnSavesTheGameAndTheStartMenuResumesIt)
{
    Snapshot s;
    s.score = 37;
    s.cubes = {{{0, 0}, 3}, {{4, 7}, 8}, {{9, 9}, 1}};
    // Slot 1 is left out, so the round trip also has to bring back an empty slot as empty.
    s.trayType[0] = 2;
    s.trayKind[0] = 5;
    s.trayType[2] = 1;
    s.trayKind[2] = 6;
    storeSnapshot(s);
    enterBoard();
    waitUntilReady();
    ASSERT_EQ(layer->getScore(), 37);
    GameConfig* config = GameConfig::getInstance();
    // The flag has to be off here. Only then does finding it on after Button_Return show that
    // leaving through the pause dialog saved the game.
    ASSERT_FALSE(config->getGameUserDefaultBoolForKey("IsSaveData", false));

    backKey();
    tickSeconds(0.6f);
    ASSERT_TRUE(tap("Button_Return"));
    // Read before the fade, so the save has to happen with the tap and not when the board goes
    // away.
    EXPECT_TRUE(config->getGameUserDefaultBoolForKey("IsSaveData", false));
    tickSeconds(kFade);
    EXPECT_EQ(rootClass(), "GameStartLayer");

    ASSERT_TRUE(tap("Button_Start"));
    tickSeconds(kFade + 1.0f + kFade);
    ASSERT_EQ(rootClass(), "GameLayer");
    // The board left through the pause dialog is gone and `layer` still points to it, so the new
    // one must be fetched before any use.
    layer = GameLayer::getInstance();
    EXPECT_EQ(layer->getScore(), 37);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const Cube* cube = layer->getBoard()[x][y];
            auto it = s.cubes.find({x, y});
            // An empty cell counts as 0 on both sides, so all hundred cells are compared: (4, 7)
            // must hold 8, and a stray cube in a cell the snapshot lacks fails as well.
            EXPECT_EQ(cube ? cube->getIndex() : 0, it == s.cubes.end() ? 0 : it->second) << x << "," << y;
        }
    }
    const auto& tray = layer->getGroups();
    ASSERT_TRUE(tray[0] && !tray[1] && tray[2]);
    EXPECT_EQ(tray[0]->getType(), 2);
    EXPECT_EQ(tray[0]->getKind(), 5);
    EXPECT_EQ(tray[2]->getType(), 1);
    EXPECT_EQ(tray[2]->getKind(), 6);
}

TEST_F(MenuTest, PauseThemesOpenTheThemeListOverThePausedBoardAndTheBackKeyReturnsToTheGame)
{
    enterBoard();
    waitUntilReady();
    backKey();
    tickSeconds(0.6f);
    ASSERT_TRUE(tap("Button_Theme"));
    // No tick beyond those in tap(): the dialog leaves and the list arrives together, so the board
    // never stands uncovered and running between the two.
    EXPECT_EQ(childrenOf<GamePauseLayer>(layer), 0) << "the pause dialog gave its place to the list";
    ASSERT_EQ(childrenOf<GameThemeLayer>(layer), 1);
    EXPECT_EQ(BackKey::topMostScreenIn(layer)->getLocalZOrder(), 999);
    EXPECT_TRUE(layer->isPlayPaused()) << "the game waits under the list as under the dialog";
    tickSeconds(1.0f);

    backKey();
    tickSeconds(0.6f);
    EXPECT_EQ(childrenOf<GameThemeLayer>(layer), 0);
    // One key stroke must not do two things. If the board also acted on the key that closed the
    // list, a new pause dialog would be standing here.
    EXPECT_EQ(childrenOf<GamePauseLayer>(layer), 0) << "the key closed the list and opened nothing";
    EXPECT_FALSE(layer->isPlayPaused());
}

TEST_F(MenuTest, GameOverDialogMenuButtonOpensTheGameOverMenuWithTheFinalScore)
{
    boardAtGameOver(2598);
    ASSERT_TRUE(layer->isGameEnded());
    ASSERT_EQ(childrenOf<GameOverDialog>(layer), 1);
    // The game paid as it ended, before the dialog's buttons.
    const int coins = GameConfig::getInstance()->getPropNum(PROP_COIN);
    EXPECT_EQ(coins, 25);

    ASSERT_TRUE(tap("Button_Menu"));
    tickSeconds(0.5f + kFade);
    ASSERT_EQ(rootClass(), "GameOverLayer");
    auto* menu = static_cast<GameOverLayer*>(SceneQuery::rootLayer());
    EXPECT_EQ(menu->getFinalScore(), 2599);
    EXPECT_EQ(menu->getCoinsPaid(), 25);
    EXPECT_EQ(label("BF_Score"), "2599");
    EXPECT_EQ(label("GameOverUI/BF_Coin"), "25");
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_COIN), coins) << "the menu pays nothing more";
    // The ended game is not resumed by the next board.
    EXPECT_FALSE(GameConfig::getInstance()->getGameUserDefaultBoolForKey("IsSaveData", false));
}

} // namespace
