/*
 * Drives a resumed board through simulated taps, drags and frames, and checks what the refresh,
 * bomb and switch props do to the cubes, the tray, the stock and the score. Each test stores a
 * snapshot and a stock of props, enters the board, and then acts through the same buttons, cells
 * and tray slots as a player. Time moves on with tickFrames, at 60 frames to the second, so the
 * frame counts between the steps are part of what is tested. The stock lives in the GameConfig
 * singleton and the rest in the board layer, so tests that loop over cases rebuild the fixture
 * after each one.
 */
#include "data/GameConfig.hpp"
#include "data/GameData.hpp"
#include "dialogs/GameTypeSelectDialog.hpp"
#include "dialogs/TipBaseLayer.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameEffect.hpp"
#include "support/BoardFixture.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace eng;
using testing_support::tickFrames;
using Phase = EventDispatcher::TouchPhase;
using testing_support::BoardFixture;

namespace {

// Adds to the board fixture a stock of props, taps by cell or tray slot, and readers for badges,
// highlights and dialogs. The helpers look everything up through the current layer, so they stay
// valid after a rebuild, while pointers a test took from an earlier board do not.
class PropTest : public testing_support::BoardFixture {
protected:
    // Enters a resumed board with these counts of refresh, bomb and switch.
    void enterWith(Snapshot snapshot, int refreshes, int bombs, int switches)
    {
        // addPropNum adds to the stock instead of setting it, so the arguments are the resulting
        // counts only when the profile starts at zero. That is why a loop has to rebuild the
        // fixture before it enters again.
        GameConfig* config = GameConfig::getInstance();
        config->addPropNum(PROP_REFRESH, refreshes);
        config->addPropNum(PROP_BOMB, bombs);
        config->addPropNum(PROP_SWITCH, switches);
        // The board resumes from the stored snapshot, so this has to come before enterBoard.
        storeSnapshot(snapshot);
        enterBoard();
        waitUntilReady();
        // Forgets the sounds of entering, so that the counts in the tests start at zero with their
        // first tap.
        audio->clearStartedEffects();
    }
    static Snapshot tray(int t0, int t1, int t2)
    {
        Snapshot s;
        int types[3] = {t0, t1, t2};
        for (int i = 0; i < 3; ++i) {
            s.trayType[i] = types[i];
            // Type 0 leaves the slot empty, and any other type gets kind 4: tray(11, 10, 0) gives
            // two pieces of kind 4 and no third. Tests can therefore look for kind 4 on the board
            // to see whether a tray piece landed.
            s.trayKind[i] = types[i] ? 4 : 0;
        }
        return s;
    }
    // The offset moves the tap from the point getCellPosition returns to a point inside the cell.
    void tapCell(int x, int y) { tapWindow(worldOf(layer->getCellPosition(x, y) + Vec2(25, 25))); }
    // The slot must hold a piece, because the group is dereferenced unchecked; the tap goes to the
    // piece's resting place.
    void tapSlot(int slot) { tapWindow(worldOf(layer->getGroups()[static_cast<std::size_t>(slot)]->getStartPos())); }
    static std::string badge(ui::Button* button)
    {
        // If the label is missing or of another type, the cast gives null and the fallback text
        // makes the comparison fail with a readable message.
        auto* label = dynamic_cast<LabelBMFont*>(button->getChildByName("bg")->getChildByName("BF_Num"));
        return label ? label->getString() : "(no label)";
    }
    // The highlight is a GameEffect child under tag 108; the pointer turns into true when there is
    // one.
    static bool highlighted(ui::Button* button) { return dynamic_cast<GameEffect*>(button->getChildByTag(108)); }
    template <typename T>
    T* dialog() const
    {
        // Looks at direct children of the layer and returns the first match, so nullptr also
        // serves as proof that a dialog has gone.
        for (Node* child : layer->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    int cubesOfKind(int kind) const
    {
        int n = 0;
        for (const auto& column : layer->getBoard()) {
            // Empty cells are null and add 0; a cube of the wanted kind adds 1.
            for (const Cube* cube : column) n += cube && cube->getIndex() == kind;
        }
        return n;
    }
    static int propNum(PropType prop) { return GameConfig::getInstance()->getPropNum(prop); }
    // Bombs kind 5 on the board of twelveOfKind5 and lets the chain clear three of its cubes.
    void bombKind5UntilNineAreLeft()
    {
        enterWith(twelveOfKind5(), 0, 1, 0);
        tapButton(layer->getBombButton());
        tapCell(0, 0);
        while (layer->getArmedProp() != ArmedProp::NONE) tickFrames(1);
        // The prop is disarmed as the first cube goes, which leaves 11. At one cube per 12 frames,
        // 24 frames take two more, which leaves 9 with the chain still running.
        tickFrames(24);
    }
    // Twelve kind-5 cubes, no full line, and cubes of other kinds between them.
    static Snapshot twelveOfKind5()
    {
        Snapshot s = tray(1, 1, 0);
        // Fills x 0 to 5 of rows 0 and 3: i = 7 gives (1, 3). Both (0, 0) and (3, 3) are therefore
        // kind 5, and those are the cells the tests tap to set off the bomb.
        for (int i = 0; i < 12; ++i) s.cubes[{i % 6, i / 6 * 3}] = 5;
        // Six cubes of kind 2, and one of kind 3 below, let a test see that the bomb spares other
        // kinds.
        for (int x = 0; x < 6; ++x) s.cubes[{x, 1}] = 2;
        s.cubes[{8, 8}] = 3;
        return s;
    }
};

TEST_F(PropTest, TheBadgesShowTheCountsUpTo99AndThen99Plus)
{
    enterWith(tray(1, 0, 0), 0, 0, 0);
    struct Case {
        int count;
        const char* shown;
    };
    // 99 and 100 are the two sides of the limit. Because addPropNum takes a difference, the
    // amounts added from case to case are 0, 7, 92, 1 and 150.
    for (const Case& c : {Case{0, "0"}, Case{7, "7"}, Case{99, "99"}, Case{100, "99+"}, Case{250, "99+"}}) {
        SCOPED_TRACE(c.count);
        GameConfig* config = GameConfig::getInstance();
        // Changed as a store or a reward would: through the profile, with nothing on the board
        // asking.
        for (PropType prop : {PROP_REFRESH, PROP_BOMB, PROP_SWITCH}) config->addPropNum(prop, c.count - propNum(prop));
        EXPECT_EQ(badge(layer->getRefreshButton()), c.shown);
        EXPECT_EQ(badge(layer->getBombButton()), c.shown);
        EXPECT_EQ(badge(layer->getSwitchButton()), c.shown);
        // A long count is shrunk into the badge, never wider than it.
        auto* label = layer->getBombButton()->getChildByName("bg")->getChildByName("BF_Num");
        EXPECT_LE(label->getContentSize().width * label->getScaleX(),
                  layer->getBombButton()->getChildByName("bg")->getContentSize().width);
    }
}

TEST_F(PropTest, ANewBoardShowsTheStoredCounts)
{
    // Here the stock is there before the board is, so the badges have to be right from the start,
    // without a change to prompt them.
    enterWith(tray(1, 0, 0), 3, 7, 250);
    EXPECT_EQ(badge(layer->getRefreshButton()), "3");
    EXPECT_EQ(badge(layer->getBombButton()), "7");
    EXPECT_EQ(badge(layer->getSwitchButton()), "99+");
}

TEST_F(PropTest, ARefreshDealsANewTrayWithoutTheOldShadesAndTakesOne)
{
    enterWith(tray(11, 10, 0), 2, 0, 0);
    // The references keep the old shades alive after their groups are replaced, so that their
    // parent can still be read at the end.
    std::vector<RefPtr<Cube>> oldShades;
    for (CubeGroup* group : layer->getGroups()) {
        // An empty slot is a null group, as slot 2 is here before the refresh.
        if (group) oldShades.insert(oldShades.end(), group->getShades().begin(), group->getShades().end());
    }
    tapButton(layer->getRefreshButton());
    EXPECT_EQ(propNum(PROP_REFRESH), 1);
    EXPECT_EQ(badge(layer->getRefreshButton()), "1");
    EXPECT_EQ(count("sounds/refresh.mp3"), 1);
    EXPECT_EQ(count("sounds/blockboin.mp3"), 0) << "the refresh has its own sound";
    for (CubeGroup* group : layer->getGroups()) {
        ASSERT_NE(group, nullptr) << "three new pieces";
        EXPECT_FALSE(group->isReady()) << "fading in";
    }
    for (const auto& shade : oldShades) EXPECT_EQ(shade->getParent(), nullptr);
}

TEST_F(PropTest, ARefreshWhileAnotherFingerHoldsAPieceLeavesNothingSelected)
{
    enterWith(tray(10, 0, 0), 1, 0, 0);
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    // Finger 1 stays down while the button is tapped, so the refresh has to drop a selection that
    // a touch still in progress refers to.
    events.dispatchTouch(Phase::Began, 1, worldOf(layer->getGroups()[0]->getStartPos()));
    tickFrames(7);
    ASSERT_NE(layer->getSelectedGroup(), nullptr);
    tapButton(layer->getRefreshButton());
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);
    // The first finger goes on and lets go over the board: the old piece is gone.
    events.dispatchTouch(Phase::Moved, 1, worldOf(layer->getCellPosition(4, 4)));
    events.dispatchTouch(Phase::Ended, 1, worldOf(layer->getCellPosition(4, 4)));
    tickFrames(10);
    // The held piece was of kind 4 and the board started empty, so a single cube of that kind
    // would mean the old piece had landed.
    EXPECT_EQ(cubesOfKind(4), 0);
    EXPECT_EQ(layer->getScore(), 0);
}

TEST_F(PropTest, TheBombArmedSkipsEmptyCellsAndClearsItsKindOneCubeEveryFifthOfASecond)
{
    enterWith(twelveOfKind5(), 0, 1, 0);
    // The score is compared with this starting value, so the 12 points checked at the end come
    // from the chain alone.
    const int score = layer->getScore();
    tapButton(layer->getBombButton());
    EXPECT_EQ(layer->getArmedProp(), ArmedProp::BOMB);
    EXPECT_TRUE(highlighted(layer->getBombButton()));
    EXPECT_EQ(propNum(PROP_BOMB), 1) << "taken only when it goes off";

    tapCell(9, 9);  // empty
    EXPECT_EQ(count("sounds/bomb_big.mp3"), 0);
    EXPECT_EQ(dialog<TipBaseLayer>(), nullptr);
    EXPECT_EQ(layer->getArmedProp(), ArmedProp::BOMB);

    tapCell(3, 3);  // a kind-5 cube
    EXPECT_EQ(count("sounds/bomb_big.mp3"), 1);
    TipBaseLayer* mask = dialog<TipBaseLayer>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getLocalZOrder(), 999);
    EXPECT_EQ(cubesOfKind(5), 12) << "nothing clears before the explosion ends";

