// The board's rules on plain grids of kinds: where a piece fits at the board's edges, when no
// piece of the tray fits, which lines are full, what a relive takes away, where a cube lands.
#include "board/BoardRules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Shape = BoardRules::Shape;
using Line = BoardRules::Line;

// A board drawn as ten rows of ten characters, the top row (9) first: '.' a free cell, a digit
// the kind of the cube there.
BoardRules::Kinds drawn(const std::vector<std::string>& rows)
{
    // The drawing starts with the top row while y counts from the bottom, so y = 0 reads the last
    // string. With "1234567812" as the last string, kinds[0][0] is 1 and kinds[9][0] is 2. A
    // drawing with too few rows or characters throws from at().
    BoardRules::Kinds kinds{};
    for (int y = 0; y < BoardRules::kRows; ++y) {
        const std::string& row = rows.at(static_cast<std::size_t>(BoardRules::kRows - 1 - y));
        for (int x = 0; x < BoardRules::kColumns; ++x) {
            const char c = row.at(static_cast<std::size_t>(x));
            kinds[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = c == '.' ? 0 : c - '0';
        }
    }
    return kinds;
}

// Every cell holds a cube of kind 1 but the free ones.
BoardRules::Kinds fullBut(const std::vector<VecInt>& free)
{
    // Kinds are indexed by column first, then by row. An empty list gives a board without a free
    // cell; the listed cells must be on the board, as the index is not checked.
    BoardRules::Kinds kinds{};
    for (auto& column : kinds) column.fill(1);
    for (const VecInt& cell : free) kinds[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)] = 0;
    return kinds;
}

// A shape lists the offsets of its cubes from the cell it is placed at, so the square at (8, 8)
// takes (8, 8), (9, 8), (8, 9) and (9, 9).
const Shape kSingle{{0, 0}};
const Shape kBar2Across{{0, 0}, {1, 0}};
const Shape kBar3Up{{0, 0}, {0, 1}, {0, 2}};
const Shape kSquare2{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
const Shape kEll{{0, 0}, {1, 0}, {0, 1}};
const Shape kBar5Across{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};

// The boards are full but for the listed cells, so a piece fits only if exactly the right cells
// are looked at. The bar across at (9, 4) fails although (9, 4) is free: its second cube would
// stand at (10, 4).
TEST(BoardRulesTest, APieceFitsOnlyWhereEachOfItsCubesFindsAFreeCellOfTheBoard)
{
    struct Case {
        const char* what;
        std::vector<VecInt> free;
        Shape piece;
        VecInt at;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"a cube at column 9", {{9, 4}}, kSingle, {9, 4}, true},
        {"a cube at row 9", {{4, 9}}, kSingle, {4, 9}, true},
        {"a cube in the top-right corner", {{9, 9}}, kSingle, {9, 9}, true},
        {"a cube in the bottom-left corner", {{0, 0}}, kSingle, {0, 0}, true},
        {"a bar up column 9 to the top", {{9, 7}, {9, 8}, {9, 9}}, kBar3Up, {9, 7}, true},
        {"a square into the top-right corner", {{8, 8}, {9, 8}, {8, 9}, {9, 9}}, kSquare2, {8, 8}, true},
        {"a cube on a taken cell", {{9, 4}}, kSingle, {8, 4}, false},
        {"a bar over the right edge", {{9, 4}}, kBar2Across, {9, 4}, false},
        {"a bar over the top edge", {{4, 8}, {4, 9}}, kBar3Up, {4, 8}, false},
        {"a square with one cube on a taken cell", {{8, 8}, {9, 8}, {8, 9}}, kSquare2, {8, 8}, false},
        {"a cube left of the board", {}, kSingle, {-1, 0}, false},
        {"a cube below the board", {}, kSingle, {0, -1}, false},
        {"a cube right of the board", {}, kSingle, {10, 0}, false},
        {"a cube above the board", {}, kSingle, {0, 10}, false},
    };
    for (const Case& c : cases) {
        // The tray stays empty because fitsAt is handed its piece and does not look for it in the
        // tray.
        const BoardRules rules(fullBut(c.free), {});
        EXPECT_EQ(rules.fitsAt(c.piece, c.at), c.fits) << c.what;
    }
}

