// The built-in player's use of the props: it taps their buttons like a player, and only
// with props in stock.

#include "automation/AutoPlayer.hpp"

#include "automation/PieceDrag.hpp"
#include "automation/SceneQuery.hpp"
#include "automation/Session.hpp"
#include "board/BoardRules.hpp"
#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/GameTypeSelectDialog.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

namespace {

// Must agree with the 10 x 10 arrays of AutoPlayer::Cells, which have a fixed size.
constexpr int kSize = 10;
// A board with this many cubes is crowded enough for a bomb.
constexpr int kCrowdedCells = 50;
// Frames a player waits for the select dialog to slide in (0.5 s, and the dialog takes no
// tap before it has arrived) and to read it before choosing.
constexpr int kReadFrames = 36;
// Longest wait for a bomb's chain (0.2 s a cube) before playing on regardless.
constexpr int kLongestBombWait = 60 * 8;

// Handed to chooseSwitch as its lookup; a test can pass a table of its own instead.
AutoPlayer::Shape shapeOfType(int type)
{
    return GameConfig::getInstance()->getGroupDataByType(type).cubeCells();
}

// Tries the shape as a tray of one. An empty shape gives false, since anyFits skips empty slots.
bool fitsAnywhere(const AutoPlayer::Cells& cells, const AutoPlayer::Shape& shape)
{
    return AutoPlayer::anyFits(cells, {shape});
}

// Null while the layer has no such dialog among its children, so callers must check.
GameTypeSelectDialog* selectDialogOf(GameLayer* layer)
{
    for (eng::Node* child : layer->getChildren()) {
        if (auto* dialog = dynamic_cast<GameTypeSelectDialog*>(child)) return dialog;
    }
    return nullptr;
}

} // namespace

std::pair<int, int> AutoPlayer::bombTarget(const Kinds& kinds)
{
    // Index 0 is never counted and stays at zero, so it serves as the "no kind yet" start for the
    // search below.
    int count[9] = {};
    for (const auto& column : kinds) {
        for (int kind : column) {
            if (kind >= 1 && kind <= 8) ++count[kind];
        }
    }
    int best = 0;
    for (int kind = 1; kind <= 8; ++kind) {
        // Strictly greater keeps the lower kind on a tie: with seven cubes each of kinds 2 and 5,
        // best stays 2.
        if (count[kind] > count[best]) best = kind;
    }
    // With best still 0 the loop does not start, and the result is (-1, -1).
    for (int x = 0; best && x < static_cast<int>(kinds.size()); ++x) {
        for (int y = 0; y < static_cast<int>(kinds[x].size()); ++y) {
            if (kinds[x][y] == best) return {x, y};
        }
    }
    return {-1, -1};
}

// Each other shape of a stuck piece's family is tried as a one-piece tray through chooseMove. The
// move's slot is then 0 or -1 and only tells whether the shape fits; the real slot comes from the
// outer loop.
AutoPlayer::SwitchChoice AutoPlayer::chooseSwitch(const Cells& cells, const std::vector<Shape>& tray,
                                                  const std::vector<std::vector<int>>& families,
                                                  const std::function<Shape(int type)>& shapeOfType)
{
    for (std::size_t slot = 0; slot < tray.size() && slot < families.size(); ++slot) {
        // An empty family, as familiesOf gives for a piece that is not ready, leaves the inner
        // loop nothing to try, so that slot is never chosen.
        if (tray[slot].empty() || fitsAnywhere(cells, tray[slot])) continue;
        SwitchChoice choice;
        Move bestMove;
        for (int type : families[slot]) {
            Shape shape = shapeOfType(type);
            if (shape.empty() || shape == tray[slot]) continue;
            Move move = chooseMove(cells, {shape});
            if (move.slot < 0) continue;
            // The same order as chooseMove uses within one shape, and it must stay in step with
            // it. A move that clears one line and leaves three holes beats one that clears none
            // and leaves no hole. On a full tie the earlier type stays.
            const bool better = choice.slot < 0 || move.linesCleared > bestMove.linesCleared ||
                                (move.linesCleared == bestMove.linesCleared &&
                                 (move.isolatedHoles < bestMove.isolatedHoles ||
                                  (move.isolatedHoles == bestMove.isolatedHoles && move.room > bestMove.room)));
            if (!better) continue;
            choice = SwitchChoice{static_cast<int>(slot), type};
            bestMove = move;
        }
        // The first slot that can be helped wins; later slots are not compared with it.
        if (choice.slot >= 0) return choice;
    }
    return {};
}