    // Caps the wait at 120 frames, or two seconds, so that a bomb that does not go off fails the
    // checks below instead of hanging the test.
    int frames = 0;
    while (layer->getArmedProp() != ArmedProp::NONE && frames++ < 120) tickFrames(1);
    EXPECT_EQ(cubesOfKind(5), 11) << "the first cube goes with the end of the explosion";
    EXPECT_EQ(propNum(PROP_BOMB), 0);
    EXPECT_EQ(badge(layer->getBombButton()), "0");
    EXPECT_FALSE(highlighted(layer->getBombButton()));
    // Eleven cubes are left and one goes per 12 frames, a fifth of a second, so the last one goes
    // 132 frames after the first.
    for (int left = 10; left >= 0; --left) {
        tickFrames(12);
        EXPECT_EQ(cubesOfKind(5), left);
    }
    EXPECT_EQ(layer->getScore(), score + 12);
    EXPECT_EQ(count("sounds/bomb_clear.mp3"), 12);
    EXPECT_EQ(cubesOfKind(2), 6);
    EXPECT_EQ(cubesOfKind(3), 1);
    EXPECT_EQ(dialog<TipBaseLayer>(), nullptr) << "the mask has faded away";
}

TEST_F(PropTest, AnArmedPropSaysWhatItWaitsFor)
{
    // Two bombs and two switches are enough for all the steps, since arming takes nothing from the
    // stock; the one refresh is spent on the way.
    enterWith(twelveOfKind5(), 1, 2, 2);
    // The three fallback results tell a hidden hint from a visible one that has lost its label.
    auto hint = [this]() -> std::string {
        Node* line = layer->getChildByName("PropHint");
        if (!line || !line->isVisible()) return "(hidden)";
        auto* text = dynamic_cast<LabelBMFont*>(line->getChildByName("BF_Hint"));
        return text ? text->getString() : "(no text)";
    };
    const std::string bomb = "Tap a block to clear its colour", swap = "Tap a piece to change its shape";
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string shown;
    };
    // The steps run in this order on one board, and each starts from the prop state the one before
    // it left. Moving or removing a step changes what the later ones test: a second tap on the
    // switch disarms it only because the step before armed it.
    const Step steps[] = {
        {"nothing armed", [] {}, "(hidden)"},
        {"the bomb armed", [this] { tapButton(layer->getBombButton()); }, bomb},
        {"an empty cell tapped: still armed", [this] { tapCell(9, 9); }, bomb},
        {"the switch armed instead", [this] { tapButton(layer->getSwitchButton()); }, swap},
        {"the switch tapped again: disarmed", [this] { tapButton(layer->getSwitchButton()); }, "(hidden)"},
        {"the bomb armed again", [this] { tapButton(layer->getBombButton()); }, bomb},
        {"the refresh: disarmed", [this] { tapButton(layer->getRefreshButton()); }, "(hidden)"},
        {"the bomb goes off", [this] {
             // The refresh has disarmed the bomb, so this tap arms it again instead of putting it
             // away.
             tapButton(layer->getBombButton());
             tapCell(3, 3);
             for (int i = 0; i < 120 && layer->getArmedProp() != ArmedProp::NONE; ++i) tickFrames(1);
         }, "(hidden)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        tickFrames(1);
        EXPECT_EQ(hint(), step.shown);
    }
    // It stands clear of the prop buttons and of the tray.
    Node* line = layer->getChildByName("PropHint");
    ASSERT_NE(line, nullptr);
    Rect bar = line->getChildByName("Sprite_Bg")->getBoundingBox();
    // The bounding box is relative to the hint line that holds the bar. Adding the line's position
    // brings it into the coordinates of the buttons' boxes.
    bar.origin = bar.origin + line->getPosition();
    for (ui::Button* button : {layer->getRefreshButton(), layer->getBombButton(), layer->getSwitchButton()}) {
        EXPECT_FALSE(bar.intersectsRect(button->getBoundingBox()));
    }
}

TEST_F(PropTest, ATouchOnATrayPieceWhileTheBombIsArmedPutsTheBombAwayAndDragsThePiece)
{
    enterWith(twelveOfKind5(), 0, 1, 0);
    tapButton(layer->getBombButton());
    ASSERT_EQ(layer->getArmedProp(), ArmedProp::BOMB);
    CubeGroup* piece = layer->getGroups()[0];
    // The finger goes down and stays down, so the checks that follow show that the touch itself,
    // not its release, puts the bomb away and lifts the piece.
    touch(Phase::Began, piece->getStartPos());
    EXPECT_EQ(layer->getArmedProp(), ArmedProp::NONE);
    EXPECT_FALSE(highlighted(layer->getBombButton()));
    EXPECT_EQ(layer->getSelectedGroup(), piece);
    EXPECT_EQ(count("sounds/tapblock.mp3"), 1);
    EXPECT_EQ(count("sounds/bomb_big.mp3"), 0);
    // Let go over its own slot, the piece is not placed and can be picked up again for the real
    // drop.
    touch(Phase::Ended, piece->getStartPos());
    tickFrames(10);
    // Dragged onto a free cell, it lands; the bomb is still in stock.
    dropPiece(0, 9, 9);
    tickFrames(10);
    EXPECT_NE(layer->getBoard()[9][9], nullptr);
    EXPECT_EQ(propNum(PROP_BOMB), 1);
}

TEST_F(PropTest, TheBombChainLeavesACellThatADropRefilledAfterALineClear)
{
    // Kind 5 at (9, 0), last in the chain's order; row 0 lacks only (8, 0).
    Snapshot s = rowsExcept({0}, {8}, 2);
    // Replaces the filler of kind 2 in this cell, so it counts both for row 0 and for the chain.
    // With the eight cubes of row 5 the chain has nine cubes.
    s.cubes[{9, 0}] = 5;
    for (int x = 0; x < 8; ++x) s.cubes[{x, 5}] = 5;
    // The two single cubes are of kinds 6 and 7, so the refill can be told from the bombed kind 5.
    // The third piece keeps the tray from running empty after both drops.
    s.trayType[0] = 1;
    s.trayKind[0] = 6;
    s.trayType[1] = 1;
    s.trayKind[1] = 7;
    s.trayType[2] = 10;
    s.trayKind[2] = 1;
    enterWith(s, 0, 1, 0);
    const int start = layer->getScore();
    tapButton(layer->getBombButton());
    tapCell(0, 5);
    while (layer->getArmedProp() != ArmedProp::NONE) tickFrames(1);
    // With nine cubes, the last is due 8 x 12 = 96 frames after the first. Both drops have to be
    // done before that, so longer waits here would let the chain reach (9, 0) too early.
    tickFrames(20);  // the mask fades away; play goes on during the chain

    dropPiece(0, 8, 0);  // completes row 0: (9, 0) is cleared by the line
    tickFrames(10);
    // The board is indexed by column first, then by row: [9][0] is the cell (9, 0).
    EXPECT_EQ(layer->getBoard()[9][0], nullptr);
    dropPiece(1, 9, 0);  // and filled again
    tickFrames(10);
    Cube* refill = layer->getBoard()[9][0];
    ASSERT_NE(refill, nullptr);
    // Kind 7 shows that this is the dropped cube and not the listed one.
    EXPECT_EQ(refill->getIndex(), 7);
    tickFrames(120);  // the chain reaches the listed cube of (9, 0)
    EXPECT_EQ(layer->getBoard()[9][0], refill);
    EXPECT_EQ(count("sounds/bomb_clear.mp3"), 9) << "the cleared cube still has its turn";
    // The cube the line took from (9, 0) still counts among the nine of the chain, besides its
    // part in the 10 points for the line.
    EXPECT_EQ(layer->getScore(), start + 9 + 2 + 10) << "nine bombed, two dropped, one line";
}

TEST_F(PropTest, ArmingAndDisarmingByTheButtons)
{
    struct Case {
        const char* name;
        std::vector<int> taps;  // 1 refresh, 2 bomb, 3 switch
        int bombs;              // in stock
        ArmedProp armed;        // afterwards
        bool bombLit, switchLit;
        int refreshesLeft;
    };
    const std::vector<Case> cases = {
        {"bomb, bomb: disarmed", {2, 2}, 3, ArmedProp::NONE, false, false, 5},
        {"switch, switch: disarmed", {3, 3}, 3, ArmedProp::NONE, false, false, 5},
        {"bomb, switch: the switch", {2, 3}, 3, ArmedProp::SWITCH, false, true, 5},
        {"switch, bomb: the bomb", {3, 2}, 3, ArmedProp::BOMB, true, false, 5},
        {"bomb, refresh: disarmed, refreshed", {2, 1}, 3, ArmedProp::NONE, false, false, 4},
        {"switch, no bomb left: disarmed", {3, 2}, 0, ArmedProp::NONE, false, false, 5},
        {"no bomb left: nothing armed", {2}, 0, ArmedProp::NONE, false, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterWith(tray(1, 0, 0), 5, c.bombs, 3);
        // The null at index 0 lets the numbers 1 to 3 in taps serve as indices directly.
        ui::Button* buttons[] = {nullptr, layer->getRefreshButton(), layer->getBombButton(), layer->getSwitchButton()};
        for (int t : c.taps) tapButton(buttons[t]);
        // Tapping a bomb button with no bomb in stock still puts an armed switch away, although it
        // arms nothing in its place.
        EXPECT_EQ(layer->getArmedProp(), c.armed);
        EXPECT_EQ(highlighted(layer->getBombButton()), c.bombLit);
        EXPECT_EQ(highlighted(layer->getSwitchButton()), c.switchLit);
        EXPECT_EQ(propNum(PROP_BOMB), c.bombs) << "arming takes nothing";
        EXPECT_EQ(propNum(PROP_SWITCH), 3);
        EXPECT_EQ(propNum(PROP_REFRESH), c.refreshesLeft);
        EXPECT_EQ(count("sounds/uibutton.mp3"), static_cast<int>(c.taps.size())) << "one click per tap";
        // The framework sets up and tears down once per test, not per case, so the loop does it by
        // hand to get a fresh profile and board. The SetUp after the last case gives the
        // framework's own TearDown something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(PropTest, ASwitchOfAFamilyOfOneDoesNothingAndStaysArmed)
{
    // The piece in slot 0 does have another shape, so tapping it afterwards shows that the switch
    // is not just armed but still works.
    enterWith(tray(2, 1, 0), 0, 0, 2);
    tapButton(layer->getSwitchButton());
    tapSlot(1);  // the single cube: its family has no other shape
    EXPECT_EQ(dialog<GameTypeSelectDialog>(), nullptr);
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);
    EXPECT_EQ(layer->getArmedProp(), ArmedProp::SWITCH);
    EXPECT_TRUE(highlighted(layer->getSwitchButton()));
    tapSlot(0);
    EXPECT_NE(dialog<GameTypeSelectDialog>(), nullptr) << "another piece still can be switched";
}

TEST_F(PropTest, ASwitchTurnsThePieceIntoTheChosenShapeOfItsKindAndSlot)
{
    // The piece to switch is the middle one, so that a result with the wrong slot index would
    // show.
    enterWith(tray(1, 2, 10), 0, 0, 2);
    CubeGroup* piece = layer->getGroups()[1];
    // Holds the old shades past their removal, so that it can be checked that they left the board.
    std::vector<RefPtr<Cube>> oldShades(piece->getShades().begin(), piece->getShades().end());
    tapButton(layer->getSwitchButton());
    tapSlot(1);
    // The piece is selected as the one the dialog is about, without being picked up for a drag.
    EXPECT_EQ(layer->getSelectedGroup(), piece);
    EXPECT_EQ(count("sounds/tapblock.mp3"), 0) << "the piece is not lifted";
    auto* select = dialog<GameTypeSelectDialog>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getLocalZOrder(), 999);
    // Type 2 has one other shape, type 3; the current shape is not offered.
    ASSERT_EQ(select->getCandidates().size(), 1u);
    // The candidate's place is read after the slide-in, since a position taken earlier would miss
    // it.
    tickFrames(40);  // slid in
    tapWindow(select->getCandidates()[0]->convertToWorldSpace(Vec2::ZERO));

    EXPECT_EQ(dialog<GameTypeSelectDialog>(), nullptr) << "gone at once";
    // The same group object is changed in place: it gets a new type, cubes and shades, and keeps
    // its kind, index and resting place.
    EXPECT_EQ(layer->getGroups()[1], piece);
    EXPECT_EQ(piece->getType(), 3);
    EXPECT_EQ(piece->getKind(), 4);
    EXPECT_EQ(piece->getIndex(), 1);
    EXPECT_EQ(piece->getPosition(), piece->getStartPos());
    EXPECT_FALSE(piece->isReady()) << "it fades in again";
    ASSERT_EQ(piece->getCubes().size(), 2u);
    // The second cube now lies one row above the first, where the flat piece had it one column to
    // the side.
    EXPECT_EQ(piece->getCubes()[1]->getDelta(), (VecInt{0, 1})) << "upright now";
    ASSERT_EQ(piece->getShades().size(), 2u);
    for (const auto& shade : piece->getShades()) {
        EXPECT_EQ(shade->getParent(), layer->getBoardNode());
        EXPECT_EQ(shade->getOpacity(), 110);
    }
    for (const auto& shade : oldShades) EXPECT_EQ(shade->getParent(), nullptr);
    EXPECT_EQ(count("sounds/selectturn.mp3"), 1);
    EXPECT_EQ(layer->getArmedProp(), ArmedProp::NONE);
    EXPECT_FALSE(highlighted(layer->getSwitchButton()));
    // The switch is paid for by choosing a shape; arming it and opening the dialog are free.
    EXPECT_EQ(propNum(PROP_SWITCH), 1);
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);

    // Its shade previews the new shape.
    waitUntilReady();
    touch(Phase::Began, piece->getStartPos());
    tickFrames(7);
    touch(Phase::Moved, layer->getCellPosition(4, 4));
    tickFrames(1);
    int shown = 0;
    for (const auto& shade : piece->getShades()) shown += shade->isVisible();
    // One visible shade per cube of the new shape; shades still laid out for the old one would not
    // match it.
    EXPECT_EQ(shown, 2);
}

TEST_F(PropTest, ADismissedSelectKeepsTheSwitchArmedAndTheNextTouchOpensItAgain)
{
    enterWith(tray(0, 6, 0), 0, 0, 1);
    tapButton(layer->getSwitchButton());
    tapSlot(1);
    auto* select = dialog<GameTypeSelectDialog>();
    ASSERT_NE(select, nullptr);
    tickFrames(40);
    // Taken while the dialog is at rest, because it moves once it is dismissed.
    const Vec2 candidate = select->getCandidates()[0]->convertToWorldSpace(Vec2::ZERO);
    tapWindow(Vec2(5, 5));  // outside the background
    EXPECT_EQ(layer->getSelectedGroup(), layer->getGroups()[1]) << "told only after the slide-out";
    tapWindow(candidate);  // too late: the dialog is leaving
    tickFrames(30);
    EXPECT_EQ(dialog<GameTypeSelectDialog>(), nullptr);
    // The selection is dropped when the dialog has gone, so that the next tap on the piece can
    // start over.
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);
    EXPECT_EQ(layer->getGroups()[1]->getType(), 6);
    EXPECT_EQ(layer->getArmedProp(), ArmedProp::SWITCH);
    EXPECT_TRUE(highlighted(layer->getSwitchButton()));
    EXPECT_EQ(propNum(PROP_SWITCH), 1);
    EXPECT_EQ(count("sounds/selectturn.mp3"), 0);

