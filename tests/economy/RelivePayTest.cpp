// The relive offer's pay button and its video button's state, tapped as a player would.
#include "EconomyFixture.hpp"

#include "data/GameConfig.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "economy/GameShopLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/Button.hpp"

#include <string>
#include <vector>

namespace {

using testing_support::tickSeconds;

// The tag the offer is added under, by which the tests later check whether it is still on the
// board.
constexpr int kReliveTag = 109;

class RelivePayTest : public testing_support::EconomyFixture {
protected:
    // Enters a fresh board, puts the offer on it and waits 0.6 s, longer than the 0.5 s slide-in
    // during which its buttons take no tap. Coins must be set before the call.
    GameReliveDialog* offer()
    {
        enterBoard();
        auto* dialog = GameReliveDialog::create(40);
        layer->addChild(dialog, 999, kReliveTag);
        tickSeconds(0.6f);
        return dialog;
    }
};

TEST_F(RelivePayTest, ThePayButtonShowsTheRelivePriceAndPaysOnlyWhatTheCoinsCover)
{
    const int price = GameConfig::getInstance()->getRelivePrice();
    // The cases below are written around a price of 100, so a changed price stops the test here
    // instead of failing each case.
    ASSERT_EQ(price, 100);
    struct Case {
        const char* name;
        int coins;
        int coinsAfter;
        bool relives;
    };
    // The amounts sit around the price: 100 - 100 leaves 0, 130 - 100 leaves 30, and 99 is one
    // short, so nothing is taken.
    const std::vector<Case> cases = {
        {"exactly the price relives and leaves nothing", 100, 0, true},
        {"more than the price keeps the rest", 130, 30, true},
        {"one coin short takes nothing and opens the coin store over the offer", 99, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(c.coins);
        GameReliveDialog* dialog = offer();
        ASSERT_EQ(buttons("SaveUI/Button_Pay").size(), 1u);
        EXPECT_EQ(text(buttons("SaveUI/Button_Pay")[0], "BF_Price"), "100");
        ASSERT_TRUE(tap("SaveUI/Button_Pay"));
        // A second tap while the offer slides out must not pay again.
        tap("SaveUI/Button_Pay");
        EXPECT_EQ(coins(), c.coinsAfter);
        GameShopLayer* store = GameShopLayer::getInstance();
        if (c.relives) {
            EXPECT_EQ(store, nullptr);
            // The coins are checked before this wait and the board after it, because payment is
            // immediate while the offer needs time to slide out.
            tickSeconds(0.6f);
            EXPECT_EQ(layer->getChildByTag(kReliveTag), nullptr) << "the offer closes and the board revives";
            EXPECT_FALSE(layer->isGameEnded());
        } else {
            EXPECT_EQ(store, nullptr) << "not before the notice";
            EXPECT_EQ(testing_support::noticeOver(dialog), "Not enough coins");
            // The store follows the notice only after this delay, which is why it was still null
            // just before.
            tickSeconds(testing_support::kShortfallSeconds);
            store = GameShopLayer::getInstance();
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(coins(), c.coinsAfter);
            // The store is a child of the offer, not of the board, so the offer remains underneath
            // it.
            EXPECT_EQ(store->getParent(), dialog);
            EXPECT_EQ(store->getLocalZOrder(), 111);
            EXPECT_EQ(store->getStoreKind(), GameShopLayer::STORE_COIN);
            tickSeconds(0.6f);
            EXPECT_EQ(layer->getChildByTag(kReliveTag), dialog) << "the offer stays under the store";
        }
        // Ends the engine so the next case enters a new board; the layer pointer is cleared as its
        // board is gone.
        eng::Director::getInstance().shutdown();
        layer = nullptr;
    }
}

// The offer opens by itself as the game ends: a finger still tapping the board meets its
// buttons while they slide in, and must neither pay nor give the relive up unseen.
TEST_F(RelivePayTest, TheOffersButtonsTakeNoTapWhileItSlidesIn)
{
    setCoins(100);
    enterBoard();
    auto* dialog = GameReliveDialog::create(40);
    layer->addChild(dialog, 999, kReliveTag);
    // Four rounds of six frames: the 0.5 s slide-in has not ended.
    for (int round = 0; round < 4; ++round) {
        for (const char* button : {"SaveUI/Button_Pay", "SaveUI/Button_Close"}) tap(button);
        tickSeconds(4.0f / 60);
    }
    // Neither button has acted: a payment would have left 0 coins, and a tap on close would have
    // set the dialog closing.
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(dialog->isClosing());
    // Four rounds of six frames make 24 frames, or 0.4 s at 60 a second; another 0.2 s gives 0.6
    // s, past the end of the slide-in.
    tickSeconds(0.2f);
    ASSERT_TRUE(tap("SaveUI/Button_Pay"));
    EXPECT_EQ(coins(), 0) << "arrived, it pays";
}

TEST_F(RelivePayTest, TheVideoButtonShowsWhenNoVideoIsThere)
{
    host.videoReady = false;
    GameReliveDialog* dialog = offer();
    eng::ui::Button* video = dialog->getVideoButton();
    ASSERT_NE(video, nullptr);
    // All three states share one picture, so the button looks the same whether idle, pressed or
    // disabled.
    for (const std::string& file : {video->getNormalFile(), video->getPressedFile(), video->getDisabledFile()}) {
        EXPECT_EQ(file, "asset/ui_free_3.png");
    }
    host.videoReady = true;
    // The dialog is not reopened: it has to notice by itself, within this time, that a video has
    // become available.
    tickSeconds(0.21f);
    EXPECT_EQ(video->getNormalFile(), "asset/ui_free_1.png");
}

} // namespace
