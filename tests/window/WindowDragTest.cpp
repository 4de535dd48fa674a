// The real program in a real window under Xvfb, driven by xdotool as a person's mouse would:
// find the window by its title (the game's name), press on a tray piece, drag it onto the
// board, release; and close the window.

#include "support/TempDir.hpp"

#include <json/json.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

bool onPath(const std::string& program)
{
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Resumes a saved game (an empty board and a 2 x 2 square of kind 5 in slot 0) in a real
// window, drags the square onto cells (3, 4) to (4, 5) with xdotool, and then ends the program
// with `ending`, a shell line that may use $program. `extraOptions` go to the program.
void dragTheSquareInAWindow(test::TempDir& dir, const std::string& extraOptions, const std::string& ending)
{
    std::string cells = "[";
    for (int x = 0; x < 10; ++x) cells += std::string(x ? "," : "") + "[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]";
    cells += "]";
    ASSERT_TRUE(dir.write("GameData.dat", "{\"GameData\": {\"score\": 0, \"data\": " + cells +
                                              ", \"groupData\": [10, -1, -1], \"groupImgData\": [5, 0, 0]}}"));
    ASSERT_TRUE(dir.write("UserDefualt.dat", "{\"UserDefault\": {\"IsSaveData\": true}}"));

    // The window is 480 x 800 pixels showing 640 x 1066.67 design points (0.75 pixel a point).
    // Slot 0's centre lies at design (145, 218.33): pixel (109, 636). Lifted, the square's first
    // cube lands on cell (3, 4) when the finger is at design (270, 463.33): pixel (203, 452).
    const std::string program = std::string(GLINTWORK_BINARY_DIR) + "/glintwork";
    std::ostringstream script;
    // A real X window (the test programs otherwise run on SDL's dummy video driver); the X and
    // GL libraries keep allocations to the end: no leak check of the program here.
    script << "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 '" << program << "' --content '" << GLINTWORK_TEST_CONTENT << "' --writable-dir '" << dir.path() << "' --seed 5 " << extraOptions
           << " > '" << dir.file("program.log") << "' 2>&1 & program=$!; "
           << "window=; for i in $(seq 200); do "
           << "  window=$(xdotool search --onlyvisible --name '^Glintwork$' 2>/dev/null | head -n 1); "
           << "  [ -n \"$window\" ] && break; sleep 0.1; done; "
           << "[ -n \"$window\" ] || { echo 'no window'; kill $program; exit 1; }; "
           // Logo, loading and the fades take about 2.1 s before the board takes touches.
           << "sleep 4; "
           << "xdotool mousemove --window $window 109 636 mousedown 1; sleep 0.4; "
           << "for step in 1 2 3 4 5 6 7 8 9 10; do "
           << "  x=$((109 + (203 - 109) * step / 10)); y=$((636 + (452 - 636) * step / 10)); "
           << "  xdotool mousemove --window $window $x $y; sleep 0.03; done; "
           << "sleep 0.3; xdotool mouseup 1; " << ending;
    ASSERT_TRUE(dir.write("drag.sh", script.str() + "\n"));
    std::string command = "SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s '-screen 0 640x900x24' sh '" +
                          dir.file("drag.sh") + "' > '" + dir.file("xvfb.log") + "' 2>&1";
    int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << dir.read("xvfb.log") << dir.read("program.log");
}

Json::Value parsed(const std::string& text)
{
    Json::Value value;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors;
    return value;
}

TEST(WindowDragTest, XdotoolDragsATrayPieceOntoTheBoardAndItScores)
{
    if (!onPath("xvfb-run") || !onPath("xdotool")) GTEST_SKIP() << "xvfb-run and xdotool are needed";
    test::TempDir dir("window");
    const std::string dump = dir.file("dump.json");
    dragTheSquareInAWindow(dir, "--seconds 14 --dump '" + dump + "'", "wait $program");
    if (::testing::Test::HasFatalFailure()) return;

    const Json::Value state = parsed(dir.read("dump.json"));
    const Json::Value& board = state["board"];
    ASSERT_TRUE(board.isObject());
    EXPECT_EQ(board["cells"][3][4], 5);
    EXPECT_EQ(board["cells"][4][4], 5);
    EXPECT_EQ(board["cells"][3][5], 5);
    EXPECT_EQ(board["cells"][4][5], 5);
    EXPECT_EQ(board["score"], 4);
    // The square was the only piece: the emptied tray was dealt again.
    for (const Json::Value& piece : board["tray"]) EXPECT_TRUE(piece.isObject());
    bool landed = false;
    for (const Json::Value& sound : state["sounds"]) landed = landed || sound == "sounds/putbolok.mp3";
    EXPECT_TRUE(landed);
}

// Closing the window is a phone's app being swiped away, which goes to the background first:
// the game in progress is saved and the next launch resumes it.
TEST(WindowDragTest, ClosingTheWindowKeepsTheGameInProgress)
{
    if (!onPath("xvfb-run") || !onPath("xdotool")) GTEST_SKIP() << "xvfb-run and xdotool are needed";
    test::TempDir dir("window");
    // SDL turns the termination signal into the window's quit event.
    dragTheSquareInAWindow(dir, "", "sleep 1; kill -TERM $program; wait $program");
    if (::testing::Test::HasFatalFailure()) return;

    EXPECT_TRUE(parsed(dir.read("UserDefualt.dat"))["UserDefault"]["IsSaveData"].asBool());
    const Json::Value game = parsed(dir.read("GameData.dat"))["GameData"];
    EXPECT_EQ(game["score"], 4);
    EXPECT_EQ(game["data"][3][4], 5);
    EXPECT_EQ(game["data"][4][5], 5);
}

} // namespace
