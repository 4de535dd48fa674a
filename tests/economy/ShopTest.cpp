// The coin store and the prop store over the board: what their rows show, what buying costs and
// gives, the prop store closing into the coin store, and the free video row.
#include "EconomyFixture.hpp"

#include "data/GameConfig.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "economy/CoinBar.hpp"
#include "economy/CoinItem.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/PropItem.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ListView.hpp"
#include "services/HostEntryPoints.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::tickFrames;
using testing_support::tickSeconds;

// The local z order that either store must have as a child of the board. The same test value
// serves a prop store and the coin store that replaces it.
constexpr int kStoreZ = 999;

// The size test has to come first. With a text shorter than the ending the unsigned subtraction
// would wrap around, and compare would throw for a start past the end. "(none)", 6 characters,
// against "asset/dj_zd.png", 15 characters, therefore just gives false.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A null root, a name not found, a node that is no sprite and a sprite without a texture all come
// back as "(none)". A failed check then prints a readable value instead of crashing. Callers
// compare only the end of the path, with endsWith.
std::string pictureOf(eng::Node* root, const std::string& name)
{
    auto* sprite = root ? dynamic_cast<eng::Sprite*>(root->findDescendantByName(name)) : nullptr;
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "(none)";
}

// These tests open a store by calling showPropStore on the board directly, so they can pick any
// kind with any balance. The way through the board's own prop buttons is covered by
// PropButtonStoreTest further down.
class ShopTest : public testing_support::EconomyFixture {
protected:
    // A board with a store of `prop` (0 the coin store) open over it, slid in.
    GameShopLayer* openStore(PropType prop)
    {
        // A board already there is kept, so one test can open several stores over the same board.
        // After closeEverything the layer is null and a new board is entered here.
        if (!layer) enterBoard();
        layer->showPropStore(prop);
        GameShopLayer* store = GameShopLayer::getInstance();
        // The wait matters for every tap that follows: a store still sliding in ignores its
        // buttons, as the last test of this file shows.
        tickSeconds(0.6f);
        return store;
    }

    // The items come in list order, so an index here matches the order of the table rows given to
    // useShopRows.
    std::vector<eng::ui::Widget*> rows(GameShopLayer* store) const { return store->getItemList()->getItems(); }
    // What the store's coin counter shows, or "(none)".
    static std::string coinBarText(GameShopLayer* store)
    {
        // The counter is found by its type among the direct children of the layout, and the first
        // match wins.
        for (eng::Node* child : store->getLayout()->getChildren()) {
            if (auto* counter = dynamic_cast<CoinBar*>(child)) return counter->getCoinLabel()->getString();
        }
        return "(none)";
    }

    // Ends the running scene, for tests that go through several rounds. The layer pointer has to
    // be cleared along with it, because openStore would otherwise take the old board for a living
    // one.
    void closeEverything()
    {
        eng::Director::getInstance().shutdown();
        layer = nullptr;
    }

    // Offers of the bomb: 9.9 coins for one, 60 for one plus two, 100 for three.
    const std::string kBombRows = "[2, 1, 1, 0, 9.9], [2, 2, 1, 2, 60], [2, 3, 3, 0, 100]";
    // Must stay declared after kBombRows, since members are initialised in the order of their
    // declaration. The rows are kept without outer brackets so that another test can join them
    // with coin rows in one table. The third number of a row is its count, the fourth its bonus
    // and the last its price.
    const std::string kBombOffers = "[" + kBombRows + "]";
};

