// The glintwork program as its users start it: the exit status and the message of each kind of
// input it must refuse or cannot carry out, and what it must do without being told.
#include "ProgramRun.hpp"

#include "data/JsonText.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;  // "{dir}" stands for a fresh scratch directory
    std::function<void(const test::TempDir&)> setUp;
    int status;
    const char* stream;  // "out" or "err": where `text` must appear
    const char* text;
};

std::vector<std::string> expand(const std::vector<std::string>& args, const std::string& dir)
{
    std::vector<std::string> out;
    for (std::string arg : args) {
        for (std::size_t at; (at = arg.find("{dir}")) != std::string::npos;) arg.replace(at, 5, dir);
        out.push_back(arg);
    }
    return out;
}

void runCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("glintwork-cli");
        if (c.setUp) c.setUp(dir);
        ProgramRun run(expand(c.args, dir.path()));
        EXPECT_EQ(run.status, c.status) << "out:\n" << run.out << "err:\n" << run.err;
        const std::string& text = std::string(c.stream) == "out" ? run.out : run.err;
        EXPECT_NE(text.find(c.text), std::string::npos) << c.stream << ":\n" << text;
    }
}

void writeScript(const test::TempDir& dir, const std::string& text) { dir.write("script.json", text); }

TEST(CommandLineTest, HelpPrintsTheUsageAndBadCommandLinesExitTwo)
{
    runCases({
        {"--help", {"--help"}, nullptr, 0, "out", "usage: glintwork"},
        {"-h, after other options", {"--headless", "--seconds", "1", "-h"}, nullptr, 0, "out", "docs/glintwork.md"},
        {"an unknown option", {"--frobnicate"}, nullptr, 2, "err", "unknown option \"--frobnicate\""},
        // An empty writable directory once fell back to the player's real one.
        {"an empty writable directory", {"--headless", "--seconds", "1", "--writable-dir", ""}, nullptr, 2, "err",
         "--writable-dir needs a path, not an empty one"},
        {"an empty content root", {"--headless", "--seconds", "1", "--content", ""}, nullptr, 2, "err",
         "--content needs a path"},
        {"an empty script", {"--headless", "--script", ""}, nullptr, 2, "err", "--script needs a path"},
        {"an empty dump", {"--headless", "--seconds", "1", "--dump", ""}, nullptr, 2, "err", "--dump needs a path"},
        {"--games without --autoplay", {"--headless", "--seconds", "1", "--games", "3"}, nullptr, 2, "err",
         "--games only applies to --autoplay"},
        {"no games", {"--headless", "--autoplay", "--games", "0"}, nullptr, 2, "err", "--games needs a number"},
        // A run's length has the bound of a script's durations: 1e308 once ran for ever.
        {"--seconds past a day", {"--headless", "--seconds", "1e308"}, nullptr, 2, "err",
         "--seconds needs a number of seconds from 0 to 86400, not \"1e308\""},
        {"--seconds just past a day", {"--headless", "--seconds", "86400.01"}, nullptr, 2, "err",
         "--seconds needs a number of seconds from 0 to 86400"},
        {"--seconds not a number", {"--headless", "--seconds", "nan"}, nullptr, 2, "err", "--seconds needs"},
        {"--seconds negative", {"--headless", "--seconds", "-1"}, nullptr, 2, "err", "--seconds needs"},
        // The clock is 64-bit seconds of the years 1 to 9999: a word, or a second past them
        // (or past 64 bits), is no clock to start from.
        {"--now not a number", {"--headless", "--seconds", "1", "--now", "2200000000s"}, nullptr, 2, "err",
         "--now needs whole seconds since the epoch from -62135596800 to 253402300799 (the years 1 to 9999), not "
         "\"2200000000s\""},
        {"--now after the year 9999", {"--headless", "--seconds", "1", "--now", "253402300800"}, nullptr, 2, "err",
         "--now needs whole seconds since the epoch from"},
        {"--now before the year 1", {"--headless", "--seconds", "1", "--now", "-62135596801"}, nullptr, 2, "err",
         "--now needs whole seconds since the epoch from"},
        {"--now past 64 bits", {"--headless", "--seconds", "1", "--now", "9223372036854775808"}, nullptr, 2, "err",
         "--now needs whole seconds since the epoch from"},
        {"a scale of nothing", {"--scale", "0"}, nullptr, 2, "err", "--scale needs a factor from 0.1 to 8, not \"0\""},
        {"a scale past the limit", {"--scale", "9"}, nullptr, 2, "err", "--scale needs a factor"},
        {"a scale that is no number", {"--scale", "2x"}, nullptr, 2, "err", "--scale needs a factor"},
        {"a scale without a window", {"--headless", "--seconds", "1", "--scale", "2"}, nullptr, 2, "err",
         "--scale only applies to a window"},
        {"a script nested too deep",
         {"--headless", "--writable-dir", "{dir}save", "--script", "{dir}script.json"},
         [](const test::TempDir& dir) { writeScript(dir, std::string(200000, '[')); }, 2, "err",
         "the script nests deeper than 64 levels"},
        {"a wait past the limit",
         {"--headless", "--writable-dir", "{dir}save", "--script", "{dir}script.json"},
         [](const test::TempDir& dir) { writeScript(dir, R"([{"wait": 1}, {"wait": 1e6}])"); }, 2, "err",
         "step 1: \"wait\" needs a number of seconds from 0 to 86400"},
        {"text after the script's array",
         {"--headless", "--writable-dir", "{dir}save", "--script", "{dir}script.json"},
         [](const test::TempDir& dir) { writeScript(dir, "[{\"wait\": 1}] x"); }, 2, "err", "Line 1, Column 15"},
        {"a NUL byte after the script's array",
         {"--headless", "--writable-dir", "{dir}save", "--script", "{dir}script.json"},
         [](const test::TempDir& dir) { writeScript(dir, std::string("[{\"wait\": 1}]\0", 14)); }, 2, "err",
         "a NUL byte at line 1, column 14"},
    });
}

