#pragma once

#include "engine/base/Geometry.hpp"

#include <array>
#include <deque>
#include <functional>
#include <vector>

class GameLayer;
class Session;

// The built-in player: it looks at the board and the tray like a player would, picks a move,
// and makes it with ordinary touch events at a human pace, through the same handlers a finger
// reaches. It plays until the game has ended and the game-over dialog is on screen.
class AutoPlayer {
public:
    // One candidate move: the tray slot, and the cell where the piece's first cube lands.
    struct Move {
        int slot = -1;
        int anchorX = 0, anchorY = 0;  // the cell of the shape's (0, 0) corner
        int linesCleared = 0;
        int isolatedHoles = 0;
        int room = 0;
    };
    // The board as occupied cells, cells[x][y]. A plain array: every candidate move copies it.
    using Cells = std::array<std::array<bool, 10>, 10>;
    // A shape as the (column, row) of each cube.
    using Shape = std::vector<std::pair<int, int>>;

    // Does what is due before the next frame; true when the game is over and the player done.
    bool beforeFrame(Session& session);
    std::size_t movesMade() const { return m_moves; }

    // The evaluation, exposed for tests: the best move for these shapes on these cells (slot -1
    // when none fits). Lines cleared first, then the fewest isolated holes, then the most room
    // left for the three largest shapes.
    static Move chooseMove(const Cells& cells, const std::vector<Shape>& tray);
    static bool fits(const Cells& cells, const Shape& shape, int x0, int y0);

private:
    void planMove(GameLayer* layer, const Move& move);
    bool handleDialogs(GameLayer* layer);
    void tapAt(const eng::Vec2& point);

    std::deque<std::function<void(Session&)>> m_ops;
    int m_idleFrames = 0;
    // Frames the current relive offer or game-over dialog has been on screen.
    int m_dialogFrames = 0;
    const void* m_dialog = nullptr;
    std::size_t m_moves = 0;
    bool m_watchedVideo = false;
    bool m_dismissedAdvert = false;
};
