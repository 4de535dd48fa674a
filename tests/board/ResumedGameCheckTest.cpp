// A resumed game is checked for its end half a second after the board appears, as after a
// drop: a position saved just as the game was ending ends, instead of waiting for a drop that
// cannot come.

#include "dialogs/TipBaseLayer.hpp"
#include "support/BoardFixture.hpp"

#include <algorithm>

using testing_support::tickFrames;

namespace {

class ResumedGameCheckTest : public testing_support::BoardFixture {};

TEST_F(ResumedGameCheckTest, TheCheckRunsHalfASecondAfterTheResumedBoardAppears)
{
    for (bool dead : {true, false}) {
        SCOPED_TRACE(dead ? "no piece fits" : "a piece fits");
        // Columns 2 and 7 full but for the top row, where a five-wide piece still fits; with
        // those two cells taken as well it fits nowhere.
        Snapshot s;
        for (int y = 0; y < 9; ++y) {
            s.cubes[{2, y}] = 3;
            s.cubes[{7, y}] = 1;
        }
        if (dead) {
            s.cubes[{2, 9}] = 3;
            s.cubes[{7, 9}] = 1;
        }
        s.trayType[0] = 8;
        s.trayKind[0] = 4;
        storeSnapshot(s);
        log.clear();
        enterBoard();
        tickFrames(27);
        EXPECT_EQ(std::count(log.begin(), log.end(), "game over!"), 0) << "not before half a second";
        tickFrames(6);
        EXPECT_EQ(std::count(log.begin(), log.end(), "game over!"), dead ? 1 : 0);
        EXPECT_EQ(TipBaseLayer::topMostIn(layer) != nullptr, dead) << "the notice";
        tickFrames(180);
        EXPECT_EQ(std::count(log.begin(), log.end(), "game over!"), dead ? 1 : 0);
        EXPECT_EQ(layer->isGameEnded(), dead);
        TearDown();
        SetUp();
    }
}

} // namespace