// Without a display SDL falls back to a video driver that shows nothing; a window run there
// once went on for ever with nobody to see it. A driver the user names is honoured.
TEST(CommandLineTest, AWindowRunWithoutADisplayExitsOneUnlessTheDriverIsNamed)
{
    struct DisplayCase {
        const char* name;
        std::vector<std::string> environment;
        int status;
        const char* text;  // on standard error
    };
    // A window run's video and audio libraries keep allocations to the end: no leak check of
    // the program here (as in the window tests).
    const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                             "ASAN_OPTIONS=detect_leaks=0"};
    auto with = [&](const std::string& setting) {
        std::vector<std::string> environment = noDisplay;
        environment.push_back(setting);
        return environment;
    };
    const DisplayCase cases[] = {
        {"no display, no driver named", noDisplay, 1, "run with --headless"},
        {"the offscreen driver named", with("SDL_VIDEODRIVER=offscreen"), 0, ""},
        {"the dummy driver named", with("SDL_VIDEODRIVER=dummy"), 0, ""},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir("glintwork-display");
        ProgramRun run({"--seconds", "0.5", "--writable-dir", dir.file("save")}, "", c.environment);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
    }
}

// Outputs that cannot be written in full (a full disk: /dev/full takes no byte) are failures,
// not a run that ended well with an empty file.
TEST(CommandLineTest, ADumpOrScreenshotThatCannotBeWrittenExitsOne)
{
    runCases({
        {"the dump", {"--headless", "--seconds", "0.1", "--writable-dir", "{dir}save", "--dump", "/dev/full"}, nullptr,
         1, "err", "cannot write the dump \"/dev/full\": No space left on device"},
        {"a script's dump",
         {"--headless", "--writable-dir", "{dir}save", "--script", "{dir}script.json"},
         [](const test::TempDir& dir) { writeScript(dir, R"([{"wait": 0.1}, {"dump": "/dev/full"}])"); }, 1, "err",
         "step 1: cannot write the dump \"/dev/full\""},
        {"the screenshot",
         {"--headless", "--seconds", "0.1", "--writable-dir", "{dir}save", "--screenshot", "/dev/full"}, nullptr, 1,
         "err", "cannot write the screenshot \"/dev/full\": No space left on device"},
    });
}

