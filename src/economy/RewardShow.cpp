#include "economy/RewardShow.hpp"

#include "data/GameConfig.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "services/GameEffect.hpp"
#include "services/GameSoundManager.hpp"

#include <cstdio>

namespace {

constexpr int kSoundReward = 7;
constexpr std::uint8_t kVeilOpacity = 150;
constexpr float kVeilFade = 0.3f;
constexpr float kPrizeFade = 0.2f;
constexpr float kBurstTurnSeconds = 5.0f;
// The prize pictures are the wheel's slot pictures; shown larger here, as the centre of the
// scene, with the count below them.
constexpr float kPrizeScale = 1.6f;
constexpr float kCountBelowPrize = 105.0f;
constexpr float kCountScale = 1.5f;
// The widest the prize's count is drawn (it shrinks to fit): the burst behind it.
constexpr float kCountRoom = 420.0f;
constexpr float kHintBelowPrize = 250.0f;
constexpr float kHintDelay = 1.2f;
// Closing fades the presentation out over as long as it took to come in; it takes the taps
// meanwhile, so the second tap of a quick double tap cannot reach the wheel's buttons.
constexpr float kCloseFade = 0.3f;

} // namespace

RewardShow* RewardShow::create(int slot) { return eng::createAutoreleased<RewardShow>(slot); }

bool RewardShow::init(int slot)
{
    // Starts fully transparent, so that the fade to the veil's opacity below has something to rise
    // from.
    if (!initWithColor(eng::Color4B(0, 0, 0, 0))) return false;
    eng::Director& director = eng::Director::getInstance();
    setContentSize(director.getWinSize());

    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Swallowing keeps a claimed touch from going on to the wheel underneath.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    setColor(eng::Color3B(10, 10, 10));
    runAction(eng::FadeTo::create(kVeilFade, kVeilOpacity));
    m_slot = slot;
    return true;
}

void RewardShow::onEnter()
{
    LayerColor::onEnter();
    GameSoundManager::playSoundEffect(kSoundReward);

    const eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Vec2 centre(win.width * 0.5f, win.height * 0.5f + 30);

    if (eng::Sprite* burst = eng::Sprite::create("asset/luckyspinBouns.png")) {
        burst->setPosition(centre);
        burst->runAction(eng::RepeatForever::create(eng::RotateBy::create(kBurstTurnSeconds, 360)));
        addChild(burst);
    }
    GameEffect* effect = GameEffect::create(EFFECT_LUCKY_SPIN, 0.0f, eng::Vec2(0, 0));
    if (effect) {
        effect->setPosition(centre);
        addChild(effect);
    }
    if (eng::ParticleSystem* spots = eng::ParticleSystem::create("effect/Light_Spot.plist")) {
        spots->setPosition(centre);
        addChild(spots);
    }

    const SpinRewardData prize = GameConfig::getInstance()->getSpinRewardData(m_slot);
    if (eng::Sprite* picture = eng::Sprite::create("asset/" + prize.icon)) {
        picture->setPosition(centre);
        picture->setScale(kPrizeScale);
        picture->setOpacity(0);
        picture->runAction(eng::FadeIn::create(kPrizeFade));
        addChild(picture);
    }
    char text[24];
    std::snprintf(text, sizeof text, "x%d", prize.count);
    if (eng::LabelBMFont* count = eng::LabelBMFont::create(text, "fonts/spin_sz-export.fnt")) {
        count->setPosition(centre.x, centre.y - kCountBelowPrize);
        count->setScale(kCountScale);
        count->setMaxWidth(kCountRoom / kCountScale);
        count->setName("BF_Count");
        count->setOpacity(0);
        count->runAction(eng::FadeIn::create(kPrizeFade));
        addChild(count);
    }

    // A tap anywhere closes the presentation; once the prize has shown, it says so.
    if (eng::LabelBMFont* hint = eng::LabelBMFont::create("Tap to continue", "fonts/text.fnt")) {
        hint->setPosition(centre.x, centre.y - kHintBelowPrize);
        hint->setOpacity(0);
        hint->runAction(eng::Sequence::create({eng::DelayTime::create(kHintDelay), eng::FadeIn::create(kPrizeFade)}));
        addChild(hint);
    }
}

void RewardShow::onExit()
{
    LayerColor::onExit();
    removeAllChildren();
}

bool RewardShow::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void RewardShow::onTouchEnded(eng::Touch*, eng::Event*)
{
    // A second tap during the fade would otherwise start another fade and another removal.
    if (m_closing) return;
    m_closing = true;
    // The veil's opacity does not carry over to its children, so each child gets its own fade, as
    // long as the veil's.
    for (eng::Node* child : getChildren()) child->runAction(eng::FadeOut::create(kCloseFade));
    // RemoveSelf follows the fade in the sequence, so the layer stays in place, and keeps taking
    // touches, until it is invisible.
    runAction(eng::Sequence::create({
        eng::FadeTo::create(kCloseFade, 0),
        eng::RemoveSelf::create(),
    }));
}
