#pragma once

#include "automation/ScriptRunner.hpp"
#include "automation/Session.hpp"
#include "engine/render/RendererKind.hpp"
#include "support/TempDir.hpp"

#include <json/json.h>
#include <gtest/gtest.h>

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A frame of the board to write as a screenshot: the script steps once the board has come up,
// over the fresh deal or over the full board of ScenarioFixture::fullBoardBut00.
struct BoardShot {
    const char* name;
    const char* steps;
    bool fullBoard;
};

// The real game, headless, driven through the automation layer with a fixed seed, a fixed
// clock and a temporary writable directory, exactly as `glintwork --headless --script` runs it.
class ScenarioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the script on a fresh session; returns the status and leaves the dump in `state`.
    ScriptRunner::Status run(const std::string& script, bool videoReady = true);
    // Whether an OpenGL ES 2 view can be made on this machine (Mesa's EGL and llvmpipe).
    static bool openGLES2Available();

    // Launches a fresh session (launchSeed, the fixed clock, the temporary writable directory, a
    // frame of `frameWidth` x `frameHeight` pixels) without running anything; false on failure.
    bool launch(bool videoReady = true);
    // Stores a saved game for the next launch: cells (x, y, kind) and tray (type, kind) x 3.
    void storeSavedGame(const std::string& cellsJson, const std::string& trayJson, int score = 0);

    // Runs `pass` (one pass of the loop) until the board is up, no transition runs and the piece
    // in tray slot `slot` is ready to be picked up; false (with the failure recorded) when that
    // takes more than 600 passes.
    static bool untilTrayPieceIsReady(int slot, const std::function<void()>& pass);
    // Whether a JSON list of strings holds `text`.
    static bool contains(const Json::Value& list, const std::string& text);
    // Whether the dump's "layers" hold one of class `cls`.
    static bool hasLayer(const Json::Value& layers, const std::string& cls);
    // The cubes of the dump's board.
    static int cubesOnBoard(const Json::Value& board);

    // A saved game whose tray ends the game at once: no five free cells in a row anywhere
    // and no full column (rows 0..8 blocked at x = 2 and x = 7, the top row at x = 3 and
    // x = 8; kinds 3 on the left, 1 on the right), and in the tray a five-wide piece and a
    // single cube (slot 1) to drop on a free cell such as (9, 0).
    static const char* const kNoFiveInARow;
    static const char* const kFiveWideAndSingle;
    // Every cell but (0, 0) taken, kinds in a pattern: a single cube dropped into (0, 0)
    // clears twenty lines at once, with every explosion playing (the heaviest frame). Its tray
    // is kSingleCube.
    static std::string fullBoardBut00();
    static const char* const kSingleCube;
    // Runs the shot's steps on a fresh session and writes the frame to `path`; false (with the
    // failure recorded) when the script does not finish. The session stays for the caller.
    bool takeShot(const BoardShot& shot, const std::string& path);
    // Where compared frames are left for a person to look at: <build>/renderer-shots/.
    static std::string shotFolder();

    // The wall clock at launch (`--now`) and the seed (`--seed`) of the next run.
    std::int64_t launchTime = 1798000000;
    std::uint32_t launchSeed = 3;
    // The window of the next run (`--frame`), in pixels.
    int frameWidth = 480, frameHeight = 800;
    std::unique_ptr<test::TempDir> writable;
    std::unique_ptr<Session> session;
    // What the next run draws with (--renderer); software when unset, as headless runs default.
    std::optional<eng::RendererKind> renderer;
    // Whether the next run draws every frame (--render), not only its screenshots.
    bool renderEveryFrame = false;
    // The content root of the next run (--content); the built one when empty.
    std::string contentRoot;
    Json::Value state;
    std::string error;

    // Watched after every frame of the last run: the most dialogs open at once over the
    // running scene (dialogs inside a dialog count with it), and how often a dialog of each
    // class opened.
    int mostDialogsAtOnce = 0;
    std::map<std::string, int> dialogsOpened;
    // The classes of the root layers and of the game's screens (the dump's "layers") seen
    // after any frame of the last run.
    std::set<std::string> screensSeen;

private:
    void watchDialogs();
    std::vector<eng::RefPtr<eng::Node>> m_openDialogs;
};
