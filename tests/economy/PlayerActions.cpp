/*
 * Stages player actions on a running board and reads the saved state back in two ways, from the
 * files and from the live game. Both readers fill a map under the same names, so a test can take
 * one before an action and one after and compare them entry by entry. The expected order is
 * restart, then an action's prepare, then its act, since prepare opens the screen that act taps.
 * While the fixture is up, a failed save is reported through SaveNotice.
 */
#include "PlayerActions.hpp"

#include "data/GameConfig.hpp"
#include "data/JsonText.hpp"
#include "data/SafeJson.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "dialogs/SaveNotice.hpp"
#include "economy/GameDailyDialog.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/GameThemeLayer.hpp"
#include "economy/ThemeBar.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ListView.hpp"
#include "services/HostEntryPoints.hpp"

namespace testing_support {

namespace {

// These keys are read both from the file and through GameConfig, so a key added here is compared
// on both sides.
const char* const kKeys[] = {StoreKey::kBestScore,  StoreKey::kIsSaveData, StoreKey::kTodaySign,
                             StoreKey::kSignIndex,  StoreKey::kTodayStamp, StoreKey::kSpinState,
                             StoreKey::kVideoTimes, StoreKey::kTomorrowStamp};
// Indexed by PropType in inMemory, so the order must follow the enum from PROP_COIN to
// PROP_SWITCH. The same strings are the member names looked up in the profile file.
const char* const kCounters[] = {"coinNum", "refreshNum", "bombNum", "switchNum"};

std::string member(const Json::Value& tree, const char* outer, const char* name)
{
    return JsonText::strict(SafeJson::member(SafeJson::member(tree, outer), name));
}

} // namespace

// Reads the files afresh on each call and never asks GameConfig. Saves still pending are not seen,
// so callers run finishSaves first.
PlayerActionsFixture::State PlayerActionsFixture::onDisk() const
{
    auto parsed = [this](const char* name) {
        Json::Value tree;
        JsonText::parse(writable->read(name), tree);
        return tree;
    };
    const Json::Value store = parsed("UserDefualt.dat");
    const Json::Value profile = parsed("UserData.dat");
    const Json::Value snapshot = parsed("GameData.dat");
    State state;
    for (const char* key : kKeys) state[key] = member(store, "UserDefault", key);
    for (const char* counter : kCounters) state[counter] = member(profile, "userdata", counter);
    state["themes"] = member(profile, "userdata", "themes");
    state["snapshot score"] = member(snapshot, "GameData", "score");
    return state;
}

PlayerActionsFixture::State PlayerActionsFixture::inMemory() const
{
    GameConfig* config = GameConfig::getInstance();
    State state;
    for (const char* key : kKeys) {
        // The fallback of -1 keeps a key that was never set apart from one that holds 0.
        state[key] = std::to_string(config->getGameUserDefaultInt64ForKey(key, -1));
    }
    for (PropType kind = PROP_COIN; kind <= PROP_SWITCH; ++kind) {
        state[kCounters[kind]] = std::to_string(config->getPropNum(kind));
    }
    std::string themes;
    // One digit per theme from 2 to 5, in that order: owning only theme 3 gives "0100".
    for (ThemeType theme = 2; theme <= 5; ++theme) themes += config->isBuyTheme(theme) ? '1' : '0';
    state["themes"] = themes;
    state["snapshot score"] = std::to_string(config->getGameData()->score);
    return state;
}

void PlayerActionsFixture::SetUp()
{
    EconomyFixture::SetUp();
    // Set after the base set-up, and taken away before the base teardown, so the listener is in
    // place only while the base fixture is up.
    GameConfig::getInstance()->setSaveFailureListener(SaveNotice::show);
}

void PlayerActionsFixture::TearDown()
{
    GameConfig::getInstance()->setSaveFailureListener(nullptr);
    EconomyFixture::TearDown();
}

void PlayerActionsFixture::restart()
{
    // TearDown is virtual, so a derived fixture's clean-up runs here too; RefusedSavesTest drops
    // its fault hook this way. The layer pointer is cleared next because it still refers to the
    // old board.
    TearDown();
    layer = nullptr;
    SetUp();
}

GameShopLayer* PlayerActionsFixture::openStore(PropType prop)
{
    enterBoard();
    layer->showPropStore(prop);
    // Lets the store finish opening, so that its buttons can be tapped by the caller.
    tickSeconds(0.6f);
    return GameShopLayer::getInstance();
}

void PlayerActionsFixture::tapThemeBuy(GameThemeLayer* list, ThemeType type)
{
    for (eng::ui::Widget* item : list->getThemeList()->getItems()) {
        auto* row = dynamic_cast<ThemeBar*>(item);
        if (!row || row->getData().type != type) continue;
        // The row may lie outside the visible part of the list, so it is scrolled to first, and
        // one frame passes before its button is tapped.
        list->getThemeList()->jumpToItem(static_cast<std::size_t>(list->getThemeList()->getIndex(row)));
        tickFrames(1);
        auto* buy = dynamic_cast<eng::ui::Button*>(row->getLayout()->findDescendantByName("Button_Buy"));
        if (buy) tapButton(buy);
    }
}

std::vector<PlayerActionsFixture::Action> PlayerActionsFixture::actions()
{
    // The lambdas capture the fixture and read its layer only when they run, so one list stays
    // usable across restarts but not beyond the fixture's life. Actions marked true at the end are
    // the ones that spend; the others keep the default of false.
    return {
        {"a prop bought with coins",
         [this] {
             setCoins(500);
             openStore(PROP_BOMB);
         },
         [this] { tap("ListView_Item/Button_Buy", 0); }, true},
        {"a theme bought with coins",
         [this] {
             setCoins(2000);
             enterBoard();
             layer->addChild(GameThemeLayer::create(), 999);
             tickSeconds(1.0f);
         },
         [this] { tapThemeBuy(GameThemeLayer::getInstance(), 3); }, true},
        {"a relive paid with coins",
         [this] {
             // Covers the relive price of 100 with 50 to spare, so a refusal comes from the save
             // and not from a shortfall.
             setCoins(150);
             enterBoard();
             layer->addChild(GameReliveDialog::create(40), 999, 109);
             tickSeconds(0.6f);
         },
         [this] { tap("SaveUI/Button_Pay"); }, true},
        {"a refresh used",
         [this] {
             GameConfig::getInstance()->addPropNum(PROP_REFRESH, 2);
             enterBoard();
             // The refresh is a button of the board itself, so the board has to be ready before
             // act taps it.
             waitUntilReady();
         },
         [this] { tap("PropUI/Button_Refresh"); }, true},
        {"the sign-in claimed",
         [this] {
             setCoins(10);
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kSignIndex, 0);
             enterBoard();
             layer->addChild(GameDailyDialog::create(), 999);
             tickSeconds(0.6f);
         },
         [this] { tap("DailyUI/Button_1"); }},
        {"a coin video watched",
         [this] {
             // Set before the store opens, so the video is already on offer when act taps its
             // button.
             host.videoReady = true;
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kVideoTimes, 2);
             openStore(PROP_COIN);
         },
         [this] {
             tap("ListView_Item/Button_Video");
             // Plays the host's part by reporting the video as completed, right after the tap that
             // asked for it. The two null arguments take the place of the Java environment and
             // caller.
             Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
         }},
        {"a free turn of the wheel after a video",
         [this] {
             host.videoReady = true;
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kSpinState, 0);
             enterBoard();
             layer->addChild(GameLuckySpinLayer::create(), 999);
             tickSeconds(1.0f);
         },
         [this] {
             tap("SpinUI/Button_Vedio");
             Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
         }},
        {"a turn of the wheel paid with coins",
         [this] {
             setCoins(300);
             enterBoard();
             layer->addChild(GameLuckySpinLayer::create(), 999);
             tickSeconds(1.0f);
         },
         [this] { tap("SpinUI/Button_Pay"); }, true},
        {"the coins of a finished game (paid with its end, as the game-over dialog opens)",
         [this] {
             setCoins(5);
             Snapshot game;
             game.score = 1234;
             game.trayType[0] = 1;
             game.trayKind[0] = 2;
             // Stored before the board is entered, so that the board can start from this game with
             // its score of 1234.
             storeSnapshot(game);
             enterBoard();
         },
         [this] { layer->gameOver(); }},
        {"the game saved on the way to a menu",
         [this] {
             GameConfig::getInstance()->setGameUserDefaultIntForKey(StoreKey::kBestScore, 3);
             enterBoard();
             waitUntilReady();
             // A piece is placed so the board has changed since it was entered, and a few frames
             // let the move run before act saves.
             dropPiece(0, 0, 0);
             tickFrames(10);
         },
         [this] { layer->saveData(); }},
    };
}

} // namespace testing_support
