// Particle systems: reading the property lists, their life cycle, and keeping away from the
// game's shared random generator.
#include "engine/base/Random.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Scene.hpp"
#include "support/SceneFixture.hpp"

#include <sstream>

using namespace eng;
using testing_support::tickFrames;
using testing_support::tickSeconds;

namespace {

// Loads particle systems from property lists, hangs them in the fixture's scene and steps time
// with tickSeconds, then looks at particle counts, the active flag and the parent. The numbers to
// wait for come from each system's own config, so the life-cycle checks follow the shipped files.
// The parser is also tried alone on a list built in memory, with no scene.
class ParticleSystemTest : public testing_support::SceneFixture {};

TEST_F(ParticleSystemTest, TheTwoShippedSystemsParse)
{
    ParticleSystem* stars = ParticleSystem::create("effect/Spin_Star.plist");
    ParticleSystem* spots = ParticleSystem::create("effect/Light_Spot.plist");
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(spots, nullptr);
    EXPECT_NE(stars->getTexture(), nullptr);
    EXPECT_NE(spots->getTexture(), nullptr);
    EXPECT_GT(stars->getConfig().duration, 0.0f) << "the spin's stars end, so they can remove themselves";
    EXPECT_EQ(spots->getConfig().duration, -1.0f);
    EXPECT_EQ(stars->getConfig().textureFileName, "effect/spin_star.png");
    EXPECT_GT(stars->getConfig().maxParticles, 0);
}

TEST_F(ParticleSystemTest, AFiniteSystemRemovesItselfAfterItsDurationAndLastParticle)
{
    ParticleSystem* stars = ParticleSystem::create("effect/Spin_Star.plist");
    ASSERT_NE(stars, nullptr);
    stars->setAutoRemoveOnFinish(true);
    scene->addChild(stars);
    const ParticleConfig& c = stars->getConfig();
    // No particle outlives the mean life plus its variance, so this sum bounds the wait after
    // emission ends.
    const float duration = c.duration, maxLife = c.life + c.lifeVariance;

    tickSeconds(0.5f);
    EXPECT_GT(stars->getParticleCount(), 0u);
    // Half a second has already passed, so this brings the total to the duration; it needs a
    // duration above 0.5.
    tickSeconds(duration - 0.5f);
    EXPECT_FALSE(stars->isActive());
    EXPECT_EQ(stars->getParent(), scene) << "still showing its last particles";
    // The two extra frames leave room for rounding to whole frames and for the removal itself.
    tickSeconds(maxLife + 2 * testing_support::kFrame);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, AnEndlessSystemStaysAndKeepsWithinItsMaximum)
{
    ParticleSystem* spots = ParticleSystem::create("effect/Light_Spot.plist");
    ASSERT_NE(spots, nullptr);
    // Set on purpose: with a duration of -1 the system never finishes, so the flag must not remove
    // it.
    spots->setAutoRemoveOnFinish(true);
    scene->addChild(spots);
    tickSeconds(20.0f);
    EXPECT_EQ(spots->getParent(), scene);
    EXPECT_TRUE(spots->isActive());
    EXPECT_LE(spots->getParticleCount(), static_cast<std::size_t>(spots->getConfig().maxParticles));
    EXPECT_GT(spots->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesNeverTouchTheSharedGenerator)
{
    Random::seed(1234);
    // A copy, taken after seeding and before any system is created, so draws made while loading
    // would show too.
    std::mt19937 before = Random::engine();
    for (const char* file : {"effect/Spin_Star.plist", "effect/Light_Spot.plist"}) {
        scene->addChild(ParticleSystem::create(file));
    }
    tickSeconds(3.0f);
    EXPECT_EQ(Random::drawCount(), 0u);
    // Compares the generator's whole state, so it does not rely on the draw count being right.
    EXPECT_TRUE(Random::engine() == before) << "a particle drew from the game's generator";
}

// The values a list gives are read; the defaults stay for the others (damaged lists:
// DamagedContentTest).
TEST(ParticleConfig, ValuesAreReadOverTheDefaults)
{
    auto wrap = [](const std::string& body) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    };
    ParticleConfig config;
    std::string error;
    ASSERT_TRUE(config.parse(wrap("<key>gravityY</key><real>-50.5</real><key>textureFileName</key><string>x.png</string>"
                                  "<key>endColor</key><array><real>0</real><real>0.5</real><real>1</real><real>0</real></array>"),
                             error))
        << error;
    EXPECT_FLOAT_EQ(config.gravityY, -50.5f);
    EXPECT_EQ(config.textureFileName, "x.png");
    // Only the second of 0, 0.5, 1, 0 is 0.5, so this also pins green to the array's second place.
    EXPECT_FLOAT_EQ(config.endColor.g, 0.5f);
    EXPECT_EQ(config.life, 1.0f);
    EXPECT_EQ(config.maxParticles, 100);
}

TEST_F(ParticleSystemTest, AMissingFileGivesNull)
{
    EXPECT_EQ(ParticleSystem::create("effect/none.plist"), nullptr);
}

} // namespace
