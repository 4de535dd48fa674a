/*
 * Drives the shape-choosing dialog through the real board: a saved tray piece is loaded, the
 * switch is armed, the piece is tapped, and the dialog is then found among the board layer's
 * children. From there the tests check where the candidates sit, which taps choose or dismiss, and
 * what the board keeps afterwards. Time moves by ticked frames, so frame counts decide whether the
 * dialog is still arriving, open or leaving. Tests that loop over cases rebuild the fixture at the
 * end of each pass, so that armed switch, stored count and recorded sounds do not leak into the
 * next one.
 */
#include "data/GameConfig.hpp"
#include "dialogs/GameTypeSelectDialog.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "pieces/CubeGroup.hpp"
#include "support/BoardFixture.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

// The dialog as the board opens it: the switch armed, a tray piece touched.
class GameTypeSelectDialogTest : public testing_support::BoardFixture {
protected:
    // Opens the dialog for a piece of `type` and `kind` in tray slot 0 and lets it slide in.
    GameTypeSelectDialog* openFor(int type, int kind)
    {
        GameConfig::getInstance()->addPropNum(PROP_SWITCH, 5);
        Snapshot s;
        s.trayType[0] = type;
        s.trayKind[0] = kind;
        storeSnapshot(s);
        enterBoard();
        waitUntilReady();
        // Sounds from entering the board are dropped here, so later counts cover just the arming,
        // the piece tap and the dialog.
        audio->clearStartedEffects();
        tapButton(layer->getSwitchButton());
        tapWindow(worldOf(layer->getGroups()[0]->getStartPos()));
        // Long enough for the slide to end; taps made before that are ignored, so a caller may tap
        // as soon as this returns.
        tickFrames(40);
        return selectDialog();
    }
    GameTypeSelectDialog* selectDialog() const
    {
        // Found by type, because the board adds the dialog itself. A null result is how the tests
        // see that it has been removed.
        for (Node* child : layer->getChildren()) {
            if (auto* dialog = dynamic_cast<GameTypeSelectDialog*>(child)) return dialog;
        }
        return nullptr;
    }
    // A point of the background's own space in window points.
    static Vec2 onBackground(GameTypeSelectDialog* dialog, const Vec2& at)
    {
        return dialog->getBackground()->convertToWorldSpace(at);
    }
};

// The two lists run in parallel: entry j of each describes slot j.
struct SlotCase {
    int type;
    std::vector<int> candidates;  // in display order
    std::vector<float> offsets;   // slot centres from the background's middle
};

