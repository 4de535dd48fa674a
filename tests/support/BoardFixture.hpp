#pragma once

#include "board/GameLayer.hpp"
#include "data/GameData.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDir.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::ui {
class Button;
}

namespace testing_support {

// The board scene on a fresh engine: the built content, an empty writable directory, the
// configuration read, a recording audio player, a fixed seed, and the explosion animations
// loaded. Boards with given cubes and tray pieces are made by writing the snapshot a saved
// game would leave and entering the board, which resumes it.
class BoardFixture : public EngineFixture {
public:
    // A snapshot to resume: cells[x][y] kinds (0 empty), tray types and kinds (0: empty slot).
    struct Snapshot {
        int score = 0;
        std::map<std::pair<int, int>, int> cubes;
        int trayType[3] = {0, 0, 0};
        int trayKind[3] = {0, 0, 0};
    };
    // Every row (y) filled with `kind` except the given columns.
    static Snapshot rowsExcept(const std::vector<int>& rows, const std::vector<int>& freeColumns, int kind);

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a new board scene (it enters at once) and returns its layer.
    GameLayer* enterBoard();
    // Stores the snapshot and marks it to be resumed by the next board.
    void storeSnapshot(const Snapshot& snapshot);

    // A point of the board node's space in window design points (what a touch carries).
    eng::Vec2 worldOf(const eng::Vec2& boardPoint) const;
    void touch(eng::EventDispatcher::TouchPhase phase, const eng::Vec2& boardPoint);
    // Picks up the piece of `slot`, waits for the lift, drags it so that its first cube lies
    // on `cell`, and releases it (no frames after the release).
    void dropPiece(int slot, int cellX, int cellY);
    // Waits until every tray piece is ready.
    void waitUntilReady();
    // Resumes a board with row 0 full but for (0, 0) and single cubes in the tray, and drops
    // the first on (0, 0): the row is cleared, its explosion chain starting when the cube has
    // landed (no frames after the release).
    void dropClearingRowZero();
    // A finger's tap at a window point (design points), a frame after each half.
    static void tapWindow(const eng::Vec2& at);
    // Taps the centre of the button as a finger would.
    static void tapButton(eng::ui::Button* button);

    const std::vector<std::string>& sounds() const { return audio->getStartedEffects(); }
    int count(const std::string& sound) const;
    // Log lines written since the fixture started.
    std::vector<std::string> log;

    std::unique_ptr<test::TempDir> writable;
    eng::RecordingAudioPlayer* audio = nullptr;
    GameLayer* layer = nullptr;

private:
    int m_logListener = 0;
};

} // namespace testing_support
