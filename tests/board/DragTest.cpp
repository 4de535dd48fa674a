/*
 * Drives a tray piece through pick-up, drag and drop on a board resumed from a prepared snapshot.
 * The usual path is enterWith, which makes the pieces ready to touch, then touch or dropPiece for
 * the gesture, then enough frames for the resulting action to finish. Frames run at sixty to the
 * second, so an action of a tenth of a second takes 6 of them and the waits of 7 leave one to
 * spare. Sounds, score, positions and the selected group show how the gesture was judged.
 */
#include "engine/scene/Director.hpp"
#include "support/BoardFixture.hpp"

#include <vector>

using namespace eng;
using testing_support::tickFrames;
using Phase = EventDispatcher::TouchPhase;

namespace {

// Boards resumed from a snapshot: a known tray, known cubes.
class DragTest : public testing_support::BoardFixture {
protected:
    // The snapshot must be stored before the board is entered, because the board resumes from it
    // on entry. The wait is needed since a piece still fading in cannot be picked up, and the
    // effects are cleared last so that sound counts start from zero.
    void enterWith(Snapshot snapshot)
    {
        storeSnapshot(snapshot);
        enterBoard();
        waitUntilReady();
        audio->clearStartedEffects();
    }
    // Type 0 leaves a slot empty; any other type gets its slot index plus one as kind, so
    // trayOf(10, 0, 4) gives the kinds 1, 0 and 3.
    Snapshot trayOf(int t0, int t1, int t2)
    {
        Snapshot s;
        int types[3] = {t0, t1, t2};
        for (int i = 0; i < 3; ++i) {
            s.trayType[i] = types[i];
            s.trayKind[i] = types[i] ? i + 1 : 0;
        }
        return s;
    }
    std::vector<Vec2> trayPositions() const
    {
        std::vector<Vec2> positions;
        for (CubeGroup* group : layer->getGroups()) positions.push_back(group ? group->getPosition() : Vec2());
        return positions;
    }
};

TEST_F(DragTest, TouchesThatHitNoReadyPieceSelectNothingButSendThePiecesBack)
{
    enterWith(trayOf(10, 0, 4));  // slot 1 empty
    CubeGroup* moved = layer->getGroups()[0];
    struct Case {
        const char* what;
        Vec2 at;
    };
    for (const Case& c : {Case{"empty slot", Vec2(320, 125)}, Case{"outside the tray", Vec2(320, 500)},
                          Case{"below everything", Vec2(5, 5)}}) {
        moved->setPosition(400, 600);  // a piece left astray by an interrupted gesture
        touch(Phase::Began, c.at);
        EXPECT_EQ(layer->getSelectedGroup(), nullptr) << c.what;
        tickFrames(7);
        EXPECT_EQ(moved->getPosition(), moved->getStartPos()) << c.what;
        touch(Phase::Ended, c.at);
    }
    EXPECT_TRUE(sounds().empty());
}

TEST_F(DragTest, APieceStillFadingInCannotBePickedUp)
{
    storeSnapshot(trayOf(11, 0, 0));  // nine cubes: ready after 0.9 s
    enterBoard();
    tickFrames(50);
    touch(Phase::Began, layer->getGroups()[0]->getStartPos());
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);
    touch(Phase::Ended, Vec2(0, 0));
    tickFrames(5);
    touch(Phase::Began, layer->getGroups()[0]->getStartPos());
    EXPECT_EQ(layer->getSelectedGroup(), layer->getGroups()[0]);
}

TEST_F(DragTest, AQuickTapGoesBackSilentlyAndAPickUpLiftsThePiece)
{
    enterWith(trayOf(10, 0, 0));
    CubeGroup* group = layer->getGroups()[0];
    touch(Phase::Began, group->getStartPos());
    EXPECT_EQ(count("sounds/tapblock.mp3"), 1);
    // Three frames are half of the lift, so the release comes while the piece is still rising and
    // is taken as a tap, without the lose sound.
    tickFrames(3);
    touch(Phase::Ended, group->getStartPos());
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);
    tickFrames(7);
    EXPECT_EQ(group->getPosition(), group->getStartPos());
    EXPECT_EQ(count("sounds/loseblock.mp3"), 0);
    EXPECT_FLOAT_EQ(group->getCubes()[0]->getScale(), 0.5f);

    touch(Phase::Began, group->getStartPos());
    tickFrames(6);
    EXPECT_FALSE(group->getIsMoving());
    // Once lifted, the piece rests 100 above its tray position, and its cubes have grown from 0.5
    // to 0.9.
    EXPECT_EQ(group->getPosition(), group->getStartPos() + Vec2(0, 50 + 50));
    EXPECT_FLOAT_EQ(group->getCubes()[0]->getScale(), 0.9f);
}

TEST_F(DragTest, ADropOffTheBoardOrOnACubeGoesBackWithTheLoseSound)
{
    Snapshot s = trayOf(4, 0, 0);  // three in a row
    s.cubes[{5, 5}] = 2;
    enterWith(s);
    struct Case {
        const char* what;
        int x, y;
    };
    // The piece covers x to x + 2. From x = 8 it would need column 10, past the last column 9;
    // from (4, 5) it would cover (5, 5), which is taken.
    for (const Case& c : {Case{"last cube off the right edge", 8, 0}, Case{"middle cube on a cube", 4, 5}}) {
        audio->clearStartedEffects();
        dropPiece(0, c.x, c.y);
        tickFrames(1);
        EXPECT_EQ(count("sounds/loseblock.mp3"), 1) << c.what;
        EXPECT_NE(layer->getGroups()[0], nullptr) << c.what;
        EXPECT_EQ(layer->getScore(), 0) << c.what;
        // The piece must be back in its slot before the next case picks it up.
        tickFrames(7);
    }
}