TEST_F(GameTypeSelectDialogTest, TheOtherShapesOfTheFamilyInConfigurationOrderEachInItsSlot)
{
    // One candidate gets the full 440 points; three get 146.67 each, which puts their centres at
    // -146.67, 0 and +146.67 from the middle.
    const float third = 440.0f / 3.0f;
    const std::vector<SlotCase> cases = {
        {2, {3}, {0}},
        {11, {10}, {0}},
        {13, {12, 14, 15}, {-third, 0, third}},
        {19, {16, 17, 18}, {-third, 0, third}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.type);
        GameTypeSelectDialog* dialog = openFor(c.type, 7);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(count("sounds/selecttype.mp3"), 1);
        EXPECT_EQ(count("sounds/pauseUIon.mp3"), 1) << "it slides in";
        Sprite* background = dialog->getBackground();
        const float middle = background->getContentSize().width / 2;
        const float width = 440.0f / static_cast<float>(c.candidates.size());
        // Stops the test on a wrong count, since the loop below indexes the dialog's list by the
        // expected one.
        ASSERT_EQ(dialog->getCandidates().size(), c.candidates.size());
        for (std::size_t j = 0; j < c.candidates.size(); ++j) {
            CubeGroup* candidate = dialog->getCandidates()[j];
            EXPECT_EQ(candidate->getType(), c.candidates[j]);
            EXPECT_EQ(candidate->getKind(), 7) << "drawn in the touched piece's kind";
            // Slots are tagged from 200 in display order, so the third of three is 202.
            Node* slot = background->getChildByTag(200 + static_cast<int>(j));
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(candidate->getParent(), slot);
            EXPECT_NEAR(slot->getPositionX(), middle + c.offsets[j], 1e-3);
            EXPECT_FLOAT_EQ(slot->getPositionY(), 90);
            EXPECT_NEAR(slot->getContentSize().width, width, 1e-3);
            EXPECT_FLOAT_EQ(slot->getContentSize().height, 150);
            EXPECT_EQ(slot->getOpacity(), 0);
            // The piece is centred in its slot: x is 220 in a 440 wide slot or 73.33 in a third,
            // and y is half of 150.
            EXPECT_NEAR(candidate->getPositionX(), width / 2, 1e-3);
            EXPECT_FLOAT_EQ(candidate->getPositionY(), 75);
        }
        // The framework runs SetUp before the body and TearDown after it, so each pass closes the
        // current fixture and leaves a new one open for the next pass or for the final TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(GameTypeSelectDialogTest, ASlotsBorderCountsAsInsideAndAHairBeyondItDismisses)
{
    struct Case {
        const char* where;
        float dx, dy;  // from the single slot's centre (440 x 150)
        bool chooses;
    };
    // Half of 440 x 150 is 220 x 75, so those offsets lie exactly on the border and must still
    // choose, while 221 or 76 is one point outside.
    const std::vector<Case> cases = {
        {"centre", 0, 0, true},
        {"bottom left corner", -220, -75, true},
        {"top right corner", 220, 75, true},
        {"left edge", -220, 10, true},
        {"left of the left edge", -221, 10, false},
        {"above the top edge", 0, 76, false},
        {"below the bottom edge", 0, -76, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GameTypeSelectDialog* dialog = openFor(8, 2);
        ASSERT_NE(dialog, nullptr);
        Node* slot = dialog->getBackground()->getChildByTag(200);
        ASSERT_NE(slot, nullptr);
        // A slot's position is in the background's space, so the offset is added there before the
        // sum is converted to window points.
        tapWindow(onBackground(dialog, slot->getPosition() + Vec2(c.dx, c.dy)));
        tickFrames(31);
        CubeGroup* piece = layer->getGroups()[0];
        EXPECT_EQ(selectDialog(), nullptr);
        EXPECT_EQ(piece->getType(), c.chooses ? 9 : 8);
        // A choice uses up the armed switch; a dismissal leaves it armed for another piece.
        EXPECT_EQ(layer->getArmedProp(), c.chooses ? ArmedProp::NONE : ArmedProp::SWITCH);
        EXPECT_EQ(count("sounds/pauseUIoff.mp3"), c.chooses ? 0 : 1) << "only a dismissal slides out";
        TearDown();
        SetUp();
    }
}

TEST_F(GameTypeSelectDialogTest, TheBoardHearsOfADismissalOnlyWhenTheSlideOutHasEnded)
{
    struct Case {
        const char* name;
        std::function<void()> dismiss;
    };
    const std::vector<Case> cases = {
        {"a tap outside", [] { tapWindow(Vec2(3, 3)); }},
        {"the back key, as Android players expect of a dialog",
         [] {
             Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::KEY_BACK, true);
             tickFrames(1);
             Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::KEY_BACK, false);
             tickFrames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTypeSelectDialog* dialog = openFor(12, 3);
        ASSERT_NE(dialog, nullptr);
        // Taken before the dismissal, because the candidate moves away with the dialog.
        const Vec2 candidate = dialog->getCandidates()[1]->convertToWorldSpace(Vec2::ZERO);
        c.dismiss();
        tapWindow(candidate);  // ignored: the dialog is already leaving
        // The count starts at 4: two frames for the dismissal, as the back key case ticks them,
        // and two for the ignored tap. The piece must stay selected through frame 27 and be
        // released by frame 32.
        for (int frame = 4; frame < 28; ++frame) {
            ASSERT_NE(layer->getSelectedGroup(), nullptr) << "frame " << frame;
            tickFrames(1);
        }
        tickFrames(4);
        EXPECT_EQ(selectDialog(), nullptr);
        EXPECT_EQ(layer->getSelectedGroup(), nullptr);
        EXPECT_EQ(layer->getGroups()[0]->getType(), 12);
        EXPECT_EQ(layer->getArmedProp(), ArmedProp::SWITCH) << "the switch stays armed";
        EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_SWITCH), 5);
        TearDown();
        SetUp();
    }
}

// A double tap on the piece: the second tap lands while the dialog slides in, and neither
// dismisses it nor picks the candidate passing under the finger.
TEST_F(GameTypeSelectDialogTest, TapsWhileTheDialogSlidesInAreIgnored)
{
    // The steps are written out because openFor would wait until the slide is over, and this test
    // needs the dialog while it is still moving.
    GameConfig::getInstance()->addPropNum(PROP_SWITCH, 5);
    Snapshot s;
    s.trayType[0] = 12;
    s.trayKind[0] = 3;
    storeSnapshot(s);
    enterBoard();
    waitUntilReady();
    tapButton(layer->getSwitchButton());
    const Vec2 piece = worldOf(layer->getGroups()[0]->getStartPos());
    tapWindow(piece);
    GameTypeSelectDialog* dialog = selectDialog();
    ASSERT_NE(dialog, nullptr);
    tapWindow(piece);
    tickFrames(2);
    // The position is read at this moment, so the tap lands on the candidate where it is in
    // mid-slide.
    tapWindow(dialog->getCandidates()[0]->convertToWorldSpace(Vec2::ZERO));
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_EQ(selectDialog(), dialog);
    EXPECT_EQ(layer->getGroups()[0]->getType(), 12);

    tickFrames(40);
    tapWindow(piece);  // once it has arrived, a tap outside dismisses it
    EXPECT_TRUE(dialog->isClosing());
}

TEST_F(GameTypeSelectDialogTest, AFamilyOfOneShowsTheBackgroundWithoutSlots)
{
    // The board never opens it for such a piece; the dialog on its own stays harmless.
    enterBoard();
    // Type 1 has no other shape to offer, so the dialog must build its background and leave the
    // candidate list empty.
    GameTypeSelectDialog* dialog = GameTypeSelectDialog::create(1, 4);
    ASSERT_NE(dialog, nullptr);
    layer->addChild(dialog, 999);
    EXPECT_NE(dialog->getBackground(), nullptr);
    EXPECT_TRUE(dialog->getCandidates().empty());
    EXPECT_EQ(dialog->getBackground()->getChildByTag(200), nullptr);
}

} // namespace
