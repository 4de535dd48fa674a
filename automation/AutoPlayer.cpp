#include "automation/AutoPlayer.hpp"

#include "automation/PieceDrag.hpp"
#include "automation/SceneQuery.hpp"
#include "automation/Session.hpp"
#include "board/GameLayer.hpp"
#include "dialogs/GameOverDialog.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "dialogs/TipBaseLayer.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/Button.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using Phase = eng::EventDispatcher::TouchPhase;

constexpr int kSize = 10;
// A human pace, in frames of 1/60 s.
constexpr int kThinkFrames = 20;
constexpr int kHoldFrames = 9;
constexpr int kDragFrames = 21;

int clearedLines(AutoPlayer::Cells& cells)
{
    std::vector<int> rows, columns;
    for (int y = 0; y < kSize; ++y) {
        bool full = true;
        for (int x = 0; x < kSize && full; ++x) full = cells[x][y];
        if (full) rows.push_back(y);
    }
    for (int x = 0; x < kSize; ++x) {
        bool full = true;
        for (int y = 0; y < kSize && full; ++y) full = cells[x][y];
        if (full) columns.push_back(x);
    }
    for (int y : rows) {
        for (int x = 0; x < kSize; ++x) cells[x][y] = false;
    }
    for (int x : columns) {
        for (int y = 0; y < kSize; ++y) cells[x][y] = false;
    }
    return static_cast<int>(rows.size() + columns.size());
}

// Empty cells closed in on all four sides (by cubes or the edge): only a single cube fills them.
int isolatedHoles(const AutoPlayer::Cells& cells)
{
    int holes = 0;
    auto blocked = [&](int x, int y) { return x < 0 || y < 0 || x >= kSize || y >= kSize || cells[x][y]; };
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (!cells[x][y] && blocked(x - 1, y) && blocked(x + 1, y) && blocked(x, y - 1) && blocked(x, y + 1)) {
                ++holes;
            }
        }
    }
    return holes;
}

// Places left for the three largest shapes: the 3 x 3 square and the two five-cube lines.
// Counted on bit masks of the rows and columns: it runs for every candidate move.
int room(const AutoPlayer::Cells& cells)
{
    unsigned rows[kSize] = {}, columns[kSize] = {};
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (!cells[x][y]) continue;
            rows[y] |= 1u << x;
            columns[x] |= 1u << y;
        }
    }
    int count = 0;
    for (int line = 0; line < kSize; ++line) {
        for (int at = 0; at + 5 <= kSize; ++at) {
            count += ((rows[line] >> at) & 0x1fu) == 0 ? 1 : 0;
            count += ((columns[line] >> at) & 0x1fu) == 0 ? 1 : 0;
        }
    }
    for (int y = 0; y + 3 <= kSize; ++y) {
        const unsigned band = rows[y] | rows[y + 1] | rows[y + 2];
        for (int x = 0; x + 3 <= kSize; ++x) count += ((band >> x) & 0x7u) == 0 ? 1 : 0;
    }
    return count;
}

bool better(const AutoPlayer::Move& a, const AutoPlayer::Move& b)
{
    if (a.linesCleared != b.linesCleared) return a.linesCleared > b.linesCleared;
    if (a.isolatedHoles != b.isolatedHoles) return a.isolatedHoles < b.isolatedHoles;
    return a.room > b.room;
}

} // namespace

AutoPlayer::Cells AutoPlayer::afterClears(Cells cells)
{
    clearedLines(cells);
    return cells;
}

bool AutoPlayer::anyFits(const Cells& cells, const std::vector<Shape>& tray)
{
    for (const Shape& shape : tray) {
        if (shape.empty()) continue;
        for (int x0 = 0; x0 < kSize; ++x0) {
            for (int y0 = 0; y0 < kSize; ++y0) {
                if (fits(cells, shape, x0, y0)) return true;
            }
        }
    }
    return false;
}

bool AutoPlayer::fits(const Cells& cells, const Shape& shape, int x0, int y0)
{
    for (const auto& [dx, dy] : shape) {
        int x = x0 + dx, y = y0 + dy;
        if (x < 0 || y < 0 || x >= kSize || y >= kSize || cells[x][y]) return false;
    }
    return true;
}

