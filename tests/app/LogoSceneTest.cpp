/*
 * Launches the logo scene at a chosen moment and time zone, then checks what the launch stored and
 * where the scene leads. The fixture holds the shared state: a temporary writable directory, a
 * reset config, a recording audio player and the saved TZ variable. A test picks its zone first
 * and then calls launchAt, because the launch writes the daily keys from the clock and zone in
 * force. The later tests follow the asynchronous loads, whose three completions start the music
 * and the fade to the loading scene.
 */
#include "app/GameLogoLayer.hpp"
#include "app/LoadingScene.hpp"
#include "data/DateParts.hpp"
#include "data/GameConfig.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "services/GameSoundManager.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDir.hpp"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

using namespace eng;
using testing_support::tickFrames;

namespace {

// Seconds since the epoch of a UTC date and time.
std::int32_t utc(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so July 2026 is stored as 126 and 6.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm reads the fields as UTC whatever TZ says, so the expected stamps do not shift with
    // the zone under test. The result fits 32 bits for dates up to January 2038.
    return static_cast<std::int32_t>(timegm(&t));
}

class LogoSceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied, because a later setenv may invalidate the pointer getenv returned. The flag
        // below tells an unset variable from an empty one.
        m_savedTz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        writable = std::make_unique<test::TempDir>("logo");
        FileUtils::getInstance().setWritablePath(writable->path());
        GameConfig::getInstance()->resetForTests();
        auto player = std::make_unique<RecordingAudioPlayer>();
        // The raw pointer is taken before the move hands ownership over. It serves the tests until
        // TearDown replaces the player.
        audio = player.get();
        AudioPlayer::setInstance(std::move(player));
        GameSoundManager::effectTurnOn();
    }
    void TearDown() override
    {
        // A test can end with loads still running, so they are waited for before the engine is
        // torn down.
        ArmatureDataManager::getInstance().waitForAsyncLoads();
        EngineFixture::TearDown();
        AudioPlayer::setInstance(nullptr);
        GameConfig::getInstance()->resetForTests();
        WallClock::reset();
        if (m_hadTz) setenv("TZ", m_savedTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    void useZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        // The C library keeps the old zone for some conversions until tzset rereads TZ.
        tzset();
    }
    // Launches the logo scene at that moment (after the loads of an earlier launch have
    // reported to their own layer).
    GameLogoLayer* launchAt(std::int32_t now)
    {
        ArmatureDataManager::getInstance().waitForAsyncLoads();
        tickFrames(1);
        WallClock::set(now);
        Scene* scene = GameLogoLayer::createScene();
        if (Director::getInstance().getRunningScene()) {
            // A replacement takes effect on the next frame, hence the tick. The first scene of a
            // test gets none, so no load completion has been delivered when launchAt returns.
            Director::getInstance().replaceScene(scene);
            tickFrames(1);
        } else {
            Director::getInstance().runWithScene(scene);
        }
        return dynamic_cast<GameLogoLayer*>(scene->getChildren().front());
    }
    // The default of -1 keeps a key that was never written apart from a stored 0.
    int intKey(const char* key) { return GameConfig::getInstance()->getGameUserDefaultIntForKey(key, -1); }
    // Callers pass the opposite of the value they expect, so a missing key fails the check.
    bool boolKey(const char* key, bool fallback) { return GameConfig::getInstance()->getGameUserDefaultBoolForKey(key, fallback); }

    std::unique_ptr<test::TempDir> writable;
    RecordingAudioPlayer* audio = nullptr;

private:
    std::string m_savedTz;
    bool m_hadTz = false;
};

struct ZoneCase {
    const char* zone;
    std::int32_t now;
    std::int32_t expectedStamp;
};

TEST_F(LogoSceneTest, TheFirstLaunchWritesTheDailyKeysWithTheNextMidnight)
{
    // Local midnight in summer time would be 22:00 UTC; the expected 23:00 holds in July and
    // January alike.
    const ZoneCase cases[] = {
        // UTC: the next midnight.
        {"UTC0", utc(2026, 7, 15, 10), utc(2026, 7, 16, 0)},
        // Central Europe in summer: the day is counted in standard time (UTC+1), so the stamp
        // is 00:00 CET of the next day, that is 23:00 UTC.
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2026, 7, 15, 10), utc(2026, 7, 15, 23)},
        // The same zone in winter.
        {"CET-1CEST,M3.5.0,M10.5.0/3", utc(2026, 1, 15, 10), utc(2026, 1, 15, 23)},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.zone);
        useZone(c.zone);
        launchAt(c.now);
        EXPECT_EQ(intKey("Spin_State"), 0);
        EXPECT_EQ(intKey("Video_Times"), 0);
        EXPECT_EQ(intKey("Tomorrow_Stamp"), c.expectedStamp);
        EXPECT_FALSE(boolKey("Today_Sign", true));
        // Each case starts from an empty config and no running scene. The closing SetUp pairs with
        // the TearDown the framework runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(LogoSceneTest, ALaterLaunchTheSameDayKeepsTheCountersAndOneAtTheStampResets)
{
    useZone("UTC0");
    launchAt(utc(2026, 3, 2, 8));
    // Both values differ from what a reset writes (0 and false), so a reset cannot go unnoticed.
    GameConfig::getInstance()->setGameUserDefaultIntForKey("Spin_State", 2);
    GameConfig::getInstance()->setGameUserDefaultBoolForKey("Today_Sign", true);

    // One second before the stored stamp of 3 March 00:00.
    launchAt(utc(2026, 3, 2, 23, 59, 59));
    EXPECT_EQ(intKey("Spin_State"), 2);
    EXPECT_TRUE(boolKey("Today_Sign", false));

    // Exactly at the stored stamp (the next midnight) the day has changed.
    launchAt(utc(2026, 3, 3, 0));
    EXPECT_EQ(intKey("Spin_State"), 0);
    EXPECT_FALSE(boolKey("Today_Sign", true));
    EXPECT_EQ(intKey("Tomorrow_Stamp"), utc(2026, 3, 4, 0));
}