TEST_F(DragTest, TheShadeShowsOnlyWhereThePieceWouldLand)
{
    enterWith(trayOf(10, 0, 0));
    CubeGroup* group = layer->getGroups()[0];
    touch(Phase::Began, group->getStartPos());
    tickFrames(7);
    // Works back from the wanted cell to the finger: the piece hangs 100 above the touch and its
    // first cube sits at its end position within the piece, so both are subtracted.
    Vec2 onBoard = layer->getCellPosition(2, 3) - group->getCubes()[0]->getEndPos() - Vec2(0, 50 + 50);
    touch(Phase::Moved, onBoard);
    EXPECT_TRUE(group->getShades()[0]->isVisible());
    EXPECT_EQ(group->getShades()[0]->getPosition(), layer->getCellPosition(2, 3));
    // Rows nearer the bottom draw in front: the third shade belongs to row 4, one above the first
    // cube's row 3, which gives 95.
    EXPECT_EQ(group->getShades()[2]->getLocalZOrder(), 99 - 4);
    touch(Phase::Moved, Vec2(-300, 900));
    EXPECT_FALSE(group->getShades()[0]->isVisible());
}

TEST_F(DragTest, AnAcceptedDropScoresItsCubesAndLandsThem)
{
    // The second piece keeps the tray from running empty, so no new deal mixes into the result.
    enterWith(trayOf(10, 1, 0));
    dropPiece(0, 3, 4);
    // The cells are taken at once, the score rises by the cube count.
    EXPECT_EQ(layer->getScore(), 4);
    EXPECT_NE(layer->getBoard()[3][4], nullptr);
    EXPECT_NE(layer->getBoard()[4][5], nullptr);
    EXPECT_EQ(layer->getGroups()[0], nullptr);
    EXPECT_EQ(count("sounds/putbolok.mp3"), 0);
    // Landing takes a tenth of a second; only then does the sound play and the cube hang on the
    // board node.
    tickFrames(6);
    EXPECT_EQ(count("sounds/putbolok.mp3"), 1);
    Cube* cube = layer->getBoard()[4][5];
    EXPECT_EQ(cube->getParent(), layer->getBoardNode());
    EXPECT_EQ(cube->getPosition(), layer->getCellPosition(4, 5));
    EXPECT_EQ(cube->getLocalZOrder(), 99 - 5);
    tickFrames(6);
    EXPECT_FLOAT_EQ(cube->getScale(), 1.0f);
}

TEST_F(DragTest, APointOnASharedEdgeBelongsToTheFirstCellInXThenYOrder)
{
    enterWith(trayOf(1, 0, 0));
    CubeGroup* group = layer->getGroups()[0];
    Cube* cube = group->getCubes()[0].get();
    // The cube's test point (its position + (25, 25)) on the corner shared by four cells.
    Vec2 corner = layer->getCellPosition(4, 6);
    // Solves group position + cube position + (25, 25) = corner. The cells (3, 5), (3, 6), (4, 5)
    // and (4, 6) meet there, and the first in the search order wins.
    group->setPosition(corner - cube->getPosition() - Vec2(25, 25));
    EXPECT_EQ(layer->getCubeInBoardLoc(cube), (VecInt{3, 5}));
    group->setPosition(Vec2(-500, -500));
    EXPECT_EQ(layer->getCubeInBoardLoc(cube), (VecInt{-1, -1}));
    // An empty list counts as legal, while a single (-1, -1), the answer for a cube off the board,
    // makes the whole list illegal.
    EXPECT_TRUE(layer->isLegalVecBox({}));
    EXPECT_FALSE(layer->isLegalVecBox({{0, 0}, {-1, -1}}));
}

TEST_F(DragTest, TheLastPieceDealsANewTrayATenthOfASecondLater)
{
    enterWith(trayOf(1, 0, 0));
    dropPiece(0, 0, 0);
    EXPECT_EQ(count("sounds/blockboin.mp3"), 0);
    tickFrames(5);
    EXPECT_EQ(layer->getGroups()[1], nullptr);
    tickFrames(1);
    EXPECT_EQ(count("sounds/blockboin.mp3"), 1);
    for (CubeGroup* group : layer->getGroups()) EXPECT_NE(group, nullptr);
}

TEST_F(DragTest, ACancelledTouchSendsThePieceBackAndTheNextTouchDragsNothing)
{
    enterWith(trayOf(10, 0, 0));
    CubeGroup* group = layer->getGroups()[0];
    touch(Phase::Began, group->getStartPos());
    // The lift is complete by now, so the cancel counts as a failed drop and plays the lose sound,
    // unlike the quick tap.
    tickFrames(7);
    touch(Phase::Cancelled, Vec2(300, 400));
    EXPECT_EQ(count("sounds/loseblock.mp3"), 1);
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);
    tickFrames(7);
    EXPECT_EQ(group->getPosition(), group->getStartPos());
    touch(Phase::Began, Vec2(300, 500));
    touch(Phase::Moved, Vec2(300, 520));
    EXPECT_EQ(group->getPosition(), group->getStartPos());
}

} // namespace