    tapSlot(1);
    EXPECT_NE(dialog<GameTypeSelectDialog>(), nullptr);
}

// Columns 2, 5 and 8 of kind 4 but for their top cell: no room for the 3 x 3 square and no
// full line.
BoardFixture::Snapshot noRoomForASquare()
{
    BoardFixture::Snapshot s;
    // The columns between the walls are at most two wide, and above the walls just the top row is
    // free, so a 3 x 3 square finds no place. The walls hold 27 cubes, which sets the length of a
    // chain that clears them.
    for (int x : {2, 5, 8}) {
        for (int y = 0; y < 9; ++y) s.cubes[{x, y}] = 4;
    }
    return s;
}

TEST_F(PropTest, ARestartDuringABombChainStopsIt)
{
    bombKind5UntilNineAreLeft();
    ASSERT_EQ(cubesOfKind(5), 9);
    layer->reStart();
    // Read after the restart, so that the clears from before it do not count against the new game.
    const int clears = count("sounds/bomb_clear.mp3");
    // Nine cubes would take 108 frames, so a chain that had survived the restart would have shown
    // itself by now.
    tickFrames(180);
    EXPECT_EQ(layer->getScore(), 0) << "nothing scores into the new game";
    EXPECT_EQ(count("sounds/bomb_clear.mp3"), clears);
    EXPECT_FALSE(layer->isBombChainRunning());
}

