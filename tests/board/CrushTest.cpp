/*
 * Drops pieces on prepared boards and checks what full lines do: which cubes each line lists, the
 * score and sound, the order of the explosions, the new-best celebration and the reuse of
 * explosion animations. A test stores a snapshot, enters the board, waits until it is ready, drops
 * a piece and ticks six frames for the landing. Time is counted in frames of a sixtieth of a
 * second. The crush lines keep their cubes after the explosion, so the tests tell an exploded cube
 * by its missing parent.
 */
#include "data/GameConfig.hpp"
#include "engine/anim/Armature.hpp"
#include "engine/scene/Director.hpp"
#include "support/BoardFixture.hpp"

#include <string>
#include <vector>

using namespace eng;
using testing_support::BoardFixture;
using testing_support::tickFrames;

namespace {

class CrushTest : public testing_support::BoardFixture {
protected:
    // Enters a board with the snapshot and drops the piece of slot 0 with its first cube on
    // the cell, then lets it land.
    void dropAndLand(Snapshot snapshot, int type, int x, int y)
    {
        // The snapshot is a copy, so the caller's board stays as it was while the tray is filled
        // in here.
        snapshot.trayType[0] = type;
        snapshot.trayKind[0] = 5;
        snapshot.trayType[2] = 1;  // keep a piece in the tray so no new deal follows
        snapshot.trayKind[2] = 2;
        storeSnapshot(snapshot);
        enterBoard();
        waitUntilReady();
        // Drops the sounds of entering the board, so that count() sees only those of the drop and
        // its lines.
        audio->clearStartedEffects();
        dropPiece(0, x, y);
        tickFrames(6);
    }
    int occupiedCells() const
    {
        int n = 0;
        for (const auto& column : layer->getBoard()) {
            for (const Cube* cube : column) n += cube ? 1 : 0;
        }
        return n;
    }
};

struct CrushCase {
    const char* name;
    BoardFixture::Snapshot board;
    int type, x, y;        // the piece dropped and where its first cube lands
    int lines;             // full lines found
    std::vector<std::size_t> lineSizes;
    int score;             // cube count of the piece plus the line bonus
    const char* sound;
};

// Row 0 and column 0 both lack just the cell (0, 0), so a single cube dropped there fills two
// lines at once.
BoardFixture::Snapshot crossing()
{
    BoardFixture::Snapshot s = BoardFixture::rowsExcept({0}, {0}, 3);
    for (int y = 1; y < 10; ++y) s.cubes[{0, y}] = 4;
    return s;
}

// 99 cubes; the one missing at (0, 0) completes all ten rows and all ten columns.
BoardFixture::Snapshot allBut00()
{
    BoardFixture::Snapshot s = BoardFixture::rowsExcept({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, 6);
    s.cubes.erase({0, 0});
    return s;
}

TEST_F(CrushTest, LinesScoresAndSoundsOfATableOfBoards)
{
    // The line bonus in these rows is 5 * n * (n + 1): 30 for two lines, 60 for three, 100 for
    // four and 2100 for twenty. The crossing sizes are 10 and 9 because the shared cube is listed
    // with the row alone.
    const std::vector<CrushCase> cases = {
        {"a row and a column crossing", crossing(), 1, 0, 0, 2, {10, 9}, 1 + 30, "sounds/clear_fruit2.mp3"},
        {"two rows", rowsExcept({0, 1}, {0}, 2), 3, 0, 0, 2, {10, 10}, 2 + 30, "sounds/clear_fruit2.mp3"},
        {"three rows", rowsExcept({0, 1, 2}, {0}, 2), 5, 0, 0, 3, {10, 10, 10}, 3 + 60, "sounds/clear_fruit3.mp3"},
        {"four rows", rowsExcept({3, 4, 5, 6}, {9}, 7), 7, 9, 3, 4, {10, 10, 10, 10}, 4 + 100, "sounds/clear_fruit4.mp3"},
        {"a full board", allBut00(), 1, 0, 0, 20, std::vector<std::size_t>(10, 10), 1 + 2100, "sounds/clear_fruit20.mp3"},
    };
    for (const CrushCase& c : cases) {
        SCOPED_TRACE(c.name);
        dropAndLand(c.board, c.type, c.x, c.y);
        // An ASSERT, since the loops below index the lines and must not run past them.
        ASSERT_EQ(static_cast<int>(layer->getCrushLines().size()), c.lines);
        for (std::size_t i = 0; i < c.lineSizes.size(); ++i) EXPECT_EQ(layer->getCrushLines()[i].size(), c.lineSizes[i]);
        // Rows are listed first and take every cube of the full board. Its ten columns are left
        // empty, yet they still count as lines for the score and the sound.
        for (std::size_t i = c.lineSizes.size(); i < layer->getCrushLines().size(); ++i) {
            EXPECT_TRUE(layer->getCrushLines()[i].empty());  // the full board's columns
        }
        EXPECT_EQ(layer->getScore(), c.score);
        EXPECT_EQ(count(c.sound), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(CrushTest, TheCrossingCubeExplodesOnceWithItsRow)
{
    dropAndLand(crossing(), 1, 0, 0);
    const auto& lines = layer->getCrushLines();
    const Cube* crossingCube = lines[0][0].get();
    for (const auto& cube : lines[1]) EXPECT_NE(cube.get(), crossingCube);
    // A full second, well over the 0.45 s a line of ten takes to explode from one end to the
    // other.
    tickFrames(60);
    EXPECT_EQ(occupiedCells(), 0);
    for (const auto& line : lines) {
        for (const auto& cube : line) EXPECT_EQ(cube->getParent(), nullptr);
    }
}

TEST_F(CrushTest, ARowWithNoMarkExplodesFromItsFirstCubeReachingTheLastAfter045Seconds)
{
    dropAndLand(rowsExcept({0}, {0}, 3), 1, 0, 0);
    const auto& row = layer->getCrushLines().at(0);
    EXPECT_EQ(row[0]->getParent(), nullptr);  // the first explodes on landing
    EXPECT_NE(row[1]->getParent(), nullptr);
    // Neighbours follow each other by 0.05 s, which is three frames. The tenth cube is nine steps
    // away, so it is still there after 3 + 23 = 26 frames and gone after 27.
    tickFrames(3);
    EXPECT_EQ(row[1]->getParent(), nullptr);
    tickFrames(23);
    EXPECT_NE(row[9]->getParent(), nullptr);
    tickFrames(1);  // 27 frames: 0.45 s after the first
    EXPECT_EQ(row[9]->getParent(), nullptr);
}

TEST_F(CrushTest, ADropThatClearsNothingClearsEveryStartCubeMark)
{
    Snapshot s;
    s.cubes[{2, 2}] = 1;
    s.cubes[{7, 8}] = 1;
    s.trayType[0] = 1;
    s.trayKind[0] = 1;
    s.trayType[1] = 1;
    s.trayKind[1] = 1;
    storeSnapshot(s);
    enterBoard();
    waitUntilReady();
    // The marks can be set only now, on the cubes the board has made from the snapshot.
    layer->getBoard()[2][2]->setIsStartCube(true);
    layer->getBoard()[7][8]->setIsStartCube(true);
    dropPiece(0, 5, 5);
    tickFrames(6);
    EXPECT_TRUE(layer->getCrushLines().empty());
    EXPECT_FALSE(layer->getBoard()[2][2]->getIsStartCube());
    EXPECT_FALSE(layer->getBoard()[7][8]->getIsStartCube());
    EXPECT_EQ(layer->getScore(), 1);
}

TEST_F(CrushTest, AMarkedCubeIsTheOriginOfItsLine)
{
    // A row with one gap, a single cube to drop into it; the row's cube at x = 6 is marked.
    Snapshot s = rowsExcept({0}, {0}, 3);
    s.trayType[0] = 1;
    s.trayKind[0] = 1;
    s.trayType[1] = 1;
    s.trayKind[1] = 1;
    storeSnapshot(s);
    enterBoard();
    waitUntilReady();
    // Without a mark the line would explode from its first cube. With it, cube 6 goes first and
    // the explosion spreads to both sides at once, reaching 5 and 7 three frames later.
    layer->getBoard()[6][0]->setIsStartCube(true);
    dropPiece(0, 0, 0);
    tickFrames(6);
    const auto& row = layer->getCrushLines().at(0);
    EXPECT_EQ(row[6]->getParent(), nullptr);
    EXPECT_NE(row[5]->getParent(), nullptr);
    EXPECT_NE(row[7]->getParent(), nullptr);
    tickFrames(3);
    EXPECT_EQ(row[5]->getParent(), nullptr);
    EXPECT_EQ(row[7]->getParent(), nullptr);
}

TEST_F(CrushTest, TheNewBestIsCelebratedOncePerGameAndNeverAgainstZero)
{
    // A best of 0 means there is nothing to beat, so no celebration. A best of 3 is passed by the
    // first drop with 4 points, and the second drop, to 8, must not celebrate again.
    for (int best : {0, 3}) {
        SCOPED_TRACE(best);
        GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", best);
        Snapshot s;
        for (int j = 0; j < 3; ++j) {
            s.trayType[j] = 10;  // 2 x 2 squares: 4 points each
            s.trayKind[j] = 1;
        }
        storeSnapshot(s);
        enterBoard();
        waitUntilReady();
        dropPiece(0, 0, 0);
        tickFrames(10);
        dropPiece(1, 4, 4);
        tickFrames(10);
        EXPECT_EQ(count("sounds/newscore.mp3"), best ? 1 : 0);
        EXPECT_EQ(layer->isBestReached(), best != 0);
        TearDown();
        SetUp();
    }
}

TEST_F(CrushTest, AnEleventhOverlappingExplosionGrowsThePoolForGood)
{
    Snapshot s = rowsExcept({0, 1}, {}, 2);
    s.trayType[0] = 1;
    s.trayKind[0] = 1;
    storeSnapshot(s);
    enterBoard();
    ASSERT_EQ(layer->getBombAnims().size(), 10u);
    // All ten start without a tick in between, so none has finished and each takes an animation of
    // its own. The eleventh below finds none free.
    for (int x = 0; x < 10; ++x) layer->cubeBomb(layer->getBoard()[x][0]);
    EXPECT_EQ(layer->getBombAnims().size(), 10u);
    layer->cubeBomb(layer->getBoard()[0][1]);
    EXPECT_EQ(layer->getBombAnims().size(), 11u);
    tickFrames(120);
    // A finished animation is hidden but stays in the pool, ready to be used again.
    for (Armature* anim : layer->getBombAnims()) EXPECT_FALSE(anim->isVisible());
    layer->cubeBomb(layer->getBoard()[1][1]);
    EXPECT_EQ(layer->getBombAnims().size(), 11u);
    // The explosion takes the first free animation and is centred on its cell: 25 is half of the
    // 50-point cell.
    EXPECT_EQ(layer->getBombAnims()[0]->getPosition(), layer->getCellPosition(1, 1) + Vec2(25, 25));
}

} // namespace
