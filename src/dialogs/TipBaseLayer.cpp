#include "dialogs/TipBaseLayer.hpp"

#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/EaseActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"
#include "services/GameSoundManager.hpp"

#include <utility>

namespace {

constexpr std::uint8_t kMaskOpacity = 120;
constexpr float kMaskFadeIn = 0.5f;
constexpr float kMaskFadeOut = 0.5f;
constexpr float kBareFadeOut = 0.3f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kFadeRise = 50.0f;
constexpr int kSoundShow = 24;
constexpr int kSoundClose = 25;

// Tags of the entrance animations, so that a close started before they end can stop them
// instead of fighting them over the same property.
constexpr int kMaskFadeInTag = 0x7100;
constexpr int kContentShowTag = 0x7101;

// How far a sliding node travels to be just off screen: half its width plus half the window.
float slideDistance(const eng::Node* content)
{
    return content->getContentSize().width * 0.5f + eng::Director::getInstance().getWinSize().width * 0.5f;
}

bool isInSubtreeOf(const eng::Node* node, const eng::Node* root)
{
    for (const eng::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (n == root) return true;
    }
    return false;
}

} // namespace

TipBaseLayer* TipBaseLayer::create() { return eng::createAutoreleased<TipBaseLayer>(); }

TipBaseLayer::~TipBaseLayer()
{
    m_contentNode.reset();
    removeAllChildrenWithCleanup(true);
}

bool TipBaseLayer::init()
{
    if (!initWithColor(eng::Color4B(0, 0, 0, 0))) return false;
    eng::Director& director = eng::Director::getInstance();
    setContentSize(director.getWinSize());

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    setColor(eng::Color3B(10, 10, 10));
    eng::Action* fadeIn = runAction(eng::FadeTo::create(kMaskFadeIn, kMaskOpacity));
    fadeIn->setTag(kMaskFadeInTag);
    return true;
}

bool TipBaseLayer::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void TipBaseLayer::onEnter()
{
    LayerColor::onEnter();
    PlayHold::screenOpensOver(getParent());
    if (m_pausesPlay) m_playHold.take(getParent());
}

void TipBaseLayer::onExit()
{
    LayerColor::onExit();
    m_playHold.release();
}

void TipBaseLayer::setCloseListener(CloseListener listener) { m_closeListener = std::move(listener); }

void TipBaseLayer::showDialog(eng::Node* content, ActionType type)
{
    m_contentNode.reset(content);
    m_actionType = type;
    if (!content) return;

    const eng::Vec2 laidOut = content->getPosition();
    eng::Action* show = nullptr;
    float seconds = 0.0f;
    switch (type) {
    case ACTION_SLIDE:
        GameSoundManager::playSoundEffect(kSoundShow);
        content->setPosition(laidOut.x - slideDistance(content), laidOut.y);
        show = content->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kSlideSeconds, laidOut)));
        seconds = kSlideSeconds;
        break;
    case ACTION_FADE: {
        eng::Size win = eng::Director::getInstance().getWinSize();
        content->setOpacity(0);
        content->setPosition(win.width * 0.5f, win.height * 0.5f - kFadeRise);
        show = content->runAction(eng::Spawn::create(
            {eng::FadeIn::create(kFadeSeconds), eng::MoveBy::create(kFadeSeconds, eng::Vec2(0, kFadeRise))}));
        seconds = kFadeSeconds;
        break;
    }
    default:
        break;
    }
    if (!show) return;
    show->setTag(kContentShowTag);
    // Once arrived the buttons take taps (a close begun meanwhile keeps them dead for good).
    holdInputBelow(seconds);
}

bool TipBaseLayer::isShowing() const
{
    return m_contentNode && m_contentNode->getActionByTag(kContentShowTag);
}

bool TipBaseLayer::beginClosing()
{
    if (m_closing) return false;
    m_closing = true;
    // The mask (this layer's own listener) keeps swallowing touches until the layer is gone;
    // everything on it is dead from now on, so no tap can start a second way out.
    setInputBlockedBelow(true);
    stopActionByTag(kMaskFadeInTag);
    return true;
}

void TipBaseLayer::closeDialog(CloseListener listener)
{
    if (!beginClosing()) return;
    m_closeListener = std::move(listener);

    eng::Node* content = m_contentNode.get();
    // Without content on this layer nothing would ever finish the close: let the mask's fade
    // finish it instead, so the listener still runs and the touches are released.
    if (!isInSubtreeOf(content, this)) {
        runAction(eng::Sequence::create(
            {eng::FadeTo::create(kMaskFadeOut, 0), eng::CallFunc::create([this] { finishClose(); })}));
        return;
    }
    runAction(eng::FadeTo::create(kMaskFadeOut, 0));

    content->stopActionByTag(kContentShowTag);
    const eng::Vec2 from = content->getPosition();
    eng::CallFunc* finish = eng::CallFunc::create([this] { finishClose(); });
    switch (m_actionType) {
    case ACTION_SLIDE:
        GameSoundManager::playSoundEffect(kSoundClose);
        content->runAction(eng::Sequence::create(
            {eng::EaseBackIn::create(eng::MoveTo::create(kSlideSeconds, eng::Vec2(from.x + slideDistance(content), from.y))),
             finish}));
        break;
    case ACTION_FADE:
        content->runAction(eng::Sequence::create(
            {eng::Spawn::create({eng::FadeOut::create(kFadeSeconds), eng::MoveBy::create(kFadeSeconds, eng::Vec2(0, kFadeRise))}),
             finish}));
        break;
    default:
        // A content that never moved leaves with the mask.
        runAction(eng::Sequence::create({eng::DelayTime::create(kMaskFadeOut), finish}));
        break;
    }
}

void TipBaseLayer::finishClose()
{
    // The listener may replace the stored one or drop the last outside reference to this
    // layer: run a copy, and keep the layer alive until it has left its parent.
    eng::RefPtr<TipBaseLayer> keep(this);
    CloseListener listener = m_closeListener;
    if (listener) listener();
    removeFromParentAndCleanup(true);
}

void TipBaseLayer::fadeOut()
{
    if (!beginClosing()) return;
    runAction(eng::Sequence::create({eng::FadeTo::create(kBareFadeOut, 0), eng::RemoveSelf::create()}));
}

void TipBaseLayer::backKey()
{
    if (!m_closing) onBackKey();
}

TipBaseLayer* TipBaseLayer::topMostIn(eng::Node* parent)
{
    if (!parent) return nullptr;
    const std::vector<eng::Node*>& children = parent->getChildrenInDrawingOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* dialog = dynamic_cast<TipBaseLayer*>(*it)) {
            TipBaseLayer* inner = topMostIn(dialog);
            return inner ? inner : dialog;
        }
    }
    return nullptr;
}