// The fraction of a price is dropped before the balance is compared with it, and the same whole
// number is charged: 9.9 becomes 9, so 9 coins are enough. Themes differ here, as their price is
// compared with its fraction.
TEST_F(ShopTest, APropCostsItsPriceInWholeCoinsAndGivesItsCountAndBonus)
{
    useShopRows(kBombOffers);
    struct Case {
        const char* name;
        int offer;
        int coins;
        int bombs;
        int coinsAfter;
    };
    // The bombs expected are count plus bonus: the second offer gives 1 + 2 = 3 for 60 coins, the
    // third gives 3 + 0 and leaves 250 - 100 = 150.
    const std::vector<Case> cases = {
        {"9.9 costs 9: a balance of exactly 9 buys it and leaves nothing", 0, 9, 1, 0},
        {"9.9 from 10 leaves 1", 0, 10, 1, 1},
        {"one with a bonus of two gives three", 1, 60, 3, 0},
        {"three for 100 from 250", 2, 250, 3, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterBoard();
        setCoins(c.coins);
        GameShopLayer* store = openStore(PROP_BOMB);
        // Cleared only after the store has opened, so that the list compared below holds nothing
        // but the sounds of the purchase.
        audio->clearStartedEffects();
        ASSERT_TRUE(tap("ListView_Item/Button_Buy", c.offer));
        EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_BOMB), c.bombs);
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(sounds(), (std::vector<std::string>{"sounds/uibutton.mp3", "sounds/buyitem.mp3"}));
        // One frame is all the counter gets here, so a balance counted down slowly would fail.
        // Coins earned by a video are given a second to show.
        tickFrames(1);
        EXPECT_EQ(coinBarText(store), std::to_string(c.coinsAfter)) << "the counter shows what is left at once";
        // A full second is longer than the slide out, so a store that began to close after the
        // purchase would be gone by the check.
        tickSeconds(1.0f);
        EXPECT_EQ(GameShopLayer::getInstance(), store) << "the store stays open for another purchase";
        EXPECT_FALSE(store->isClosing());
        closeEverything();
        // The bomb count outlives the board, and each case expects an absolute number. Taking away
        // 100 brings it back to zero and no lower: the second case expects exactly 1 after the
        // first has bought 1.
        GameConfig::getInstance()->addPropNum(PROP_BOMB, -100);
    }
}

// A second tap 0.1 s after a purchase is ignored, while one after 0.5 s counts. From 100 coins at
// 9 each, one purchase leaves 91 and two leave 82.
TEST_F(ShopTest, AQuickDoubleTapOnAnOfferBuysItOnceAndALaterTapBuysAgain)
{
    useShopRows(kBombOffers);
    struct Case {
        const char* what;
        int coins;
        float secondsBetween;
        int bombs;
        int coinsAfter;
    };
    // In the second case the first tap leaves 0 coins, so a second tap that counted would meet an
    // empty balance and start the way to the coin store.
    const std::vector<Case> cases = {
        {"a double tap", 100, 0.1f, 1, 91},
        {"a double tap with exactly the price: no coin store", 9, 0.1f, 1, 0},
        {"two purchases", 100, 0.5f, 2, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enterBoard();
        setCoins(c.coins);
        GameShopLayer* store = openStore(PROP_BOMB);
        ASSERT_TRUE(tap("ListView_Item/Button_Buy", 0));
        tickSeconds(c.secondsBetween);
        // The helper answers true for the ignored tap as well. It tells that the button could be
        // tapped, not that anything was bought, so the outcome is read from the bombs and the
        // coins.
        ASSERT_TRUE(tap("ListView_Item/Button_Buy", 0));
        EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_BOMB), c.bombs);
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_FALSE(store->isClosing());
        closeEverything();
        // Back to zero bombs, because the next case counts from there.
        GameConfig::getInstance()->addPropNum(PROP_BOMB, -100);
    }
}