TEST_F(LogoSceneTest, DatePartsAreTheLocalCalendarDate)
{
    useZone("UTC0");
    EXPECT_EQ(getDateParts(utc(2024, 5, 6, 23, 59)), (std::vector<int>{2024, 5, 6}));
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 23:59 UTC is 01:59 in summer time, already the next day.
    EXPECT_EQ(getDateParts(utc(2024, 5, 6, 23, 59)), (std::vector<int>{2024, 5, 7}));
}

TEST_F(LogoSceneTest, TheSceneMovesOnOnlyAfterTheThirdCompletion)
{
    GameLogoLayer* logo = launchAt(static_cast<std::int32_t>(std::time(nullptr)));
    ASSERT_NE(logo, nullptr);
    logo->onDataLoading(0.3f);
    logo->onDataLoading(0.6f);
    // Two completions leave no scene pending and no music started.
    EXPECT_EQ(Director::getInstance().getNextScene(), nullptr);
    EXPECT_TRUE(audio->getBackgroundMusicFile().empty());
    logo->onDataLoading(1.0f);
    EXPECT_NE(dynamic_cast<TransitionScene*>(Director::getInstance().getNextScene()), nullptr);
    EXPECT_EQ(audio->getBackgroundMusicFile(), "sounds/mainUI_bgm.mp3");
}

TEST_F(LogoSceneTest, ALayerLeftBeforeItsLoadsFinishIgnoresTheirCompletions)
{
    GameLogoLayer* logo = launchAt(static_cast<std::int32_t>(std::time(nullptr)));
    // Replacing the scene drops its hold on the layer; this reference keeps it alive for the check
    // of its count.
    RefPtr<GameLogoLayer> keep(logo);
    Director::getInstance().replaceScene(Scene::create());
    tickFrames(1);
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    tickFrames(2);
    EXPECT_EQ(logo->getLoadedCount(), 0);
    EXPECT_EQ(Director::getInstance().getNextScene(), nullptr);
    EXPECT_FALSE(Director::getInstance().isTransitioning());
}

TEST_F(LogoSceneTest, LoadsFinishingTogetherStillLeadThroughLoadingToTheBoard)
{
    launchAt(static_cast<std::int32_t>(std::time(nullptr)));
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    tickFrames(1);  // all three completions in one frame
    // The first frame delivers the completions, which only queue the transition; this one makes it
    // the running scene.
    tickFrames(1);
    auto* transition = dynamic_cast<TransitionScene*>(Director::getInstance().getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_NE(dynamic_cast<LoadingScene*>(transition->getInScene()->getChildren().front()), nullptr);
    EXPECT_DOUBLE_EQ(audio->getBackgroundMusicVolume(), 0.5);
    EXPECT_DOUBLE_EQ(audio->getEffectsVolume(), 1.0);
}

TEST_F(LogoSceneTest, MusicSwitchedOffIsStartedAndSilencedBeforeTheLoadingScene)
{
    GameConfig::getInstance()->setGameUserDefaultBoolForKey("_music", false);
    GameConfig::getInstance()->setGameUserDefaultBoolForKey("_effect", false);
    launchAt(static_cast<std::int32_t>(std::time(nullptr)));
    ArmatureDataManager::getInstance().waitForAsyncLoads();
    tickFrames(2);
    EXPECT_EQ(audio->getBackgroundMusicFile(), "sounds/mainUI_bgm.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Switched off means volume 0 while the track keeps playing.
    EXPECT_DOUBLE_EQ(audio->getBackgroundMusicVolume(), 0.0);
    EXPECT_DOUBLE_EQ(audio->getEffectsVolume(), 0.0);
    EXPECT_EQ(GameSoundManager::playSoundEffect(5), 0u);
}

} // namespace
