/*
 * Builds a short notice that closes itself. The factories run one of the init variants, which lay
 * a picture or a label on a background sprite, and entering the scene starts the fade and the
 * timer. When the timer ends, the base's closeDialog fades the background out, runs the close
 * listener and removes the notice. A static pointer holds the most recently initialised notice, so
 * showNotEnoughCoins can take it down before putting up another.
 */
#include "dialogs/GameTipDialog.hpp"

#include "dialogs/TipBgSprite.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"

#include <utility>

GameTipDialog* GameTipDialog::m_pInstance = nullptr;

namespace {

const char* const kStandardBackground = "asset/tips_bj_0.png";
const char* const kTextFont = "fonts/text.fnt";
// The ink of the notices' words, on the light card.
const eng::Color3B kTextInk(70, 56, 110);
// What the card's rim and shadow leave for a line of text.
constexpr float kTextRoom = 380.0f;
constexpr float kTextScale = 1.2f;
// The coin shortfall stands only briefly: the coin store follows it.
constexpr float kShortfallSeconds = 0.8f;

// Runs the given init on a new dialog. The autorelease pool takes it over only on success; a
// failed dialog was never pooled, so it is deleted directly.
template <typename Init>
GameTipDialog* createWith(Init init)
{
    auto* dialog = new GameTipDialog();
    if (init(*dialog)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

} // namespace

GameTipDialog* GameTipDialog::getInstance() { return m_pInstance; }

GameTipDialog::~GameTipDialog() { m_pInstance = nullptr; }

GameTipDialog* GameTipDialog::createTip(const std::string& file)
{
    return createWith([&file](GameTipDialog& d) { return d.initTip(file); });
}

GameTipDialog* GameTipDialog::createWithImage(const std::string& file)
{
    return createWith([&file](GameTipDialog& d) { return d.initWithImage(file); });
}

GameTipDialog* GameTipDialog::createWithString(const std::string& text)
{
    return createWith([&text](GameTipDialog& d) { return d.initWithString(text); });
}

// The picture numbers run opposite to the kinds: 1 takes tips_zt2, 2 takes tips_zt1.
GameTipDialog* GameTipDialog::createVideoDefualt(int kind)
{
    switch (kind) {
    case 1:
        return createWithImage("asset/tips_zt2.png");
    case 2:
        return createWithImage("asset/tips_zt1.png");
    default:
        return nullptr;
    }
}

bool GameTipDialog::init() { return initWithBackground(kStandardBackground); }

bool GameTipDialog::initTip(const std::string& file) { return initWithBackground(file); }

bool GameTipDialog::initWithBackground(const std::string& file)
{
    if (!TipBaseLayer::init()) return false;
    m_pInstance = this;
    m_background = TipBgSprite::create(file);
    // A missing picture has been reported by the texture cache; the notice still runs its course.
    if (!m_background) return true;
    eng::Size win = eng::Director::getInstance().getWinSize();
    // The fade-in starts here and rises 50 units, so the background comes to rest at the window's
    // centre.
    m_background->setPosition(win.width * 0.5f, win.height * 0.5f - 50.0f);
    addChild(m_background);
    return true;
}

bool GameTipDialog::initWithImage(const std::string& file)
{
    if (!init()) return false;
    eng::Sprite* picture = eng::Sprite::create(file);
    if (!picture) return true;
    if (m_background) {
        const eng::Size& size = m_background->getContentSize();
        picture->setPosition(size.width * 0.5f, size.height * 0.5f);
        m_background->addChild(picture);
    }
    return true;
}

bool GameTipDialog::initWithString(const std::string& text)
{
    if (!init()) return false;
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, kTextFont);
    if (!label || !m_background) return true;
    label->setName("BF_Text");
    label->setColor(kTextInk);
    label->setScale(kTextScale);
    // The room is divided by the scale because the label is drawn enlarged: 380 / 1.2 is about
    // 317, which scales back to 380.
    label->setMaxWidth(kTextRoom / kTextScale);
    const eng::Size& size = m_background->getContentSize();
    // A little above the middle: the card's shadow takes its lower edge.
    label->setPosition(size.width * 0.5f, size.height * 0.5f + 3.0f);
    m_background->addChild(label);
    return true;
}

GameTipDialog* GameTipDialog::createNotEnoughCoins()
{
    GameTipDialog* tip = createWithString("Not enough coins");
    if (tip) tip->setSecondsBeforeClosing(kShortfallSeconds);
    return tip;
}

GameTipDialog* GameTipDialog::createNotAvailable() { return createWithString("Not available"); }

void GameTipDialog::showNotEnoughCoins(eng::Node* screen, int z, std::function<void()> openCoinStore)
{
    if (!screen) return;
    // The old notice goes first, since its destructor clears the static pointer and would wipe the
    // new notice's entry if it ran later. Removed directly, it skips finishClose, so its own
    // listener does not run.
    if (GameTipDialog* shown = getInstance()) shown->removeFromParent();
    GameTipDialog* notice = createNotEnoughCoins();
    if (!notice) {
        if (openCoinStore) openCoinStore();
        return;
    }
    notice->setCloseListener(std::move(openCoinStore));
    screen->addChild(notice, z);
}

// The wait runs alongside the 0.3 s fade-in, so a standard notice is gone after 1.3 + 0.3 = 1.6 s
// and a coin shortfall after 0.8 + 0.3 = 1.1 s. Without a background the mask's 0.5 s fade
// finishes the close instead. closeDialog overwrites the stored listener with its argument, so the
// stored one is passed back in.
void GameTipDialog::onEnter()
{
    TipBaseLayer::onEnter();
    showDialog(m_background, ACTION_FADE);
    // The listener is read when the close starts, so one set after entering still counts.
    runAction(eng::Sequence::create({eng::DelayTime::create(m_secondsBeforeClosing),
                                     eng::CallFunc::create([this] { closeDialog(getCloseListener()); })}));
}

void GameTipDialog::onExit()
{
    TipBaseLayer::onExit();
    // Cleared before the children go, as the pointer does not own the sprite.
    m_background = nullptr;
    removeAllChildrenWithCleanup(true);
}
