// The theme list: what its rows show, buying a theme (and what it must never charge for),
// choosing the theme in use and the board re-skinned at once, the rows' entrance, and the list's
// instance pointer.
#include "EconomyFixture.hpp"

#include "automation/SceneQuery.hpp"
#include "data/GameConfig.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/GameThemeLayer.hpp"
#include "economy/ThemeBar.hpp"
#include "engine/anim/Armature.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ListView.hpp"
#include "pieces/ThemeNames.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::tickFrames;
using testing_support::tickSeconds;

// Helpers for a list opened over the board. They find rows by theme type and buttons by name, so
// the tests do not depend on how far the list is scrolled.
class ThemeTest : public testing_support::EconomyFixture {
protected:
    // The list over the board (the pause dialog's way), its entrance over.
    GameThemeLayer* openList()
    {
        if (!layer) enterBoard();
        GameThemeLayer* list = GameThemeLayer::create();
        layer->addChild(list, 999);
        // The fifth row waits 0.4 s and then slides for 0.5 s, so all five have arrived after 0.9
        // s and one second is enough.
        tickSeconds(1.0f);
        return list;
    }

    // The row of a theme, or null.
    static ThemeBar* rowOf(GameThemeLayer* list, ThemeType type)
    {
        // Searched by type because the tables differ between tests: theme 3 is the third row of
        // one, and theme 7 the second row of another.
        for (eng::ui::Widget* item : list->getThemeList()->getItems()) {
            auto* row = dynamic_cast<ThemeBar*>(item);
            if (row && row->getData().type == type) return row;
        }
        return nullptr;
    }

    // Gives null when the row has no such button, which is a normal answer: a row whose theme is
    // owned has no Button_Buy.
    static eng::ui::Button* button(ThemeBar* row, const std::string& name)
    {
        return dynamic_cast<eng::ui::Button*>(row->getLayout()->findDescendantByName(name));
    }

    // Taps a row's button as a finger would (scrolling the row into view first).
    void tapRow(GameThemeLayer* list, ThemeType type, const std::string& name)
    {
        // Needed first, because the lookup below sees only the buttons that are on show.
        list->getThemeList()->jumpToItem(static_cast<std::size_t>(list->getThemeList()->getIndex(rowOf(list, type))));
        eng::ui::Button* target = button(rowOf(list, type), name);
        ASSERT_NE(target, nullptr);
        std::vector<eng::ui::Button*> shown = buttons("ListView_Theme/" + name);
        // The tap helper takes an index among the buttons shown, not a row number, so the place of
        // the target is looked up. In a table of themes 1 and 2, theme 1 is owned and has no buy
        // button, so the one of theme 2 has index 0.
        auto found = std::find(shown.begin(), shown.end(), target);
        // A failed ASSERT leaves only this helper and the calling test goes on, so its later
        // checks may fail as a consequence.
        ASSERT_NE(found, shown.end()) << name << " of theme " << type << " is not shown";
        ASSERT_TRUE(tap("ListView_Theme/" + name, static_cast<int>(found - shown.begin())));
    }

    void closeEverything()
    {
        eng::Director::getInstance().shutdown();
        layer = nullptr;
    }
};