AutoPlayer::Move AutoPlayer::chooseMove(const Cells& cells, const std::vector<Shape>& tray)
{
    Move best;
    for (std::size_t slot = 0; slot < tray.size(); ++slot) {
        const Shape& shape = tray[slot];
        if (shape.empty()) continue;
        for (int x0 = 0; x0 < kSize; ++x0) {
            for (int y0 = 0; y0 < kSize; ++y0) {
                if (!fits(cells, shape, x0, y0)) continue;
                Cells after = cells;
                for (const auto& [dx, dy] : shape) after[x0 + dx][y0 + dy] = true;
                Move move;
                move.slot = static_cast<int>(slot);
                move.anchorX = x0;
                move.anchorY = y0;
                move.linesCleared = clearedLines(after);
                move.isolatedHoles = isolatedHoles(after);
                move.room = room(after);
                if (best.slot < 0 || better(move, best)) best = move;
            }
        }
    }
    return best;
}

void AutoPlayer::planMove(GameLayer* layer, const Move& move)
{
    const CubeGroup* group = layer->getGroups()[static_cast<std::size_t>(move.slot)];
    const Cube* first = group->getCubes().front().get();
    eng::Vec2 from = PieceDrag::pickUpPoint(*layer, *group);
    eng::Vec2 to = PieceDrag::dropPoint(*layer, *group, move.anchorX + first->getDelta().x,
                                        move.anchorY + first->getDelta().y);

    m_ops.push_back([from](Session& s) { s.touch(Phase::Began, from); });
    for (int i = 0; i < kHoldFrames; ++i) m_ops.push_back([](Session&) {});
    for (int k = 1; k <= kDragFrames; ++k) {
        eng::Vec2 at = from + (to - from) * (static_cast<float>(k) / kDragFrames);
        m_ops.push_back([at](Session& s) { s.touch(Phase::Moved, at); });
    }
    m_ops.push_back([to](Session& s) { s.touch(Phase::Ended, to); });
    ++m_moves;
}

void AutoPlayer::tapAt(const eng::Vec2& point)
{
    m_ops.push_back([point](Session& s) { s.touch(Phase::Began, point); });
    m_ops.push_back([point](Session& s) { s.touch(Phase::Ended, point); });
}

void AutoPlayer::tapLater(std::function<eng::Node*()> target)
{
    // Where the finger went down, once it has.
    auto at = std::make_shared<std::optional<eng::Vec2>>();
    m_ops.push_back([target, at](Session& s) {
        if (eng::Node* node = target()) {
            *at = SceneQuery::centreOf(node);
            s.touch(Phase::Began, **at);
        }
    });
    m_ops.push_back([at](Session& s) {
        if (*at) s.touch(Phase::Ended, **at);
    });
}