namespace {

// What the player sees of a tray: the family of each ready piece (empty for slots it cannot
// pick up now).
std::vector<std::vector<int>> familiesOf(GameLayer* layer)
{
    // One entry per slot, empty ones included, so that an index here means the same slot as in the
    // tray.
    std::vector<std::vector<int>> families;
    for (const CubeGroup* group : layer->getGroups()) {
        if (group && group->isReady()) {
            families.push_back(GameConfig::getInstance()->getGroupClassifyByType(group->getType()));
        } else {
            families.emplace_back();
        }
    }
    return families;
}

} // namespace

// Called when no piece fits, without the usual thinking pause. The order matters: with a refresh
// in stock, neither the bomb nor giving up is reached. Whatever is queued here runs first in the
// following frames, so the rescue is not planned twice while its taps are pending.
bool AutoPlayer::rescueTray(GameLayer* layer, const Cells& cells, const std::vector<Shape>& tray)
{
    GameConfig* config = GameConfig::getInstance();
    if (config->getPropNum(PROP_SWITCH) > 0 && switchStuckPiece(layer, cells, tray)) return true;
    if (config->getPropNum(PROP_REFRESH) > 0) {
        planRefresh();
        return true;
    }
    if (bombToMakeRoom(layer)) return true;
    // Nothing in hand helps: a board the props were still to save is given up.
    if (layer->isStuck()) {
        tapLater([]() -> eng::Node* { return SceneQuery::findButton("StuckUI/Button_GiveUp"); });
        return true;
    }
    return false;
}

bool AutoPlayer::bombToMakeRoom(GameLayer* layer)
{
    if (GameConfig::getInstance()->getPropNum(PROP_BOMB) < 1) return false;
    BoardRules::Kinds kinds{};
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            const Cube* cube = layer->getBoard()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            kinds[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cube ? cube->getIndex() : 0;
        }
    }
    std::vector<BoardRules::Shape> shapes;
    for (const CubeGroup* group : layer->getGroups()) {
        if (!group) continue;
        BoardRules::Shape shape;
        for (const auto& cube : group->getCubes()) shape.push_back(cube->getDelta());
        shapes.push_back(shape);
    }
    // BoardRules decides which kinds would help, from the kinds on the board and the shapes of the
    // pieces left in the tray.
    const std::vector<int> helping = BoardRules(kinds, shapes).kindsThatMakeRoom();
    if (helping.empty()) return false;
    // The first kind that makes room, set off on its first cube.
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (kinds[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] != helping.front()) continue;
            // Every cell of the kind is noted, not just the tapped one: bombStillClearing holds
            // the next move until all of them are free.
            m_bombCells.clear();
            for (int cx = 0; cx < kSize; ++cx) {
                for (int cy = 0; cy < kSize; ++cy) {
                    if (kinds[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)] == helping.front()) {
                        m_bombCells.emplace_back(cx, cy);
                    }
                }
            }
            m_bombWaitFrames = 0;
            // The button must be tapped before the cube, as the first tap arms the bomb and the
            // second picks its target.
            tapLater([] { return GameLayer::getInstance() ? GameLayer::getInstance()->getBombButton() : nullptr; });
            tapAt(PieceDrag::cellCentre(*layer, x, y));
            return true;
        }
    }
    return false;
}

bool AutoPlayer::switchStuckPiece(GameLayer* layer, const Cells& cells, const std::vector<Shape>& tray)
{
    if (GameConfig::getInstance()->getPropNum(PROP_SWITCH) < 1) return false;
    SwitchChoice choice = chooseSwitch(cells, tray, familiesOf(layer), shapeOfType);
    if (choice.slot < 0) return false;
    // Not null: a slot is chosen only if its family is not empty, and familiesOf fills that in
    // only for a ready piece.
    const CubeGroup* group = layer->getGroups()[static_cast<std::size_t>(choice.slot)];
    // The dialog lists the family in order without the piece's own type.
    int candidate = 0;
    // Counts the listed types before the chosen one. For a family 4, 5, 6 with a piece of type 5
    // and a choice of 6, type 4 counts, 5 is skipped and the candidate is 1.
    for (int type : GameConfig::getInstance()->getGroupClassifyByType(group->getType())) {
        if (type == choice.type) break;
        if (type != group->getType()) ++candidate;
    }
    planSwitch(choice.slot, candidate);
    return true;
}