TEST_F(ThemeTest, OnFirstRunFruitIsOwnedAndInUseAndEveryOtherThemeHasItsPrice)
{
    GameThemeLayer* list = openList();
    ASSERT_EQ(list->getThemeList()->getItemCount(), 5u);
    struct Case {
        ThemeType type;
        const char* price;  // empty: owned
    };
    // The themes in the order of their types with the price each label must show. The empty price
    // marks the one that is owned from the start.
    const Case cases[] = {{1, ""}, {2, "500"}, {3, "800"}, {4, "1200"}, {5, "1500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ThemeBar* row = rowOf(list, c.type);
        ASSERT_NE(row, nullptr);
        eng::ui::Button* buy = button(row, "Button_Buy");
        eng::ui::Button* use = button(row, "Button_Use");
        ASSERT_NE(use, nullptr);
        // Tests the first character for the end of the string, that is, whether the price is
        // empty.
        if (*c.price == 0) {
            EXPECT_EQ(buy, nullptr) << "an owned theme has no buy button";
            EXPECT_TRUE(use->isVisible());
            EXPECT_EQ(use->getNormalFile(), "asset/ui_gx_2.png");
            EXPECT_EQ(use->getPressedFile(), "asset/ui_gx_2.png");
            EXPECT_EQ(use->getDisabledFile(), "asset/ui_gx_2.png");
            EXPECT_FALSE(use->isEnabled()) << "the theme in use has nothing to press";
        } else {
            ASSERT_NE(buy, nullptr);
            EXPECT_EQ(text(buy, "BF_Price"), c.price);
            // The use button exists in a row not yet bought but is hidden and disabled, so a
            // purchase only has to reveal it.
            EXPECT_FALSE(use->isVisible());
            EXPECT_FALSE(use->isEnabled());
        }
        EXPECT_EQ(row->getOpacity(), 255) << "faded in";
    }
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(ThemeTest, APriceIsComparedAsARealNumberAndChargedInWholeCoins)
{
    useThemeRows("[[1, 0], [2, 500], [3, 99.5]]");
    struct Case {
        const char* name;
        ThemeType type;
        int coins;
        bool bought;
        int coinsAfter;
    };
    // The order matters, as what is owned carries over from case to case. Theme 3 is refused at 99
    // coins, because 99 is less than 99.5, and can therefore still be bought in the last case,
    // where 100 - 99 leaves 1.
    const std::vector<Case> cases = {
        {"a balance equal to the price buys it and leaves 0", 2, 500, true, 0},
        {"99.5 is more than 99: the coin store opens", 3, 99, false, 99},
        {"100 buys 99.5 for 99", 3, 100, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(c.coins);
        GameThemeLayer* list = openList();
        // The label drops the fraction, so it reads 99 although a balance of 99 is refused.
        if (c.type == 3) {
            EXPECT_EQ(text(button(rowOf(list, 3), "Button_Buy"), "BF_Price"), "99");
        }
        audio->clearStartedEffects();
        tapRow(list, c.type, "Button_Buy");
        EXPECT_EQ(GameConfig::getInstance()->isBuyTheme(c.type), c.bought);
        EXPECT_EQ(coins(), c.coinsAfter);
        // Only the first sound is compared, because what follows the click depends on whether the
        // purchase went through.
        EXPECT_EQ(sounds().front(), "sounds/uibutton.mp3");
        ThemeBar* row = rowOf(list, c.type);
        EXPECT_EQ(testing_support::noticeOver(list), c.bought ? "(none)" : "Not enough coins");
        tickSeconds(testing_support::kShortfallSeconds);
        bool coinStoreOpen = false;
        // The coin store opens as a child of the list and not of the board, so it is looked for
        // there. The wait before covers the time the notice stays up, and after a purchase it
        // proves that no store comes late.
        for (eng::Node* child : list->getChildren()) coinStoreOpen |= dynamic_cast<GameShopLayer*>(child) != nullptr;
        EXPECT_EQ(coinStoreOpen, !c.bought);
        if (c.bought) {
            EXPECT_EQ(button(row, "Button_Buy"), nullptr);
            eng::ui::Button* use = button(row, "Button_Use");
            EXPECT_TRUE(use->isVisible());
            EXPECT_TRUE(use->isEnabled());
            EXPECT_EQ(use->getNormalFile(), "asset/ui_gx_1.png") << "owned, not yet in use";
            // Buying does not choose: theme 1 stays in use until the use button is tapped.
            EXPECT_EQ(GameConfig::getInstance()->getCurrentThemeType(), 1);
        } else {
            EXPECT_NE(button(row, "Button_Buy"), nullptr);
        }
        closeEverything();
    }
}

TEST_F(ThemeTest, AQuickDoubleTapOnBuyLeavesTheBoughtThemeToBeChosen)
{
    // The use button takes the buy button's place: the second tap of a quick double tap lands
    // on it, and a purchase is not a choice.
    useThemeRows("[[1, 0], [2, 500]]");
    setCoins(500);
    GameThemeLayer* list = openList();
    tapRow(list, 2, "Button_Buy");
    // Short enough to count as the same double tap. The 0.5 s further down are long enough for the
    // next tap to be taken as a new one.
    tickSeconds(0.1f);
    tapRow(list, 2, "Button_Use");
    EXPECT_TRUE(GameConfig::getInstance()->isBuyTheme(2));
    EXPECT_EQ(GameConfig::getInstance()->getCurrentThemeType(), 1);
    // The sound belongs to choosing a theme, so its absence shows that the second tap was ignored
    // altogether.
    EXPECT_EQ(count("sounds/theme_on.mp3"), 0);
    tickSeconds(0.5f);
    tapRow(list, 2, "Button_Use");
    EXPECT_EQ(GameConfig::getInstance()->getCurrentThemeType(), 2) << "a later tap chooses it";
}

TEST_F(ThemeTest, OnlyTheGamesFiveThemesCanBeBoughtAndNothingIsChargedOtherwise)
{
    // A table row naming a theme the game does not have.
    useThemeRows("[[1, 0], [7, 100]]");
    // More than the 100 the row asks for, so the refusal cannot come from a lack of coins.
    setCoins(500);
    GameThemeLayer* list = openList();
    tapRow(list, 7, "Button_Buy");
    EXPECT_EQ(coins(), 500);
    EXPECT_FALSE(GameConfig::getInstance()->isBuyTheme(7));
    EXPECT_TRUE(GameConfig::getInstance()->getGameUserData()->themes.empty());
    // The values next to the valid range of 1 to 5 on both sides, and a negative one. The check
    // sits in buyTheme itself, so it holds for callers other than the list too.
    for (ThemeType theme : {0, 6, -1}) EXPECT_FALSE(GameConfig::getInstance()->buyTheme(theme)) << theme;
    EXPECT_TRUE(GameConfig::getInstance()->buyTheme(5));
}

TEST_F(ThemeTest, ChoosingAThemeOverTheBoardReskinsItAtOnce)
{
    // Owned before the list is made, so its row comes up with the use button on show.
    GameConfig::getInstance()->buyTheme(3);
    BoardFixture::Snapshot snapshot;
    // Three cubes on the board and groups in the first and third tray slots. The snapshot has to
    // be stored before openList, which enters the board and resumes it.
    snapshot.cubes = {{{0, 0}, 4}, {{5, 5}, 2}, {{9, 9}, 8}};
    snapshot.trayType[0] = 1;
    snapshot.trayKind[0] = 6;
    snapshot.trayType[2] = 3;
    snapshot.trayKind[2] = 1;
    storeSnapshot(snapshot);
    GameThemeLayer* list = openList();
    tickSeconds(0.5f);  // the resumed pieces have faded in

    // In use already: nothing to press, and a finger on it changes nothing.
    audio->clearStartedEffects();
    eng::ui::Button* inUse = button(rowOf(list, 1), "Button_Use");
    ASSERT_FALSE(inUse->isEnabled());
    // A raw touch at the centre of the disabled button, to show that the touch itself does
    // nothing.
    tapWindow(SceneQuery::centreOf(inUse));
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(GameConfig::getInstance()->getCurrentThemeType(), 1);

    tapRow(list, 3, "Button_Use");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sounds/theme_on.mp3"}));
    EXPECT_EQ(GameConfig::getInstance()->getCurrentThemeType(), 3);
    // The choice is also written to the stored settings, with 0 as the answer if nothing had been
    // saved.
    EXPECT_EQ(GameConfig::getInstance()->getGameUserDefaultIntForKey("Current_Theme", 0), 3);
    EXPECT_EQ(button(rowOf(list, 3), "Button_Use")->getNormalFile(), "asset/ui_gx_2.png");
    EXPECT_EQ(button(rowOf(list, 1), "Button_Use")->getNormalFile(), "asset/ui_gx_1.png");
    EXPECT_FALSE(button(rowOf(list, 3), "Button_Use")->isEnabled());
    EXPECT_TRUE(button(rowOf(list, 1), "Button_Use")->isEnabled()) << "the theme left can be chosen again";

    // Collects everything on the board that wears a theme: the placed cubes first, then the cubes
    // and shades of each tray group. One place forgotten by the re-skinning would fail the loop
    // below.
    std::vector<Cube*> cubes;
    for (const auto& column : layer->getBoard()) {
        for (Cube* cube : column) {
            if (cube) cubes.push_back(cube);
        }
    }
    // Checked before the tray is added, so the number stands for the three cubes of the snapshot
    // alone.
    ASSERT_EQ(cubes.size(), 3u);
    std::size_t shades = 0;
    for (CubeGroup* group : layer->getGroups()) {
        if (!group) continue;
        for (const auto& cube : group->getCubes()) cubes.push_back(cube.get());
        for (const auto& shade : group->getShades()) cubes.push_back(shade.get());
        shades += group->getShades().size();
    }
    // Without shades the loop below would pass without having looked at any.
    EXPECT_GT(shades, 0u);
    for (Cube* cube : cubes) {
        EXPECT_EQ(cube->getTheme(), 3);
        // A cube consists of two pictures chosen by its index: index 4 needs block/candy_4_0.png
        // for itself and block/candy_4.png for its overlay.
        const std::string kind = std::to_string(cube->getIndex());
        EXPECT_NE(cube->getTexture()->getPath().find("block/candy_" + kind + "_0.png"), std::string::npos);
        ASSERT_NE(cube->getOverlay(), nullptr);
        EXPECT_NE(cube->getOverlay()->getTexture()->getPath().find("block/candy_" + kind + ".png"), std::string::npos);
    }
    for (eng::Armature* anim : layer->getBombAnims()) {
        EXPECT_EQ(anim->getArmatureName(), "candy");
        EXPECT_NE(anim->getArmatureData(), nullptr) << "the candy set was loaded before the pool showed it";
    }
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(ThemeTest, WithoutABoardOnlyTheStoredThemeChangesAndTheNextBoardUsesIt)
{
    GameConfig::getInstance()->buyTheme(4);
    // A bare scene without a board, so choosing a theme finds nothing to re-skin and must cope
    // with that.
    eng::Director::getInstance().runWithScene(eng::Scene::create());
    GameThemeLayer* list = GameThemeLayer::create();
    eng::Director::getInstance().getRunningScene()->addChild(list);
    tickSeconds(1.0f);
    tapRow(list, 4, "Button_Use");
    EXPECT_EQ(GameConfig::getInstance()->getCurrentThemeType(), 4);
    eng::RefPtr<GameThemeLayer> held(list);
    ASSERT_TRUE(tap("Button_Close"));
    // No time is ticked between the tap and this check, unlike with the stores, which slide out
    // first. The held reference keeps the list readable after its removal.
    EXPECT_EQ(list->getParent(), nullptr) << "the close button removes the list at once";
    held.reset();
    tickFrames(1);
    EXPECT_EQ(GameThemeLayer::getInstance(), nullptr) << "a list destroyed clears the instance";

    // Theme 4 was chosen while no board existed, so this new board has to load the animation set
    // of that theme by itself.
    eng::Director::getInstance().replaceScene(GameLayer::createScene());
    tickFrames(2);
    layer = GameLayer::getInstance();
    ASSERT_NE(layer, nullptr);
    for (eng::Armature* anim : layer->getBombAnims()) EXPECT_NE(anim->getArmatureData(), nullptr);
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(ThemeTest, RowsSlideInOneAfterAnother)
{
    enterBoard();
    GameThemeLayer* list = GameThemeLayer::create();
    layer->addChild(list, 999);
    eng::ui::ListView* view = list->getThemeList();
    ASSERT_NE(view, nullptr);
    std::vector<eng::ui::Widget*> rows = view->getItems();
    ASSERT_EQ(rows.size(), 5u);
    // Rows of 445 centred in the list's 446: laid out with their corner at x 0.5.
    const float laidOut = 0.5f;
    EXPECT_FLOAT_EQ(rows[0]->getPositionX(), laidOut - 445) << "the first row starts its slide at once";
    // All rows start invisible. Those still waiting for their turn already sit at their final
    // place and would otherwise be seen there before sliding in.
    for (eng::ui::Widget* row : rows) EXPECT_EQ(row->getOpacity(), 0);

    // The fifth row waits 0.4 s, then slides and fades in over 0.5 s.
    struct Moment {
        float seconds;
        bool waiting;
        bool done;
    };
    int frames = 0;
    // The moments lie around the limits of the fifth row: 0.38 s is just before its start at 0.4
    // s, 0.45 s and 0.87 s fall within the slide, and 0.95 s is just after its end at 0.9 s.
    for (const Moment& m : {Moment{0.38f, true, false}, Moment{0.45f, false, false}, Moment{0.87f, false, false},
                            Moment{0.95f, false, true}}) {
        SCOPED_TRACE(m.seconds);
        // Rounded to whole frames at 60 per second and counted from the start, so only the
        // difference is ticked each time: the targets 23, 27, 52 and 57 mean steps of 23, 4, 25
        // and 5 frames.
        const int target = static_cast<int>(m.seconds * 60 + 0.5f);
        tickFrames(target - frames);
        frames = target;
        const float x = rows[4]->getPositionX();
        const int opacity = rows[4]->getOpacity();
        if (m.waiting) {
            EXPECT_FLOAT_EQ(x, laidOut);
            EXPECT_EQ(opacity, 0);
        } else if (m.done) {
            EXPECT_FLOAT_EQ(x, laidOut);
            EXPECT_EQ(opacity, 255);
        } else {
            // Only a difference is asked for and not a smaller x, because near the end the row may
            // be to the right of its place.
            EXPECT_NE(x, laidOut) << "on its way in from the left (overshooting a little at the end)";
            EXPECT_GT(opacity, 0);
            EXPECT_LT(opacity, 255);
        }
    }
    EXPECT_FLOAT_EQ(rows[0]->getPositionX(), laidOut);
    // Every label and picture of a row fades with it.
    eng::Node* price = rows[4]->findDescendantByName("BF_Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getOpacity(), 255);
}

} // namespace

namespace {

class BackKeyTest : public testing_support::EconomyFixture {};

// The back key over the economy's screens goes to the top-most of them and never opens the
// pause dialog over one.
TEST_F(BackKeyTest, TheBackKeyClosesTheTopMostScreenAndOpensNothingOverIt)
{
    // Each case opens its screens on a fresh board. The flag tells whether the theme list must
    // still be there after one press of the back key.
    struct Case {
        const char* name;
        std::function<void(GameLayer*)> open;
        bool listStays;
    };
    const std::vector<Case> cases = {
        {"the coin store", [](GameLayer* board) { board->showPropStore(PROP_COIN); }, false},
        {"a prop store", [](GameLayer* board) { board->showPropStore(PROP_SWITCH); }, false},
        {"the theme list", [](GameLayer* board) { board->addChild(GameThemeLayer::create(), 999); }, false},
        {"the coin store over the theme list",
         [](GameLayer* board) {
             // The list has to be added first, as the coin store is then opened by the list
             // through its instance and lies on top of it.
             board->addChild(GameThemeLayer::create(), 999);
             GameThemeLayer::getInstance()->buyCoin();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterBoard();
        c.open(layer);
        // Lets the screens finish coming in before the key is sent. The same wait after it covers
        // a store's slide out.
        tickSeconds(1.0f);
        eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::KEY_BACK, true);
        tickSeconds(1.0f);
        EXPECT_EQ(layer->getChildByTag(108), nullptr) << "no pause dialog";
        EXPECT_EQ(GameShopLayer::getInstance(), nullptr) << "the store closed";
        // One press closes one screen: with the coin store over the list only the store goes,
        // while a list on its own is closed.
        EXPECT_EQ(GameThemeLayer::getInstance() != nullptr, c.listStays);
        eng::Director::getInstance().shutdown();
        // The board went with the director, so the pointer must not be carried into the next case.
        layer = nullptr;
    }
}

} // namespace