// One fitting piece is enough to keep the game going, wherever it stands in the tray. An empty
// tray counts as over even with free cells, since nothing in it can fit. The cases at column 9 and
// row 9 catch a search that stops one cell short; the bar of five with columns 6 to 9 free would
// need column 10.
TEST(BoardRulesTest, TheGameIsOverWhenNoPieceOfTheTrayFitsOnAnyCell)
{
    struct Case {
        const char* what;
        std::vector<VecInt> free;
        std::vector<Shape> tray;
        bool over;
    };
    const std::vector<Case> cases = {
        {"fits only at column 9", {{9, 3}}, {kSingle}, false},
        {"fits only up column 9", {{9, 0}, {9, 1}, {9, 2}}, {kBar3Up}, false},
        {"fits only at row 9", {{3, 9}}, {kSingle}, false},
        {"fits only across row 9 to the right edge", {{8, 9}, {9, 9}}, {kBar2Across}, false},
        {"fits only in the top-right corner", {{9, 9}}, {kSingle}, false},
        {"fits only in the top-right corner, a square", {{8, 8}, {9, 8}, {8, 9}, {9, 9}}, {kSquare2}, false},
        {"fits only in the bottom-left corner", {{0, 0}, {1, 0}, {0, 1}}, {kEll}, false},
        {"fits nowhere: the free cell is too small", {{9, 9}}, {kBar2Across}, true},
        {"fits nowhere: the row runs out at the right edge", {{6, 5}, {7, 5}, {8, 5}, {9, 5}}, {kBar5Across}, true},
        {"fits nowhere: the column runs out at the top", {{2, 8}, {2, 9}}, {kBar3Up}, true},
        {"fits nowhere: a board without a free cell", {}, {kSingle, kBar2Across}, true},
        {"an empty tray", {{0, 0}, {5, 5}}, {}, true},
        {"the last piece fits where the others do not", {{9, 8}, {9, 9}}, {kBar2Across, kBar3Up, kSingle}, false},
    };
    for (const Case& c : cases) {
        const BoardRules rules(fullBut(c.free), c.tray);
        EXPECT_EQ(rules.noPieceFits(), c.over) << c.what;
    }
    EXPECT_FALSE(BoardRules(BoardRules::Kinds{}, {kBar5Across}).noPieceFits()) << "an empty board";
}

TEST(BoardRulesTest, EveryCellOfAListMustBeOnTheBoardAndFree)
{
    // Three corners are free and every other cell is taken.
    const BoardRules rules(fullBut({{0, 0}, {9, 9}, {9, 0}}), {});
    // An empty list holds no cell that could fail, so the answer is true.
    EXPECT_TRUE(rules.areFree({}));
    EXPECT_TRUE(rules.areFree({{0, 0}, {9, 9}, {9, 0}}));
    EXPECT_FALSE(rules.areFree({{0, 0}, {1, 0}}));
    EXPECT_FALSE(rules.areFree({{9, 9}, {-1, -1}})) << "a cube off the board";
    EXPECT_FALSE(rules.areFree({{10, 0}}));
    EXPECT_FALSE(rules.areFree({{0, 10}}));
}