// The pause dialog's Menu (or the app leaving) saves the game while the bomb clears its kind:
// the bomb is paid already, so the game comes back as the chain leaves it, not with the cubes
// it had still to explode.
TEST_F(PropTest, AGameSavedDuringABombChainIsSavedAsTheChainLeavesIt)
{
    // Reads back the stored game, not the live board. The cells are copied into a vector because
    // the data is freed when the lambda returns.
    const auto saved = [] {
        std::unique_ptr<GameData> data = GameConfig::getInstance()->getGameData();
        std::vector<int> cells(data->cells, data->cells + 100);
        return std::make_pair(data->score, cells);
    };
    bombKind5UntilNineAreLeft();
    ASSERT_EQ(cubesOfKind(5), 9);
    layer->saveData();
    const auto midChain = saved();

    tickFrames(180);
    ASSERT_EQ(cubesOfKind(5), 0);
    layer->saveData();
    EXPECT_EQ(midChain, saved());
    // Three cubes were gone when the game was saved; the other nine points belong to cubes that
    // were still on the board.
    EXPECT_EQ(midChain.first, 12);
    EXPECT_EQ(propNum(PROP_BOMB), 0);
}

TEST_F(PropTest, ARestartLeavesNoPropArmedAndThePropInStock)
{
    for (const bool bomb : {true, false}) {
        SCOPED_TRACE(bomb ? "bomb armed" : "switch armed");
        // Both props are in stock whichever is armed, so the checks also cover the one that was
        // not touched.
        enterWith(tray(1, 0, 0), 0, 1, 1);
        tapButton(bomb ? layer->getBombButton() : layer->getSwitchButton());
        ASSERT_NE(layer->getArmedProp(), ArmedProp::NONE);
        layer->reStart();
        EXPECT_EQ(layer->getArmedProp(), ArmedProp::NONE);
        EXPECT_FALSE(highlighted(layer->getBombButton()));
        EXPECT_FALSE(highlighted(layer->getSwitchButton()));
        EXPECT_EQ(propNum(PROP_BOMB), 1);
        EXPECT_EQ(propNum(PROP_SWITCH), 1);
        // The new game's first touch on a piece picks it up.
        waitUntilReady();
        touch(Phase::Began, layer->getGroups()[0]->getStartPos());
        EXPECT_EQ(layer->getSelectedGroup(), layer->getGroups()[0]);
        // Ends the touch before the board it belongs to is torn down.
        touch(Phase::Cancelled, layer->getGroups()[0]->getStartPos());
        TearDown();
        SetUp();
    }
}

