#include "ScenarioFixture.hpp"

#include "automation/StateDump.hpp"
#include "engine/base/Log.hpp"
#include "services/PlatformHelper.hpp"

namespace {

class DumpHistoryTest : public ScenarioFixture {};

// The histories of the dump (sounds, host calls, log) keep their most recent 10,000 entries
// and count the ones let go, so a long run neither grows without bound nor hides that it
// dropped some.
TEST_F(DumpHistoryTest, HistoriesKeepTheMostRecentEntriesAndCountTheDropped)
{
    ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 0.5}])"), ScriptRunner::Status::Finished) << error;
    ASSERT_TRUE(state["dropped"].isObject());
    for (const char* history : {"sounds", "host", "log"}) {
        EXPECT_EQ(state["dropped"][history], 0) << history;
    }

    const Json::ArrayIndex logged = state["log"].size();
    const Json::ArrayIndex called = state["host"].size();
    for (int i = 0; i < 12000; ++i) eng::Log::write("line %d", i);
    for (int i = 0; i < 10500; ++i) PlatformHelper::getInstance()->isVideoReady();
    const Json::Value dump = StateDump::build(*session);
    EXPECT_LE(dump["log"].size(), 10000u);
    EXPECT_EQ(dump["log"][dump["log"].size() - 1], "line 11999");
    EXPECT_EQ(dump["dropped"]["log"].asUInt64() + dump["log"].size(), logged + 12000u);
    EXPECT_LE(dump["host"].size(), 10000u);
    EXPECT_EQ(dump["dropped"]["host"].asUInt64() + dump["host"].size(), called + 10500u);
}

} // namespace