bool AutoPlayer::handleDialogs(GameLayer* layer)
{
    bool dialogOpen = false;
    for (eng::Node* child : layer->getChildren()) {
        if (dynamic_cast<TipBaseLayer*>(child)) dialogOpen = true;
    }
    if (!dialogOpen) {
        m_dialog = nullptr;
        return false;
    }
    // A relive offer: let it settle like a person reading it, then watch one video per game
    // and give up after that.
    auto* relive = dynamic_cast<GameReliveDialog*>(layer->getChildByTag(109));
    if (relive != m_dialog) {
        m_dialog = relive;
        m_dialogFrames = 0;
    }
    if (relive && ++m_dialogFrames == kThinkFrames * 3) {
        // One video a game; an offer made for the coins alone (no video ready) is given up.
        const bool watch = !m_watchedVideo && PlatformHelper::getInstance()->isVideoReady();
        if (eng::ui::Button* button = SceneQuery::findButton(watch ? "Button_Video" : "Button_Close")) {
            m_watchedVideo = true;
            const eng::Size& size = button->getContentSize();
            tapAt(button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        }
    }
    return true;
}

AutoPlayer::AutoPlayer(int games, std::uint32_t firstSeed, Reporter report)
    : m_games(games), m_firstSeed(firstSeed), m_report(std::move(report))
{
}

std::string AutoPlayer::describe(const GameResult& result)
{
    char line[160];
    std::snprintf(line, sizeof line, "game %d: seed %u, score %d, lines %d, relives %d, seconds %.2f", result.game,
                  static_cast<unsigned>(result.seed), result.score, result.lines, result.relives, result.seconds);
    return line;
}

bool AutoPlayer::handleGameOver(Session& session, GameLayer* layer, const void* dialog, bool& done)
{
    if (!m_reported) {
        m_reported = true;
        GameResult result;
        result.game = m_game;
        result.seed = m_firstSeed + static_cast<std::uint32_t>(m_game - 1);
        result.score = layer->getScore();
        result.lines = layer->getLinesCleared();
        result.relives = layer->getRelives();
        result.seconds = session.time() - m_gameStart;
        if (m_report) m_report(result);
    }
    // Close the advert that came with the dialog, as a player would, and go on once the
    // dialog has settled.
    if (dialog != m_dialog) {
        m_dialog = dialog;
        m_dialogFrames = 0;
    }
    ++m_dialogFrames;
    if (m_dialogFrames == kThinkFrames * 3 && !m_dismissedAdvert) {
        m_dismissedAdvert = true;
        tapAt(eng::Vec2(20, 20));
    }
    if (m_dialogFrames <= kThinkFrames * 6) return false;
    if (m_game >= m_games) {
        done = true;
        return false;
    }
    eng::ui::Button* replay = SceneQuery::findButton("Button_Video");
    if (!replay) return false;  // not shown yet (an advert still over it): look again next frame
    // The next game is dealt from the next seed; the deal happens when the replay is tapped.
    ++m_game;
    eng::Random::seed(m_firstSeed + static_cast<std::uint32_t>(m_game - 1));
    tapAt(SceneQuery::centreOf(replay));
    m_gameStarted = false;
    m_reported = false;
    m_watchedVideo = false;
    m_dismissedAdvert = false;
    m_dialog = nullptr;
    m_dialogFrames = 0;
    m_idleFrames = 0;
    return true;
}

bool AutoPlayer::beforeFrame(Session& session)
{
    if (!m_ops.empty()) {
        auto op = std::move(m_ops.front());
        m_ops.pop_front();
        op(session);
        return false;
    }
    GameLayer* layer = GameLayer::getInstance();
    // A game begins with its deal: when the board is built (during the fade that brings it in)
    // or restarted by the replay.
    if (layer && layer->getBoardNode() && !m_gameStarted && !layer->isGameEnded()) {
        m_gameStarted = true;
        m_gameStart = session.time();
    }
    if (!layer || !layer->getBoardNode() || !layer->isRunning() || eng::Director::getInstance().isTransitioning()) {
        return false;
    }
    for (eng::Node* child : layer->getChildren()) {
        auto* over = dynamic_cast<GameOverDialog*>(child);
        // After a replay the last game's dialog is still closing: that game is reported.
        if (!over || !layer->isGameEnded() || !m_gameStarted) continue;
        bool done = false;
        handleGameOver(session, layer, over, done);
        return done;
    }
    if (handleDialogs(layer)) return false;
    if (layer->getSelectedGroup() || bombStillClearing(layer)) return false;

    const auto& groups = layer->getGroups();
    Cells cells{};
    const auto& board = layer->getBoard();
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) cells[x][y] = board[x][y] != nullptr;
    }
    // A drop's full lines clear as it lands: judge the board as it will be.
    cells = afterClears(cells);
    std::vector<Shape> tray;
    bool anyPiece = false;
    for (const CubeGroup* group : groups) {
        Shape shape;
        if (group) {
            anyPiece = true;
            for (const auto& cube : group->getCubes()) shape.emplace_back(cube->getDelta().x, cube->getDelta().y);
        }
        tray.push_back(shape);
    }
    if (!anyPiece) return false;
    if (layer->getArmedProp() != ArmedProp::NONE) {
        settleArmedProp(layer);
        return false;
    }
    // Nothing fits: the game-over check is on its way, no time to think.
    if (!anyFits(cells, tray)) {
        rescueTray(layer, cells, tray);
        return false;
    }
    for (const CubeGroup* group : groups) {
        if (group && !group->isReady()) return false;  // still fading in
    }
    if (++m_idleFrames < kThinkFrames) return false;
    m_idleFrames = 0;

    if (switchStuckPiece(layer, cells, tray) || bombWhenCrowded(layer, cells)) return false;
    Move move = chooseMove(cells, tray);
    if (move.slot >= 0) planMove(layer, move);
    // No move: the game-over check is on its way; wait for its notice and dialog.
    return false;
}