TEST_F(ShopTest, AnOfferShowsItsCountItsWholePriceAndABadgeOnlyForABonus)
{
    useShopRows(kBombOffers);
    GameShopLayer* store = openStore(PROP_BOMB);
    std::vector<eng::ui::Widget*> offers = rows(store);
    ASSERT_EQ(offers.size(), 3u);
    struct Case {
        const char* count;
        const char* price;
        bool badge;
        const char* bonus;
    };
    // The offers in table order: the price label shows 9 for 9.9, the amount that is really
    // charged, and only the second row has a bonus other than 0.
    const Case cases[] = {{"1", "9", false, ""}, {"1", "60", true, "2"}, {"3", "100", false, ""}};
    for (std::size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(offers[i], "BF_Num"), cases[i].count);
        EXPECT_EQ(text(offers[i]->findDescendantByName("Button_Buy"), "BF_Price"), cases[i].price);
        // The badge node is present in every row and merely hidden without a bonus, which is why
        // it must be found even where it is not visible. Its text is only checked where it can be
        // seen.
        eng::Node* badge = offers[i]->findDescendantByName("Sp_BonusBg");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), cases[i].badge);
        if (cases[i].badge) {
            EXPECT_EQ(text(badge, "BF_Bonus"), cases[i].bonus) << "no plus sign";
            EXPECT_GT(badge->getNumberOfRunningActions(), 0u) << "the badge pulses";
        }
        EXPECT_TRUE(endsWith(pictureOf(offers[i], "Sprite_Icon"), "asset/dj_zd.png"));
    }
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(ShopTest, EachPropStoreShowsItsPropAndAKindWithoutOffersShowsAnEmptyList)
{
    // The first number of a row is the kind of prop. Kinds 1 and 3 get one offer each and kind 2,
    // the bomb, gets none, so its store must still open with its own pictures over an empty list.
    useShopRows("[[1, 1, 1, 0, 60], [3, 1, 1, 0, 75]]");
    struct Case {
        PropType prop;
        const char* icon;
        const char* tips;
        std::size_t offers;
    };
    const Case cases[] = {
        {PROP_REFRESH, "asset/dj_sx.png", "asset/tips_2.png", 1},
        {PROP_BOMB, "asset/dj_zd.png", "asset/tips_3.png", 0},
        {PROP_SWITCH, "asset/dj_gh.png", "asset/tips_1.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        // All three stores open over the same board, one after another. Each round therefore has
        // to end with the store destroyed, or the next would start with an old instance.
        GameShopLayer* store = openStore(c.prop);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getParent(), layer);
        EXPECT_EQ(store->getLocalZOrder(), kStoreZ);
        EXPECT_EQ(store->getStoreKind(), GameShopLayer::STORE_PROP);
        EXPECT_TRUE(endsWith(pictureOf(store->getLayout(), "Sprite_Icon"), c.icon));
        EXPECT_TRUE(endsWith(pictureOf(store->getLayout(), "tips_4"), c.tips));
        EXPECT_EQ(rows(store).size(), c.offers);
        EXPECT_GT(store->getLayout()->findDescendantByName("Sprite_ItemBg")->getNumberOfRunningActions(), 0u);
        // The close button: the close click, the slide out, and the store is gone.
        eng::RefPtr<GameShopLayer> held(store);
        audio->clearStartedEffects();
        ASSERT_TRUE(tap("Button_Close"));
        tickSeconds(0.6f);
        // The parent can be read here only because the held reference keeps the store alive after
        // it has left the board.
        EXPECT_EQ(store->getParent(), nullptr);
        // The extra reference has to go before the instance is checked, since the pointer is
        // cleared when the store is destroyed and not when it is removed.
        held.reset();
        EXPECT_EQ(sounds(), (std::vector<std::string>{"sounds/uiclose.mp3", "sounds/pauseUIoff.mp3"}));
        tickFrames(1);
        EXPECT_EQ(GameShopLayer::getInstance(), nullptr) << "a store destroyed clears the instance";
    }
}

