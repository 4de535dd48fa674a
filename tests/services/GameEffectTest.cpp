// The effect nodes: one-shot effects leave by themselves (after their callback), lasting ones
// stay, unknown types are empty, and the value argument changes nothing.
#include "engine/anim/Armature.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/scene/Scene.hpp"
#include "services/EffectType.hpp"
#include "services/GameEffect.hpp"
#include "services/GameEffectMgr.hpp"
#include "support/EngineFixture.hpp"

#include <cmath>
#include <vector>

using testing_support::tickFrames;

namespace {

// Loaded before each test, so that effects can be created directly without going through
// GameEffectMgr.
const char* const kFiles[] = {"anim/record.ExportJson", "anim/logo.ExportJson", "anim/loading.ExportJson",
                              "anim/Lucky_Spin.ExportJson", "anim/free.ExportJson"};

// These play one movement and then leave their parent. Together with kLasting they make up the ten
// known types, so a new type belongs in one of the two lists.
const EffectType kOneShot[] = {EFFECT_LUCKY_SPIN, EFFECT_BOLT, EFFECT_BOMB, EFFECT_RECORD, EFFECT_COIN_REWARD};
const EffectType kLasting[] = {EFFECT_LOGO, EFFECT_LOADING, EFFECT_FREE, EFFECT_FLICKER, EFFECT_PROP_ARMED};

class GameEffectTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A file that fails to load ends SetUp here, and the test body is then not run with
        // missing data.
        for (const char* file : kFiles) ASSERT_TRUE(eng::ArmatureDataManager::getInstance().addArmatureFileInfo(file));
        scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override
    {
        // The manager is a singleton that outlives the test, so its data is dropped to keep it
        // from reaching the next one.
        eng::ArmatureDataManager::getInstance().removeAll();
        EngineFixture::TearDown();
    }

    // Frames until the effect's movement completes, from the data.
    static int framesOf(GameEffect* effect)
    {
        // The armature is the effect's first child. The function must be called while the effect
        // still has it, so not for unknown types or after a one-shot effect has finished.
        auto* armature = static_cast<eng::Armature*>(effect->getChildren().at(0));
        const auto& data = armature->getArmatureData();
        int index = data->findMovement(armature->getAnimation()->getCurrentMovementID());
        // Durations are in seconds and a tick is a sixtieth of one. A part of a frame counts as a
        // whole: 0.51 s is 30.6 frames and gives 31. The small subtraction keeps float error from
        // adding a frame, so 30.0001 still gives 30 and not 31.
        return static_cast<int>(std::ceil(data->movements[static_cast<std::size_t>(index)].duration * 60.0f - 1e-3f));
    }

    eng::Scene* scene = nullptr;
};

