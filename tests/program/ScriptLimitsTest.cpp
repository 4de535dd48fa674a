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