// With 8 coins against a price of 9 the steps are: the notice over the prop store, then its slide
// out, then the coin store. Nothing is charged or given at any of them.
TEST_F(ShopTest, TooFewCoinsSlideThePropStoreOutAndTheCoinStoreIn)
{
    // Both kinds share one table: the two rows of kind 0 fill the coin store that opens later, and
    // the bomb rows fill the first store.
    useShopRows("[[0, 0, 30, 0, 0], [0, 1, 500, 0, 0.99], " + kBombRows + "]");
    setCoins(8);
    GameShopLayer* propStore = openStore(PROP_BOMB);
    audio->clearStartedEffects();
    // A second tap while the store slides out must not open a second coin store.
    ASSERT_TRUE(tap("ListView_Item/Button_Buy", 0));
    // The result is left unchecked on purpose. Whether this tap reaches the button or not, the
    // count of coin stores at the end must be one.
    tap("ListView_Item/Button_Buy", 0);
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_BOMB), 0);
    EXPECT_EQ(coins(), 8);
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "sounds/buyitem.mp3"), 0);
    EXPECT_EQ(testing_support::noticeOver(propStore), "Not enough coins");
    EXPECT_FALSE(propStore->isClosing()) << "the notice comes first";
    // The time the notice stays up before the store moves on. The closing flag is checked on both
    // sides of it, which fixes the order of the two steps.
    tickSeconds(testing_support::kShortfallSeconds);
    EXPECT_TRUE(propStore->isClosing());
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_BOMB), 0);
    EXPECT_EQ(coins(), 8);

    tickSeconds(0.55f);
    GameShopLayer* coinStore = GameShopLayer::getInstance();
    ASSERT_NE(coinStore, nullptr);
    EXPECT_NE(coinStore, propStore);
    tickFrames(2);  // the prop store has been destroyed by now
    // The two stores overlap: the coin store has become the instance before the prop store is
    // destroyed. The end of the old store must therefore clear the pointer only if it still points
    // to itself.
    EXPECT_EQ(GameShopLayer::getInstance(), coinStore) << "the prop store's end leaves the coin store reachable";
    int coinStores = 0;
    // Looks through the board's children instead of asking for the instance, because the instance
    // could only ever show one store. A prop store still hanging there would fail the kind check
    // as well.
    for (eng::Node* child : layer->getChildren()) {
        if (auto* store = dynamic_cast<GameShopLayer*>(child)) {
            ++coinStores;
            EXPECT_EQ(store->getStoreKind(), GameShopLayer::STORE_COIN);
            EXPECT_EQ(store->getLocalZOrder(), kStoreZ);
        }
    }
    EXPECT_EQ(coinStores, 1);
    // The slide-in sound of the prop store was cleared before the taps, so the one counted here
    // belongs to the coin store. Two would mean that a second store had opened.
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "sounds/pauseUIon.mp3"), 1) << "the coin store slides in";
}

TEST_F(ShopTest, TheVideoRowIsListedUntilFiveVideosHaveBeenWatchedToday)
{
    struct Case {
        int videoTimes;
        bool videoRow;
    };
    // The pairs sit on both sides of the limit: 4 videos still list the row, 5 do not, and a
    // number beyond the limit such as 9 hides it too.
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{9, false}}) {
        SCOPED_TRACE(c.videoTimes);
        // Stored before the store opens, so that the rows are made with this number in place.
        GameConfig::getInstance()->setGameUserDefaultIntForKey("Video_Times", c.videoTimes);
        GameShopLayer* store = openStore(PROP_COIN);
        std::vector<int> ids;
        for (eng::ui::Widget* row : rows(store)) ids.push_back(dynamic_cast<CoinItem*>(row)->getData().id);
        // The video row has id 0 and comes first, ahead of the priced packs. Without it the packs
        // keep their ids and simply move up.
        const std::vector<int> priced = {1, 2, 3, 4};
        std::vector<int> expected = priced;
        if (c.videoRow) expected.insert(expected.begin(), 0);
        EXPECT_EQ(ids, expected);
        closeEverything();
    }
}