TEST_F(GameEffectTest, AOneShotEffectWithoutCallbackRemovesItselfWhenItsMovementCompletes)
{
    for (EffectType type : kOneShot) {
        GameEffect* effect = GameEffect::create(type, 0.0f, eng::Vec2::ZERO);
        ASSERT_NE(effect, nullptr) << type;
        scene->addChild(effect);
        ASSERT_EQ(effect->getChildrenCount(), 1u) << type;
        int frames = framesOf(effect);
        // Leaving the scene could free the effect, and its parent and children are read after
        // that, so a reference is held.
        eng::RefPtr<GameEffect> watch(effect);
        // Stopping one frame short and then ticking once more pins the exit to the exact frame; a
        // single longer wait would miss an effect that leaves early.
        tickFrames(frames - 1);
        EXPECT_EQ(effect->getParent(), scene) << "type " << type << " left early";
        tickFrames(1);
        EXPECT_EQ(effect->getParent(), nullptr) << "type " << type << " stayed";
        EXPECT_EQ(effect->getChildrenCount(), 0u) << type;
    }
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(GameEffectTest, TheCallbackRunsOnceWhileTheNodeIsStillInItsParent)
{
    GameEffect* effect = GameEffect::create(EFFECT_BOMB, 0.0f, eng::Vec2(320, 480));
    scene->addChild(effect, 999);
    EXPECT_EQ(effect->getChildren().at(0)->getPosition(), eng::Vec2(320, 480)) << "the offset places the armature";
    int calls = 0;
    bool inParent = false;
    // Starts at a value the effect cannot have, so the check for 0 fails if the callback never
    // runs.
    std::size_t childrenThen = 99;
    effect->setEffectOverCallFunc([&] {
        ++calls;
        inParent = effect->getParent() == scene;
        childrenThen = effect->getChildrenCount();
    });
    // The length is read before the first tick, while the armature is still there. The extra 60
    // frames give a second call time to show up. Afterwards the test looks at the scene and its
    // own locals but not at the effect, which it holds no reference to.
    tickFrames(framesOf(effect) + 60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(inParent);
    EXPECT_EQ(childrenThen, 0u) << "the armature goes first";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(GameEffectTest, LastingEffectsAndUnknownTypesStay)
{
    std::vector<GameEffect*> effects;
    for (EffectType type : kLasting) effects.push_back(GameEffect::create(type, 0.0f, eng::Vec2::ZERO));
    // The values just outside the known range of 0 to 9. They must still give a node, but one
    // without an armature.
    for (int type : {10, -1}) effects.push_back(GameEffect::create(static_cast<EffectType>(type), 0.0f, eng::Vec2::ZERO));
    for (GameEffect* effect : effects) {
        ASSERT_NE(effect, nullptr);
        scene->addChild(effect);
    }
    // Ten seconds of frames; a lasting effect has to be in place and still playing after that.
    tickFrames(600);
    for (GameEffect* effect : effects) {
        EXPECT_EQ(effect->getParent(), scene) << effect->getType();
        bool known = effect->getType() >= 0 && effect->getType() <= 9;
        EXPECT_EQ(effect->getChildrenCount(), known ? 1u : 0u) << effect->getType();
        if (known) {
            auto* armature = static_cast<eng::Armature*>(effect->getChildren().at(0));
            EXPECT_GT(armature->getBoneCount(), 0u) << effect->getType();
            EXPECT_TRUE(armature->getAnimation()->isPlaying()) << effect->getType();
        }
    }
}

TEST_F(GameEffectTest, TheValueChangesNothing)
{
    std::vector<int> framesToLeave;
    for (float value : {0.0f, 7.5f, -3.0f}) {
        GameEffect* effect = GameEffect::create(EFFECT_RECORD, value, eng::Vec2::ZERO);
        EXPECT_FLOAT_EQ(effect->getValue(), value);
        scene->addChild(effect);
        eng::RefPtr<GameEffect> watch(effect);
        int frames = 0;
        // The limit of 600 frames ends the loop if an effect never leaves. The reference above
        // keeps the parent check valid once the effect is out of the scene.
        while (effect->getParent() && frames < 600) {
            tickFrames(1);
            ++frames;
        }
        framesToLeave.push_back(frames);
    }
    EXPECT_EQ(framesToLeave[0], framesToLeave[1]);
    EXPECT_EQ(framesToLeave[0], framesToLeave[2]);
}

TEST_F(GameEffectTest, TheManagerLoadsAndFreesItsNineFiles)
{
    // SetUp has already loaded five files, so they are cleared first; otherwise the lookups could
    // succeed without the manager loading anything.
    eng::ArmatureDataManager::getInstance().removeAll();
    GameEffectMgr::loadGameEffect();
    // Data is looked up by armature name, not by the path of the file it came from.
    for (const char* name : {"logonew", "block1", "candy", "cartoon", "doodle", "fruit", "loading", "Lucky_Spin", "free"}) {
        EXPECT_NE(eng::ArmatureDataManager::getInstance().getArmatureData(name), nullptr) << name;
    }
    GameEffect* effect = GameEffectMgr::createEffect(EFFECT_FREE, 0.0f, eng::Vec2::ZERO);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getChildrenCount(), 1u);
    GameEffectMgr::freeGameEffect();
    // The effect created above was built from "free", and that must not keep the data registered.
    EXPECT_EQ(eng::ArmatureDataManager::getInstance().getArmatureData("fruit"), nullptr);
    EXPECT_EQ(eng::ArmatureDataManager::getInstance().getArmatureData("free"), nullptr);
}

} // namespace
