/*
 * Answers questions about a board position by scanning a copied grid of kinds, which stays
 * unchanged: what-if questions run on a further copy with kinds set to 0. The fit questions build
 * on one another, from one piece on one cell to the whole board and then the whole tray. The bomb
 * and relive answers ask the tray question again after taking kinds away.
 */
#include "board/BoardRules.hpp"

#include <algorithm>
#include <utility>

BoardRules::BoardRules() = default;

BoardRules::BoardRules(const Kinds& kinds, std::vector<Shape> tray) : m_kinds(kinds), m_tray(std::move(tray)) {}

bool BoardRules::isOnBoard(const VecInt& cell)
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < kColumns && cell.y < kRows;
}

bool BoardRules::areFree(const std::vector<VecInt>& cells) const
{
    // The bounds test must come first, because kindAt indexes without checking. A cell of (-1, -1)
    // from cellAt therefore refuses the whole list.
    return std::all_of(cells.begin(), cells.end(),
                       [this](const VecInt& cell) { return isOnBoard(cell) && kindAt(cell.x, cell.y) == 0; });
}

bool BoardRules::fitsAt(const Shape& shape, const VecInt& cell) const
{
    return std::all_of(shape.begin(), shape.end(), [this, &cell](const VecInt& cube) {
        const VecInt at{cell.x + cube.x, cell.y + cube.y};
        return isOnBoard(at) && kindAt(at.x, at.y) == 0;
    });
}

bool BoardRules::noPieceFits() const
{
    return std::none_of(m_tray.begin(), m_tray.end(), [this](const Shape& shape) { return fitsAnywhere(shape); });
}

bool BoardRules::fitsAnywhere(const Shape& shape) const
{
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            // A shape without cubes fits at (0, 0) at once, so one in the tray keeps noPieceFits
            // false.
            if (fitsAt(shape, {x, y})) return true;
        }
    }
    return false;
}

std::vector<int> BoardRules::kindsMet() const
{
    std::vector<int> kinds;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            const int kind = kindAt(x, y);
            if (kind != 0 && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
    }
    return kinds;
}

BoardRules BoardRules::without(int kind) const
{
    BoardRules cleared = *this;
    for (auto& column : cleared.m_kinds) {
        for (int& k : column) {
            if (k == kind) k = 0;
        }
    }
    return cleared;
}

std::vector<int> BoardRules::kindsThatMakeRoom() const
{
    std::vector<int> helping;
    for (int kind : kindsMet()) {
        // Each kind is tried alone against the full board, unlike in reliveKinds, where removals
        // add up.
        if (!without(kind).noPieceFits()) helping.push_back(kind);
    }
    return helping;
}

std::vector<BoardRules::Line> BoardRules::fullLines() const
{
    std::vector<Line> lines;
    std::vector<bool> fullRow(kRows, false);
    for (int y = 0; y < kRows; ++y) {
        Line row;
        for (int x = 0; x < kColumns && kindAt(x, y) != 0; ++x) row.push_back({x, y});
        if (row.size() != static_cast<std::size_t>(kColumns)) continue;
        fullRow[static_cast<std::size_t>(y)] = true;
        lines.push_back(std::move(row));
    }
    for (int x = 0; x < kColumns; ++x) {
        Line column;
        // Counted apart from the list, which may be shorter: a full column crossed by one full row
        // lists 9 cells but has 10 occupied.
        int occupied = 0;
        for (int y = 0; y < kRows && kindAt(x, y) != 0; ++y) {
            ++occupied;
            if (!fullRow[static_cast<std::size_t>(y)]) column.push_back({x, y});
        }
        if (occupied == kRows) lines.push_back(std::move(column));
    }
    return lines;
}

// Two lines together score 5 * 2 * 3 = 30, while two single clears score 10 each.
int BoardRules::clearScore(int lines) { return 5 * lines * (lines + 1); }

int BoardRules::coinsForScore(int score) { return score > 0 ? score / 100 : 0; }

std::vector<int> BoardRules::reliveKinds() const
{
    std::vector<int> kinds = kindsMet();
    BoardRules cleared = *this;
    for (std::size_t n = 0; n < kinds.size(); ++n) {
        cleared = cleared.without(kinds[n]);
        // Tested only after a removal, so the first kind goes even if a piece fitted already. With
        // kinds 3, 5, 1 and room after the second, the result is 3, 5.
        if (!cleared.noPieceFits()) {
            kinds.resize(n + 1);
            return kinds;
        }
    }
    return {};
}

eng::Vec2 BoardRules::cellPosition(int x, int y, int margin)
{
    return {static_cast<float>(x * kCellSize + margin), static_cast<float>(y * kCellSize + kBoardBottom)};
}

VecInt BoardRules::cellAt(const eng::Vec2& point, int margin)
{
    constexpr float side = static_cast<float>(kCellSize);
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            const eng::Vec2 corner = cellPosition(x, y, margin);
            // The first match wins, so with margin 20 the point (70, 220) belongs to column 0, not
            // column 1.
            if (eng::Rect(corner.x, corner.y, side, side).containsPoint(point)) return {x, y};
        }
    }
    return {-1, -1};
}
