#include "automation/ScriptRunner.hpp"
#include "automation/Session.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <sys/resource.h>

namespace {

// Scripts that must be refused before anything runs (exit 2), with a message naming the step
// and what is wrong: durations past the limit, which once queued every frame up front or
// overflowed a frame count, and nesting past the reader's limit, which once threw.
TEST(ScriptLimitsTest, DurationsPastTheLimitAndDeepNestingAreRefused)
{
    struct Case {
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"wait": 86400.5}])", "step 0: \"wait\" needs a number of seconds from 0 to 86400"},
        {R"([{"wait": 1}, {"wait": 1e6}])", "step 1: \"wait\" needs a number of seconds from 0 to 86400"},
        {R"([{"wait": 1e300}])", "step 0: \"wait\""},
        {R"([{"wait": -1}])", "step 0: \"wait\""},
        {R"([{"wait_for": "GameLayer", "timeout": 1e9}])", "step 0: \"wait_for\" has a bad \"timeout\""},
        {R"([{"drag": {"from": [0, 0], "to": [1, 1], "hold": 1e7}}])", "step 0: \"drag\" has a bad \"hold\""},
        {R"([{"drag": {"from": [0, 0], "to": [1, 1], "seconds": 2147483648}}])", "step 0: \"drag\" has a bad \"seconds\""},
        {R"([{"drop": {"slot": 0, "cell": [0, 0], "seconds": 86401}}])", "step 0: \"drop\" has a bad \"seconds\""},
        {std::string(100000, '['), "the script nests deeper than 64 levels"},
        {"[{\"wait\": 1, \"note\": " + std::string(70, '[') + std::string(70, ']') + "}]",
         "the script nests deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 80));
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.loadText(c.script, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    ScriptRunner runner;
    std::string error;
    EXPECT_TRUE(runner.loadText(R"([{"wait": 86400}, {"wait_for": "GameLayer", "timeout": 86400},
        {"drag": {"from": [0, 0], "to": [1, 1], "hold": 86400, "seconds": 86400}}])", error))
        << error;
}

// Text after the script's array was once read past in silence: a script cut and pasted twice,
// or one with a stray byte at its end, ran as its first part alone. It is refused with the
// line and column of what follows; a NUL byte (which the reader took for the end of the text)
// likewise, wherever it is.
TEST(ScriptLimitsTest, TextAfterTheArrayIsRefusedWithItsPosition)
{
    using namespace std::string_literals;
    struct Case {
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"wait": 1}] x)", "Line 1, Column 15"},
        {"[{\"wait\": 1}]\n[{\"wait\": 2}]", "Line 2, Column 1"},
        {"[{\"wait\": 1}] // done\n ]", "Line 2, Column 2"},
        {"[{\"wait\": 1}]\0"s, "a NUL byte at line 1, column 14"},
        {"[{\"wait\": 1}]\0   "s, "a NUL byte at line 1, column 14"},
        {"[{\"wait\": 1},\n {\"wait\": \0 2}]"s, "a NUL byte at line 2, column 11"},
        {"[{\"dump\": \"a\0b\"}]"s, "a NUL byte at line 1, column 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.loadText(c.script, error));
        EXPECT_NE(error.find("the script is not JSON"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // White space and comments after the array are no text.
    for (const char* script : {"[{\"wait\": 1}]\n", "[{\"wait\": 1}]  // done\n\n", "[{\"wait\": 1}] /* done */ "}) {
        ScriptRunner runner;
        std::string error;
        EXPECT_TRUE(runner.loadText(script, error)) << script << ": " << error;
    }
}

long peakResidentKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The frames a step asks for are counted as they run: a wait or a drag at the limit advances
// exactly its frames, and holds no more memory than a short one (a queued frame took about
// a hundred bytes, so a day's wait took half a gigabyte).
TEST(ScriptLimitsTest, LongStepsAreCountedAsTheyRun)
{
    struct Case {
        const char* script;
        std::int64_t frames;
    };
    const Case cases[] = {
        {R"([{"wait": 86400}])", 5184000},
        {R"([{"wait": 0.01}, {"wait": 0}])", 1},
        // began; the hold; one move a frame; ended; one frame
        {R"([{"drag": {"from": [0, 0], "to": [600, 900], "hold": 0, "seconds": 20000}}])", 1200000 + 1},
        {R"([{"drag": {"from": [0, 0], "to": [600, 900], "hold": 0.5, "seconds": 0}}])", 30 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Session session{Options()};
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.loadText(c.script, error)) << error;
        const long before = peakResidentKilobytes();
        std::int64_t frames = 0;
        ScriptRunner::Status status = ScriptRunner::Status::Running;
        while ((status = runner.beforeFrame(session)) == ScriptRunner::Status::Running) ++frames;
        EXPECT_EQ(status, ScriptRunner::Status::Finished) << runner.error();
        EXPECT_EQ(frames, c.frames);
        EXPECT_LT(peakResidentKilobytes() - before, 32 * 1024) << "kilobytes more at the peak";
    }
}

} // namespace