// beforeFrame runs one queued step a frame: two for the button, two for the piece, 36 of waiting
// and two for the candidate, 42 frames in all.
void AutoPlayer::planSwitch(int slot, int candidate)
{
    tapLater([] { return GameLayer::getInstance() ? GameLayer::getInstance()->getSwitchButton() : nullptr; });
    // The slot is captured rather than the piece, which is looked up again in each step because
    // the layer or the piece may be gone by then.
    m_ops.push_back([slot](Session& s) {
        GameLayer* layer = GameLayer::getInstance();
        const CubeGroup* group = layer ? layer->getGroups()[static_cast<std::size_t>(slot)] : nullptr;
        if (group) s.touch(eng::EventDispatcher::TouchPhase::Began, PieceDrag::pickUpPoint(*layer, *group));
    });
    m_ops.push_back([slot](Session& s) {
        GameLayer* layer = GameLayer::getInstance();
        const CubeGroup* group = layer ? layer->getGroups()[static_cast<std::size_t>(slot)] : nullptr;
        if (group) s.touch(eng::EventDispatcher::TouchPhase::Ended, PieceDrag::pickUpPoint(*layer, *group));
    });
    for (int i = 0; i < kReadFrames; ++i) m_ops.push_back([](Session&) {});
    tapLater([candidate]() -> eng::Node* {
        GameLayer* layer = GameLayer::getInstance();
        GameTypeSelectDialog* dialog = layer ? selectDialogOf(layer) : nullptr;
        // With no dialog, or too short a list, nothing is tapped. If the switch is then still
        // armed, beforeFrame turns to settleArmedProp.
        if (!dialog || candidate >= static_cast<int>(dialog->getCandidates().size())) return nullptr;
        return dialog->getCandidates()[static_cast<std::size_t>(candidate)];
    });
}

void AutoPlayer::planRefresh()
{
    tapLater([] { return GameLayer::getInstance() ? GameLayer::getInstance()->getRefreshButton() : nullptr; });
}

bool AutoPlayer::bombWhenCrowded(GameLayer* layer, const Cells& cells)
{
    if (GameConfig::getInstance()->getPropNum(PROP_BOMB) < 1) return false;
    // The cells come with full lines already cleared, so cubes about to vanish do not count. A
    // board of 52 cubes with one full row counts as 42 and keeps the bomb.
    int occupied = 0;
    for (const auto& column : cells) {
        for (bool cell : column) occupied += cell;
    }
    if (occupied < kCrowdedCells) return false;

    Kinds kinds(kSize, std::vector<int>(kSize, 0));
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            const Cube* cube = layer->getBoard()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            kinds[x][y] = cube ? cube->getIndex() : 0;
        }
    }
    const auto [x, y] = bombTarget(kinds);
    // No cube of kinds 1 to 8 was found; x must be checked before it is used as an index below.
    if (x < 0) return false;
    m_bombCells.clear();
    for (int cx = 0; cx < kSize; ++cx) {
        for (int cy = 0; cy < kSize; ++cy) {
            if (kinds[cx][cy] == kinds[x][y]) m_bombCells.emplace_back(cx, cy);
        }
    }
    m_bombWaitFrames = 0;
    tapLater([] { return GameLayer::getInstance() ? GameLayer::getInstance()->getBombButton() : nullptr; });
    tapAt(PieceDrag::cellCentre(*layer, x, y));
    return true;
}

bool AutoPlayer::bombStillClearing(GameLayer* layer)
{
    // The list is filled when a bomb is planned, but beforeFrame asks here only after the queued
    // taps have run.
    if (m_bombCells.empty()) return false;
    // The chain frees the cells one by one, and nothing drops on them meanwhile: wait until
    // they are all free (or a new game has cleared them).
    const auto& board = layer->getBoard();
    std::vector<std::pair<int, int>> waiting;
    for (const auto& [x, y] : m_bombCells) {
        if (board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) waiting.emplace_back(x, y);
    }
    m_bombCells = waiting;
    // The count rises once for each call that still finds cubes. On the 481st the list is dropped,
    // so a cell that never frees cannot stall the run.
    if (!m_bombCells.empty() && ++m_bombWaitFrames > kLongestBombWait) m_bombCells.clear();
    return !m_bombCells.empty();
}

void AutoPlayer::settleArmedProp(GameLayer* layer)
{
    // A tap on the armed prop's button disarms it.
    const bool bomb = layer->getArmedProp() == ArmedProp::BOMB;
    m_bombCells.clear();
    tapLater([bomb]() -> eng::Node* {
        GameLayer* board = GameLayer::getInstance();
        if (!board) return nullptr;
        return bomb ? board->getBombButton() : board->getSwitchButton();
    });
}