TEST_F(ShopTest, APricedPackShowsItsPriceInDollarsAndATapSaysItIsNotAvailable)
{
    setCoins(40);
    GameShopLayer* store = openStore(PROP_COIN);
    std::vector<eng::ui::Widget*> packs = rows(store);
    ASSERT_EQ(packs.size(), 5u);
    struct Case {
        const char* count;
        const char* bonus;
        const char* price;
        const char* icon;
    };
    // A pack always shows its bonus with a plus sign, even "+0", unlike a prop offer, which hides
    // its badge and shows the bare number.
    const Case cases[] = {{"500", "+0", "$0.99", "asset/jb_1.png"},
                          {"1100", "+100", "$1.99", "asset/jb_2.png"},
                          {"3000", "+500", "$4.99", "asset/jb_3.png"},
                          {"6500", "+1500", "$9.99", "asset/jb_4.png"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Shifted by one because the first row is the video row.
        eng::Node* pack = packs[i + 1];
        EXPECT_EQ(text(pack, "BF_Count"), cases[i].count);
        EXPECT_EQ(text(pack, "BF_Bonus"), cases[i].bonus);
        EXPECT_EQ(text(pack->findDescendantByName("Button_Buy"), "BF_Price"), cases[i].price);
        EXPECT_TRUE(endsWith(pictureOf(pack, "Sprite_Icon"), cases[i].icon));
    }
    EXPECT_EQ(text(packs[0], "BF_Price"), "30") << "the video row shows what a video pays";
    EXPECT_FLOAT_EQ(packs[1]->getContentSize().height, 110) << "a row takes its layout's size";

    audio->clearStartedEffects();
    // Forgets earlier calls to the host, so the empty list checked below proves that the tap
    // itself asked the host for nothing.
    PlatformHelper::getInstance()->clearHostCalls();
    // Index 0 is the first priced pack and not the first row: the video row has a Button_Video and
    // is not counted among the buy buttons.
    ASSERT_TRUE(tap("ListView_Item/Button_Buy", 0));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sounds/uibutton.mp3"}));
    EXPECT_EQ(coins(), 40);
    EXPECT_TRUE(PlatformHelper::getInstance()->getHostCalls().empty());
    EXPECT_EQ(testing_support::noticeOver(store), "Not available");
    tickSeconds(2.0f);
    EXPECT_EQ(testing_support::noticeOver(store), "(none)") << "a short notice";
    // Another pack says the same.
    ASSERT_TRUE(tap("ListView_Item/Button_Buy", 1));
    tickSeconds(0.5f);
    ASSERT_EQ(testing_support::noticeOver(store), "Not available");
    EXPECT_EQ(coins(), 40);
}

TEST_F(ShopTest, WithoutAVideoTheVideoRowSaysSoOverTheStore)
{
    // Set before the store opens, so the button has its look for "no video" from the start. All
    // three states share that picture, yet the button still takes a tap in order to show the
    // notice.
    host.videoReady = false;
    GameShopLayer* store = openStore(PROP_COIN);
    CoinItem* videoRow = dynamic_cast<CoinItem*>(rows(store)[0]);
    ASSERT_NE(videoRow, nullptr);
    for (const std::string& file : {videoRow->getButton()->getNormalFile(), videoRow->getButton()->getPressedFile(),
                                    videoRow->getButton()->getDisabledFile()}) {
        EXPECT_EQ(file, "asset/ui_free_c3.png");
    }
    ASSERT_TRUE(tap("ListView_Item/Button_Video"));
    GameTipDialog* first = GameTipDialog::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), store);
    // A second tap replaces the notice on screen instead of stacking another.
    ASSERT_TRUE(tap("ListView_Item/Button_Video"));
    int notices = 0;
    // Counts the notices among the store's children, as the instance pointer alone would not
    // reveal an older one left underneath.
    for (eng::Node* child : store->getChildren()) notices += dynamic_cast<GameTipDialog*>(child) ? 1 : 0;
    EXPECT_EQ(notices, 1);
    // No video may be requested from the host while it has none ready, however often the button is
    // tapped.
    EXPECT_EQ(host.videos, 0);

    // The button follows the host within 0.2 s.
    host.videoReady = true;
    // Just over the 0.2 s within which the button has to notice the change, with no tap and no
    // reopening needed.
    tickSeconds(0.21f);
    EXPECT_EQ(videoRow->getButton()->getNormalFile(), "asset/ui_free_c1.png");
}

TEST_F(ShopTest, AWatchedVideoPaysTheRowsCoinsAndTheFifthTakesTheRowAway)
{
    host.videoReady = true;
    struct Case {
        int videoTimes;
        std::size_t rowsAfter;
    };
    // The first video of the day leaves all 5 rows. With 4 watched before, this one is the fifth,
    // so the video row goes and 4 remain.
    for (const Case& c : {Case{0, 5}, Case{4, 4}}) {
        SCOPED_TRACE(c.videoTimes);
        GameConfig::getInstance()->setGameUserDefaultIntForKey("Video_Times", c.videoTimes);
        setCoins(7);
        GameShopLayer* store = openStore(PROP_COIN);
        ASSERT_TRUE(tap("ListView_Item/Button_Video"));
        EXPECT_EQ(host.videos, 1);
        audio->clearStartedEffects();
        // Calls the entry point the host uses when a video has ended. The test plays the host here
        // and has no Java environment to pass.
        Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
        // The 7 coins set above plus the 30 of the video row. The balance is right at once, while
        // the counter on screen may take up to a second.
        EXPECT_EQ(coins(), 37);
        EXPECT_EQ(GameConfig::getInstance()->getGameUserDefaultIntForKey("Video_Times", 0), c.videoTimes + 1);
        EXPECT_EQ(sounds(), (std::vector<std::string>{"sounds/getcoins.mp3"}));
        tickFrames(2);
        EXPECT_EQ(rows(store).size(), c.rowsAfter);
        // The counter catches up within a second.
        tickSeconds(1.0f);
        CoinBar* counter = nullptr;
        for (eng::Node* child : store->getLayout()->getChildren()) {
            if (!counter) counter = dynamic_cast<CoinBar*>(child);
        }
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->getCoinLabel()->getString(), "37");
        closeEverything();
        // The host's count is not reset by closing the store, and the next case expects exactly
        // one video again.
        host.videos = 0;
    }
}

