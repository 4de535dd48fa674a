#pragma once

#include "engine/base/Geometry.hpp"
#include "pieces/VecInt.hpp"

#include <array>
#include <vector>

// The rules of the board that need no scene node, on a 10 x 10 grid of kinds and a tray of
// shapes: where a piece fits, whether any piece of the tray fits, which lines are full, which
// cell a cube lands on, which kinds a relive takes away and what a clear scores. The board
// layer (GameLayer) asks them of a copy of its cells and tray; they hold no state of their own.
class BoardRules {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;
    // A cell's side, and the bottom edge of row 0, in the board node.
    static constexpr int kCellSize = 50;
    static constexpr int kBoardBottom = 220;

    // kinds[x][y]: the kind (1..8) of the cube on cell (x, y), 0 for a free cell.
    using Kinds = std::array<std::array<int, kRows>, kColumns>;
    // A piece: the cells of its cubes, each its column and row inside the piece (from its
    // bottom-left cell, both 0 or more).
    using Shape = std::vector<VecInt>;
    // A full line: its cells in the order they clear from.
    using Line = std::vector<VecInt>;

    // An empty board and an empty tray.
    BoardRules();
    BoardRules(const Kinds& kinds, std::vector<Shape> tray);

    const Kinds& getKinds() const { return m_kinds; }
    const std::vector<Shape>& getTray() const { return m_tray; }

    static bool isOnBoard(const VecInt& cell);
    // Every cell on the board and free (true for none).
    bool areFree(const std::vector<VecInt>& cells) const;
    // Whether the piece fits with its cell (0, 0) on `cell`: each of its cubes on a free cell of
    // the board.
    bool fitsAt(const Shape& shape, const VecInt& cell) const;
    // Whether no piece of the tray fits on any cell (true for an empty tray): the game is over.
    bool noPieceFits() const;
    // Whether the shape fits on some cell.
    bool fitsAnywhere(const Shape& shape) const;
    // The kinds on the board whose cubes, all taken away at once, let a piece of the tray fit
    // (what a bomb can do), in the order they are first met (columns from the left, each from
    // the bottom).
    std::vector<int> kindsThatMakeRoom() const;

    // The full rows (bottom up, each from the left) and then the full columns (from the left,
    // each from the bottom). A column leaves out the cells of the full rows, which clear with
    // their row: a column crossed by every row is an empty line, and still counts.
    std::vector<Line> fullLines() const;
    // The points a clear of that many lines scores together: 5 * n * (n + 1).
    static int clearScore(int lines);
    // The coins a finished game pays: one for every 100 points (none for a negative score).
    static int coinsForScore(int score);

    // The kinds a relive clears: the kinds on the board in the order they are first met
    // (columns from the left, each from the bottom), as few of the first ones as let a piece of
    // the tray fit once all their cubes are gone. Empty when not even clearing every kind does.
    std::vector<int> reliveKinds() const;

    // The position of cell (x, y) (its bottom-left corner) in the board node, whose cells start
    // `margin` points from its left edge.
    static eng::Vec2 cellPosition(int x, int y, int margin);
    // The cell whose square holds `point` (a point of the board node; edges count as inside,
    // and a point on a shared edge is the lower cell's), or (-1, -1) off the board.
    static VecInt cellAt(const eng::Vec2& point, int margin);

private:
    // The kinds on the board in the order they are first met.
    std::vector<int> kindsMet() const;
    // These rules with every cube of `kind` taken away.
    BoardRules without(int kind) const;
    int kindAt(int x, int y) const { return m_kinds[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }

    Kinds m_kinds{};
    std::vector<Shape> m_tray;
};