// Rows come from the bottom up, then columns from the left. A cell where a full row and a full
// column cross belongs to the row alone, so no cell is listed twice: with row 9 full, column 9
// keeps only rows 0 to 8.
TEST(BoardRulesTest, FullRowsComeFirstAndAFullColumnLeavesOutTheCellsOfFullRows)
{
    // The rows are passed in because a column may have lost the cells it shares with full rows; a
    // row below is always whole.
    auto column = [](int x, std::vector<int> ys) {
        Line line;
        for (int y : ys) line.push_back({x, y});
        return line;
    };
    auto row = [](int y) {
        Line line;
        for (int x = 0; x < 10; ++x) line.push_back({x, y});
        return line;
    };
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::vector<Line> lines;
    };
    const std::vector<Case> cases = {
        {"an empty board", std::vector<std::string>(10, ".........."), {}},
        {"a row full but for its last cell",
         {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "123456781."},
         {}},
        {"the bottom row",
         {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "1234567812"},
         {row(0)}},
        {"the top row and column 9",
         {"3333333333", ".........3", ".........3", ".........3", ".........3", ".........3", ".........3",
          ".........3", ".........3", ".........3"},
         {row(9), column(9, {0, 1, 2, 3, 4, 5, 6, 7, 8})}},
        {"a column full but for its top cell",
         {"..........", "4.........", "4.........", "4.........", "4.........", "4.........", "4.........",
          "4.........", "4.........", "4........."},
         {}},
        {"two columns, left one first",
         {"5.......6.", "5.......6.", "5.......6.", "5.......6.", "5.......6.", "5.......6.", "5.......6.",
          "5.......6.", "5.......6.", "5.......6."},
         {column(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), column(8, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})}},
        {"rows 0 and 2 crossing column 4",
         {"....7.....", "....7.....", "....7.....", "....7.....", "....7.....", "....7.....", "....7.....",
          "7777777777", "....7.....", "7777777777"},
         {row(0), row(2), column(4, {1, 3, 4, 5, 6, 7, 8, 9})}},
    };
    // The vectors are compared in order, so both the order of the lines and that of the cells
    // within a line are fixed here.
    for (const Case& c : cases) {
        EXPECT_EQ(BoardRules(drawn(c.board), {}).fullLines(), c.lines) << c.what;
    }

    // A full board: ten rows, and ten columns with nothing left to clear that still count.
    const std::vector<Line> all = BoardRules(fullBut({}), {}).fullLines();
    ASSERT_EQ(all.size(), 20u);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(all[static_cast<std::size_t>(y)], row(y));
    // Column x is found at index 10 + x, behind the ten rows. Each of its cells already went to a
    // row, but the empty line stays in the list, so a full board counts 20 lines.
    for (std::size_t x = 10; x < 20; ++x) EXPECT_TRUE(all[x].empty());
}

TEST(BoardRulesTest, AClearScoresFiveTimesTheLinesTimesOneMore)
{
    // The score is 5 * lines * (lines + 1): 3 lines give 5 * 3 * 4 = 60 and the 20 lines of a full
    // board 5 * 20 * 21 = 2100. Two lines cleared together bring 30, cleared one after the other
    // only 20.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 10}, {2, 30}, {3, 60}, {4, 100}, {20, 2100}};
    for (const auto& [lines, points] : cases) EXPECT_EQ(BoardRules::clearScore(lines), points) << lines << " lines";
}

// Kinds are taken in the order they are first met and add up: each one cleared stays cleared while
// the next is tried, until some piece of the tray fits. If none fits even then, the answer is an
// empty list, not all the kinds.
TEST(BoardRulesTest, TheReliveClearsTheFirstKindsMetUntilAPieceFits)
{
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::vector<Shape> tray;
        std::vector<int> kinds;
    };
    // Columns from the left, each from the bottom: kind 3 is met first (column 0), then 5, 2.
    const std::vector<std::string> striped = {
        "3522522522", "3522522522", "3522522522", "3522522522", "3522522522",
        "3522522522", "3522522522", "3522522522", "3522522522", "3522522522"};
    // Needs a whole column free, so it fits as soon as kind 3 has left column 0.
    const Shape column10{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}};
    // The two cubes are ten columns apart, so one of them is off the board wherever the piece is
    // placed.
    const Shape offTheBoard{{0, 0}, {10, 0}};
    // With kinds 3 and 5 gone, columns 0, 1, 4 and 7 are free. That is room for two side by side
    // but not for three, so kind 2 has to go as well.
    const std::vector<Case> cases = {
        {"the first kind frees a column", striped, {column10}, {3}},
        {"two side by side need the first two kinds", striped, {kBar2Across}, {3, 5}},
        {"three side by side need every kind", striped, {Shape{{0, 0}, {1, 0}, {2, 0}}}, {3, 5, 2}},
        {"a piece that fits nowhere, whatever goes", striped, {offTheBoard}, {}},
        {"an empty tray", striped, {}, {}},
        {"an empty board has nothing to clear", std::vector<std::string>(10, ".........."), {kSingle}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardRules(drawn(c.board), c.tray).reliveKinds(), c.kinds) << c.what;
    }
}