TEST_F(ShopTest, AVideoThatEndsAfterTheStoreHasGonePaysNothing)
{
    host.videoReady = true;
    setCoins(7);
    GameShopLayer* store = openStore(PROP_COIN);
    ASSERT_TRUE(tap("ListView_Item/Button_Video"));
    // Closes the store from code while the video is still pending. The waits below cover its slide
    // out and its destruction, so the callback comes when no store is left to take it.
    store->closeCallfun(nullptr);
    tickSeconds(0.6f);
    tickFrames(2);
    Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
    EXPECT_EQ(coins(), 7);
    EXPECT_EQ(GameConfig::getInstance()->getGameUserDefaultIntForKey("Video_Times", 0), 0);
    // The log line shows that the callback did arrive and found no receiver, so the unchanged
    // balance is not just a call that never happened.
    EXPECT_NE(std::find(log.begin(), log.end(), "video completed, but no screen is waiting for it"), log.end());
}

TEST_F(ShopTest, TheCoinStoreScrollsByDraggingWithoutBuying)
{
    setCoins(0);
    GameShopLayer* store = openStore(PROP_COIN);
    eng::ui::ListView* list = store->getItemList();
    ASSERT_GT(list->getMaxScrollOffset(), 0) << "more packs than the list shows";
    // The helper lists only buttons inside the visible part of the list, so its size tells how far
    // the list has been scrolled: 3 of the 4 packs now, all 4 at the end.
    EXPECT_EQ(buttons("ListView_Item/Button_Buy").size(), 3u) << "the last pack is below the view";
    // A finger on the second pack's button, dragged up.
    eng::ui::Button* buy = buttons("ListView_Item/Button_Buy")[1];
    // A point given in the button's own coordinates and turned into world coordinates, since
    // touches are dispatched in those.
    eng::Vec2 at = buy->convertToWorldSpace(eng::Vec2(75, 32));
    eng::EventDispatcher& events = eng::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Began, 0, at);
    // Twelve moves of 10 units, one per frame, make 120 units upwards, which is enough to bring
    // this list to its end.
    for (int i = 0; i < 12; ++i) {
        tickFrames(1);
        at.y += 10;
        events.dispatchTouch(eng::EventDispatcher::TouchPhase::Moved, 0, at);
    }
    tickSeconds(0.3f);  // held still before letting go
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Ended, 0, at);
    tickFrames(1);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), list->getMaxScrollOffset());
    EXPECT_EQ(buttons("ListView_Item/Button_Buy").size(), 4u) << "every pack is in view now";
    EXPECT_EQ(buttons("ListView_Item/Button_Video").size(), 0u) << "and the video row above it";
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "sounds/uibutton.mp3"), 0) << "nothing was pressed";
}

// The copy is handed back as a plain widget. The casts show that each kind of row returns its own
// type and not an empty base widget, and the fields show that the data came along.
TEST_F(ShopTest, EveryRowAnswersTheCloneHookWithARowOfItsOwnData)
{
    const StoreData pack{0, 3, 3000, 500, 4.99f};
    const StoreData offer{2, 2, 1, 2, 60.0f};
    eng::RefPtr<eng::ui::Widget> packCopy(CoinItem::createWithData(pack)->clone());
    eng::RefPtr<eng::ui::Widget> offerCopy(PropItem::createWithData(offer)->clone());
    auto* coinRow = dynamic_cast<CoinItem*>(packCopy.get());
    auto* propRow = dynamic_cast<PropItem*>(offerCopy.get());
    ASSERT_NE(coinRow, nullptr);
    ASSERT_NE(propRow, nullptr);
    EXPECT_EQ(coinRow->getData().count, 3000);
    EXPECT_FLOAT_EQ(coinRow->getData().price, 4.99f);
    EXPECT_EQ(propRow->getData().bonus, 2);
    EXPECT_EQ(propRow->getContentSize(), eng::Size(140, 220));
}

} // namespace

