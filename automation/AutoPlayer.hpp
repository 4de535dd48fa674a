#pragma once

#include "engine/base/Geometry.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class GameLayer;
class Session;

namespace eng {
class Node;
}

// The built-in player: it looks at the board and the tray like a player would, picks a move,
// and makes it with ordinary touch events at a human pace, through the same handlers a finger
// reaches. It plays a number of games in a row, each next one started with the game-over
// dialog's replay, and stops once the last has ended and its game-over dialog is on screen.
//
// Each game is played from a seed of its own: the first from the seed the run was given, each
// next one from the seed after (the shared generator is seeded again just before the replay),
// so that any game of a long run is dealt again by a run of one game with its seed.
//
// It uses the props the profile holds, by tapping their buttons: when no tray piece fits, a
// switch of a piece whose family has a shape that fits, otherwise a refresh, otherwise the
// bomb on a kind whose clearing makes room, and when none of them can help a board that waits
// for one ("No room: use a prop") is given up; a switch also for a single piece that fits
// nowhere while a shape of its family does; and when the board is crowded, the bomb on the
// kind with the most cubes. It watches one rewarded video per game at the relive offer and
// gives the relive up otherwise (the second time, or with no video ready). Every choice
// follows from what is on screen, so a run stays the same for a seed.
class AutoPlayer {
public:
    // One game played to its end.
    struct GameResult {
        int game = 0;             // 1, 2, ...
        std::uint32_t seed = 0;   // the seed the generator had when the game began
        int score = 0;
        int lines = 0;            // lines cleared
        int relives = 0;
        double seconds = 0;       // game time from the start of the game to its end
    };
    using Reporter = std::function<void(const GameResult&)>;

    // Plays `games` games; the first was dealt from `firstSeed`. `report` hears of each game
    // as it ends.
    explicit AutoPlayer(int games = 1, std::uint32_t firstSeed = 0, Reporter report = nullptr);

    // The line a game is reported by on standard output:
    // "game I: seed S, score N, lines L, relives R, seconds T".
    static std::string describe(const GameResult& result);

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
    // Whether any shape of the tray fits anywhere (empty shapes are empty slots).
    static bool anyFits(const Cells& cells, const std::vector<Shape>& tray);
    // The cells as they will be once the full rows and columns on them have cleared.
    static Cells afterClears(Cells cells);

    // The prop decisions, exposed for tests (AutoPlayerProps.cpp). The kinds of the board,
    // kinds[x][y] (0 empty).
    using Kinds = std::vector<std::vector<int>>;
    // Where to set the bomb off: the first cube (x, then y) of the kind with the most cubes
    // (the lower kind on a tie); (-1, -1) on an empty board.
    static std::pair<int, int> bombTarget(const Kinds& kinds);
    // The piece worth switching and its new shape: the first slot whose shape fits nowhere
    // while another shape of its family does (the one with the best move, the first on a tie),
    // as {slot, type}; {-1, 0} when there is none. `families[slot]` lists the family's types
    // and `shapes` maps each type to its shape.
    struct SwitchChoice {
        int slot = -1;
        int type = 0;
    };
    static SwitchChoice chooseSwitch(const Cells& cells, const std::vector<Shape>& tray,
                                     const std::vector<std::vector<int>>& families,
                                     const std::function<Shape(int type)>& shapeOfType);

private:
    void planMove(GameLayer* layer, const Move& move);
    bool handleDialogs(GameLayer* layer);
    void tapAt(const eng::Vec2& point);
    // A tap on what `target` finds when the tap begins (nothing when it finds nothing).
    void tapLater(std::function<eng::Node*()> target);
    // Props (AutoPlayerProps.cpp). Each queues its taps and tells whether it did.
    bool rescueTray(GameLayer* layer, const Cells& cells, const std::vector<Shape>& tray);
    bool switchStuckPiece(GameLayer* layer, const Cells& cells, const std::vector<Shape>& tray);
    bool bombWhenCrowded(GameLayer* layer, const Cells& cells);
    // No piece fits: the bomb on the first kind whose clearing makes room, if one does.
    bool bombToMakeRoom(GameLayer* layer);
    void planSwitch(int slot, int candidate);
    void planRefresh();
    // A prop left armed (its target gone): tapped off again.
    void settleArmedProp(GameLayer* layer);
    // Whether the cubes of the last bomb are still waiting for their explosion.
    bool bombStillClearing(GameLayer* layer);
    // The game has ended and its dialog is up: reports it once, closes the advert, and then
    // either replays (true: carry on) or is done (false, once the dialog has settled).
    bool handleGameOver(Session& session, GameLayer* layer, const void* dialog, bool& done);

    std::deque<std::function<void(Session&)>> m_ops;
    int m_idleFrames = 0;
    // Frames the current relive offer or game-over dialog has been on screen.
    int m_dialogFrames = 0;
    const void* m_dialog = nullptr;
    std::size_t m_moves = 0;
    bool m_watchedVideo = false;
    bool m_dismissedAdvert = false;
    // The cells the last bomb is clearing, and the frames spent waiting for them.
    std::vector<std::pair<int, int>> m_bombCells;
    int m_bombWaitFrames = 0;

    int m_games;
    std::uint32_t m_firstSeed;
    Reporter m_report;
    int m_game = 1;             // the game being played
    bool m_gameStarted = false; // whether the current game has begun (its board seen in play)
    bool m_reported = false;    // whether the current game's end has been reported
    double m_gameStart = 0;     // game time at which the current game began
};