// Unlike the relive, each kind is tried by itself on the untouched board, so the results do not
// build on each other. The answer keeps the order in which the kinds are met, column by column
// from the left: 2, 3, 1.
TEST(BoardRulesTest, TheKindsThatMakeRoomAreThoseWhoseClearingAloneLetsAPieceFit)
{
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::vector<Shape> tray;
        std::vector<int> kinds;
    };
    // Kind 2 on columns 0 and 1, a wall of kind 3 on column 3 and one of kind 1 on column 7:
    // no row has more than three free cells side by side.
    const std::vector<std::string> twoWalls(10, "22.3...1..");
    const Shape column10{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}};
    const Shape bar6{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    // Without kind 3, columns 2 to 6 are free, five in a row; without kind 1, columns 4 to 9, six
    // in a row; without kind 2 only columns 0 to 2. A piece that fits before anything is cleared,
    // like the column of ten, makes every kind on the board count.
    const std::vector<Case> cases = {
        {"either wall gone gives five in a row", twoWalls, {kBar5Across}, {3, 1}},
        {"six in a row: only the right wall, joining columns 4 to 9", twoWalls, {bar6}, {1}},
        {"nothing cleared alone is enough for seven", twoWalls, {Shape{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}}, {}},
        {"a column of ten fits already where nothing stands", twoWalls, {column10}, {2, 3, 1}},
        {"a piece off the board fits nowhere", twoWalls, {Shape{{0, 0}, {10, 0}}}, {}},
        {"an empty board has no kind", std::vector<std::string>(10, ".........."), {kSingle}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardRules(drawn(c.board), c.tray).kindsThatMakeRoom(), c.kinds) << c.what;
    }
}

TEST(BoardRulesTest, ACubeLandsOnTheCellWhoseSquareHoldsItsCentre)
{
    // The margin is the x of the board's left edge, and the bottom edge lies at y = 220. Cells are
    // 50 wide, so the board reaches from 20 to 520 across and from 220 to 720 up.
    constexpr int margin = 20;
    struct Case {
        const char* what;
        eng::Vec2 point;
        VecInt cell;
    };
    // A point on a shared edge goes to the lower cell: x = 70 is 50 from the left edge, just
    // between columns 0 and 1, and gives column 0. The outer edges still belong to the board, so
    // 520 gives column 9, while 520.1 gives (-1, -1), the answer for every point outside.
    const std::vector<Case> cases = {
        {"the middle of cell (0, 0)", {45, 245}, {0, 0}},
        {"the bottom-left corner of the board", {20, 220}, {0, 0}},
        {"the top-right corner of the board", {520, 720}, {9, 9}},
        {"the middle of cell (9, 9)", {495, 695}, {9, 9}},
        {"an edge shared by two cells is the lower one's", {70, 300}, {0, 1}},
        {"a corner shared by four cells is the lowest one's", {70, 270}, {0, 0}},
        {"left of the board", {19.9f, 300}, {-1, -1}},
        {"right of the board", {520.1f, 300}, {-1, -1}},
        {"below the board", {100, 219.9f}, {-1, -1}},
        {"above the board", {100, 720.1f}, {-1, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(BoardRules::cellAt(c.point, margin), c.cell) << c.what;
    // This is the cell's bottom-left corner, 20 + 9 * 50 = 470 and 220 + 9 * 50 = 670, while
    // cellAt takes a cube's centre, which lies 25 further right and up.
    EXPECT_EQ(BoardRules::cellPosition(9, 9, margin), eng::Vec2(470, 670));
}

} // namespace