TEST_F(PropTest, ATrayThatAPropLeavesFittingNowhereEndsTheGame)
{
    struct Case {
        const char* name;
        Snapshot board;
        int refreshes, bombs, switches;
        // Called after enterWith. It reaches layer through this when it runs, so it acts on the
        // board of its own case, although the table is built before any board is entered.
        std::function<void()> use;
    };
    // Every case starts with a tray that fits (a resumed game is checked for its end at once).
    // Free cells on the diagonal only: nothing but a single cube fits.
    Snapshot diagonal = tray(1, 0, 0);
    // Each row and column keeps one free cell, so there is no full line on the board.
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (x != y) diagonal.cubes[{x, y}] = 3;
        }
    }
    // One flat pair of free cells, (0, 0) and (1, 0), and otherwise single free cells: the flat
    // two-cube piece fits, standing up it would not.
    Snapshot flatPair = tray(2, 0, 0);
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) flatPair.cubes[{x, y}] = 3;
    }
    // The free cell of row 1 is (9, 1) and not (1, 1), which would lie above (1, 0) and make room
    // for the upright pair. Each row and column has a free cell here too, so no line is full.
    for (auto cell : {std::pair{0, 0}, {1, 0}, {9, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}) {
        flatPair.cubes.erase(cell);
    }
    Snapshot square = noRoomForASquare();
    square.trayType[0] = 11;
    square.trayKind[0] = 1;
    square.trayType[1] = 1;
    square.trayKind[1] = 2;
    // Two cubes of a kind of their own give the bomb a short chain that leaves the walls standing,
    // so the square still has no room afterwards.
    square.cubes[{0, 0}] = square.cubes[{0, 1}] = 6;

    // Each case holds just the one prop it uses. Another that could still make room would leave
    // the board stuck and waiting for the player instead of ending the game.
    const std::vector<Case> cases = {
        {"a refresh", diagonal, 1, 0, 0,
         [this] {
             Random::seed(3);  // a deal without the single cube
             tapButton(layer->getRefreshButton());
             // Guards the choice of seed: if it came to deal a single cube, the game would rightly
             // go on, and this message tells why. A failed ASSERT returns from the lambda alone,
             // so the checks in the loop still run.
             for (CubeGroup* group : layer->getGroups()) ASSERT_NE(group->getType(), 1) << "the deal fits after all";
         }},
        {"a switch", flatPair, 0, 0, 1,
         [this] {
             tapButton(layer->getSwitchButton());
             tapSlot(0);
             tickFrames(40);
             auto* select = dialog<GameTypeSelectDialog>();
             ASSERT_NE(select, nullptr);
             tapWindow(select->getCandidates()[0]->convertToWorldSpace(Vec2::ZERO));
         }},
        {"a bomb chain", square, 0, 1, 0,
         [this] {
             dropPiece(1, 9, 9);  // the square alone is left, and its check is pending
             tapButton(layer->getBombButton());
             tapCell(0, 0);
             while (layer->getArmedProp() != ArmedProp::NONE) tickFrames(1);
             // The second and last cube goes 12 frames after the first, so the chain is over by
             // now.
             tickFrames(20);
             EXPECT_EQ(cubesOfKind(6), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        enterWith(c.board, c.refreshes, c.bombs, c.switches);
        c.use();
        // The check comes half a second, or 30 frames, after what asked for it.
        tickFrames(35);
        // Exactly one line: the bomb case has a check pending from the drop as well as the end of
        // its chain, and the two must not end the game twice.
        EXPECT_EQ(std::count(log.begin(), log.end(), "game over!"), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(PropTest, TheGameOverCheckWaitsForTheBombChainToFreeItsCells)
{
    // The square fits only once the kind-4 columns are gone; a drop during the chain asks for
    // the check, which must judge the board the chain leaves.
    Snapshot s = noRoomForASquare();
    s.trayType[0] = 11;
    s.trayKind[0] = 1;
    s.trayType[1] = 1;
    s.trayKind[1] = 2;
    // The one bomb is spent by the time of the drop, so no prop is left to hold the end back, and
    // a check made too early would log the end of the game.
    enterWith(s, 0, 1, 0);
    tapButton(layer->getBombButton());
    tapCell(2, 0);
    while (layer->getArmedProp() != ArmedProp::NONE) tickFrames(1);
    tickFrames(20);
    dropPiece(1, 9, 9);
    // Twice the half second the check normally waits, so it would have run by now if the chain did
    // not hold it back.
    tickFrames(60);
    ASSERT_TRUE(layer->isBombChainRunning()) << "27 cubes take 5.4 s";
    EXPECT_TRUE(std::find(log.begin(), log.end(), "game over!") == log.end());
    // After the first cube, 26 more need 26 x 12 = 312 frames. These 360 see the chain out and,
    // with the frames already passed, leave time for the delayed check.
    tickFrames(60 * 6);
    EXPECT_FALSE(layer->isBombChainRunning());
    EXPECT_EQ(cubesOfKind(4), 0);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "game over!") == log.end()) << "the square fits now";
}

} // namespace