// Without --content the program finds the content of its own build folder (the sanitizer
// build's program too, whose content is another build's). Save files it cannot use never
// stop or hang it: FIFOs read as nothing, and a save that fails is reported on standard error.
TEST(CommandLineTest, TheProgramFindsItsContentAndCopesWithItsSaveFiles)
{
    auto fifos = [](const test::TempDir& dir) {
        ::mkdir(dir.file("save").c_str(), 0755);
        for (const char* name : {"UserDefualt.dat", "UserData.dat", "GameData.dat"}) {
            ::mkfifo(dir.file(std::string("save/") + name).c_str(), 0644);
        }
    };
    runCases({
        {"no --content", {"--headless", "--seconds", "0.1", "--writable-dir", "{dir}save", "--dump", "{dir}d.json"},
         nullptr, 0, "err", ""},
        {"FIFOs in place of the save files",
         {"--headless", "--seconds", "3", "--writable-dir", "{dir}save", "--dump", "{dir}d.json"}, fifos, 0, "err", ""},
        {"a directory in place of the store",
         {"--headless", "--seconds", "3", "--writable-dir", "{dir}save"},
         [](const test::TempDir& dir) { dir.write("save/UserDefualt.dat/inside", "x"); }, 0, "err",
         "save failed: \""},
    });
}

// A content root given relative to the working directory is found like an absolute one,
// pictures that fonts and layouts name beside themselves included.
TEST(CommandLineTest, ARelativeContentRootIsFoundInFull)
{
    const std::string root = GLINTWORK_TEST_CONTENT;
    const std::size_t slash = root.find_last_of('/');
    test::TempDir dir("glintwork-relative");
    ProgramRun run({"--headless", "--seconds", "3", "--content", root.substr(slash + 1), "--writable-dir",
                    dir.file("save")},
                   root.substr(0, slash));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("missing content"), std::string::npos) << run.err;
}

// A launch after 2038-01-19, when 32-bit seconds end, counts its days as any other: the sign-in
// opens once on the first launch of a day and pays once, a later launch that day finds it
// claimed, and the next day brings the next one.
TEST(CommandLineTest, ALaunchPast2038SignsInOnceADay)
{
    // 2039-09-18 23:06:40 UTC.
    const long long firstDay = 2200000000;
    struct Launch {
        const char* what;
        long long now;
        bool opens;
        int signIndex, coins, refresh;
    };
    const Launch launches[] = {
        {"the first launch of the day", firstDay, true, 1, 20, 0},
        {"half an hour later, the same day", firstDay + 1800, false, 1, 20, 0},
        {"the next day", firstDay + 86400, true, 2, 20, 1},
        {"the next day, again", firstDay + 86400 + 600, false, 2, 20, 1},
    };
    test::TempDir dir("glintwork-2039");
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.what);
        // From the board to the start menu, where the sign-in opens by itself 0.6 s after it
        // enters; when it is meant to open, its first day's button is tapped (a tap on a
        // button that is not there fails the run).
        const std::string claim = launch.opens ? R"(, {"tap_button": "DailyUI/Button_1"}, {"wait": 2})" : "";
        dir.write("script.json", R"([
            {"wait_for": "GameLayer"}, {"wait": 1},
            {"tap_button": "LogoUI/Button_1"}, {"wait": 5.5},
            {"tap_button": "SettingUI/Button_Return"}, {"wait_for": "GameStartLayer"}, {"wait": 1.2},
            {"dump": ")" + dir.file("menu.json") + "\"}" + claim + "]");
        ProgramRun run({"--headless", "--now", std::to_string(launch.now), "--writable-dir", dir.file("save"),
                        "--script", dir.file("script.json"), "--dump", dir.file("end.json")},
                       "", {"TZ=UTC0"});
        ASSERT_EQ(run.status, 0) << run.err;
        Json::Value menu, end;
        std::string errors;
        ASSERT_TRUE(JsonText::parseStrict(dir.read("menu.json"), menu, errors)) << errors;
        ASSERT_TRUE(JsonText::parseStrict(dir.read("end.json"), end, errors)) << errors;
        bool open = false;
        for (const Json::Value& layer : menu["layers"]) open = open || layer["class"] == "GameDailyDialog";
        EXPECT_EQ(open, launch.opens) << "the sign-in opens by itself on the first launch of a day only";
        // The clock starts at --now and runs on with the game.
        EXPECT_GE(menu["now"].asInt64(), launch.now);
        EXPECT_LT(menu["now"].asInt64(), launch.now + 60);
        const Json::Value& store = end["files"]["UserDefualt.dat"]["UserDefault"];
        EXPECT_EQ(store["Sign_Index"].asInt(), launch.signIndex);
        EXPECT_TRUE(store["Today_Sign"].asBool());
        // The shipped calendar: day 1 gives 20 coins, day 2 one refresh; each once.
        EXPECT_EQ(end["props"]["coins"].asInt(), launch.coins);
        EXPECT_EQ(end["props"]["refresh"].asInt(), launch.refresh);
    }
}

} // namespace