namespace {

// From the board's own prop buttons, as a player meets the stores.
class PropButtonStoreTest : public testing_support::EconomyFixture {};

// Follows the whole way of a player without refreshes: the button opens the store, 160 coins buy
// the second offer of 3 + 2 = 5, and the badge on the board shows them after the store has closed.
TEST_F(PropButtonStoreTest, AnEmptyPropOpensItsStoreWhereExactlyThePriceBuysCountAndBonus)
{
    useShopRows("[[0, 0, 30, 0, 0], [0, 1, 500, 0, 0.99], [1, 1, 1, 0, 60], [1, 2, 3, 2, 160]]");
    enterBoard();
    waitUntilReady();
    std::vector<int> trayTypes;
    // An empty slot is noted as 0, so the list keeps one entry per slot and the later comparison
    // also notices a group that has moved.
    for (CubeGroup* group : layer->getGroups()) trayTypes.push_back(group ? group->getType() : 0);
    setCoins(160);
    audio->clearStartedEffects();
    ASSERT_TRUE(tap("PropUI/Button_Refresh"));
    GameShopLayer* store = GameShopLayer::getInstance();
    ASSERT_NE(store, nullptr) << "no refresh left: its store opens";
    EXPECT_EQ(store->getParent(), layer);
    EXPECT_EQ(store->getLocalZOrder(), 999);
    EXPECT_EQ(store->getStoreKind(), GameShopLayer::STORE_PROP);
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), "sounds/refresh.mp3"), 0) << "and nothing is dealt";
    tickSeconds(0.6f);

    ASSERT_TRUE(tap("Store_PropBar/Button_Buy", 1));
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_REFRESH), 5);
    EXPECT_EQ(coins(), 0);
    ASSERT_TRUE(tap("Store_PropUI/Button_Close"));
    tickSeconds(1.2f);
    EXPECT_EQ(text(layer->getRefreshButton(), "BF_Num"), "5") << "the badge follows the purchase";
    std::vector<int> after;
    for (CubeGroup* group : layer->getGroups()) after.push_back(group ? group->getType() : 0);
    // Neither the tap on the empty prop nor the purchase may use a refresh, so the tray has to be
    // the same as before.
    EXPECT_EQ(after, trayTypes);

    // An empty bomb opens the bomb's store instead of arming.
    ASSERT_TRUE(tap("PropUI/Button_Bomb"));
    ASSERT_NE(GameShopLayer::getInstance(), nullptr);
    tickSeconds(0.6f);
    ASSERT_TRUE(tap("Store_PropUI/Button_Close"));
    tickSeconds(0.6f);
    EXPECT_EQ(layer->getArmedProp(), ArmedProp::NONE) << "an empty bomb arms nothing";
}

TEST_F(PropButtonStoreTest, TheStoreOpenedByATapTakesNoTapWhileItSlidesIn)
{
    // The second tap of a quick double tap on an empty prop lands while the store slides in,
    // maybe on its Close: it presses nothing.
    enterBoard();
    waitUntilReady();
    ASSERT_TRUE(tap("PropUI/Button_Switch"));
    GameShopLayer* store = GameShopLayer::getInstance();
    ASSERT_NE(store, nullptr);
    // Well inside the slide in. The 0.5 s further down bring the total to 0.6 s, the time after
    // which the other tests treat a store as arrived.
    tickSeconds(0.1f);
    ASSERT_TRUE(tap("Store_PropUI/Button_Close"));
    EXPECT_FALSE(store->isClosing());
    tickSeconds(0.5f);
    ASSERT_TRUE(tap("Store_PropUI/Button_Close"));
    EXPECT_TRUE(store->isClosing()) << "arrived, it closes";
}

} // namespace
