#include "economy/ThemeBar.hpp"

#include "data/GameConfig.hpp"
#include "data/Price.hpp"
#include "data/SaveAction.hpp"
#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "economy/GameThemeLayer.hpp"
#include "economy/ShopLayout.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "flow/BoardControl.hpp"
#include "pieces/ThemeNames.hpp"
#include "services/GameSoundManager.hpp"

namespace {

const eng::Size kRowSize(445, 138);
const char* const kSelected = "asset/ui_gx_2.png";
const char* const kUnselected = "asset/ui_gx_1.png";
constexpr int kSoundThemeOn = 3;

const char* themePicture(ThemeType type)
{
    switch (type) {
    case 1: return "asset/zt_4.png";
    case 2: return "asset/zt_1.png";
    case 3: return "asset/zt_5.png";
    case 4: return "asset/zt_2.png";
    case 5: return "asset/zt_3.png";
    // With null, onEnter leaves the picture that the layout came with.
    default: return nullptr;
    }
}

// Goes down through all levels, so labels inside buttons are reached too. The node passed in is
// left to the caller.
void setOpacityBelow(eng::Node* node, std::uint8_t opacity)
{
    for (eng::Node* child : node->getChildren()) {
        child->setOpacity(opacity);
        setOpacityBelow(child, opacity);
    }
}

} // namespace

ThemeBar* ThemeBar::createWithData(const ThemeData& row)
{
    return eng::createAutoreleasedBy<ThemeBar>([&row](ThemeBar& bar) { return bar.initWithData(row); });
}

bool ThemeBar::initWithData(const ThemeData& row)
{
    if (!Layout::init()) return false;
    m_data = row;
    setContentSize(kRowSize);
    setTouchEnabled(true);
    return true;
}

eng::ui::Widget* ThemeBar::createCloneInstance() { return createWithData(m_data); }

void ThemeBar::onEnter()
{
    Layout::onEnter();
    m_layout = eng::ui::LayoutLoader::createNode("ThemeBar.csb");
    if (!m_layout) return;
    addChild(m_layout);
    if (const char* picture = themePicture(m_data.type)) {
        if (eng::Sprite* bg = DialogLayout::findSprite(m_layout, "Sprite_Bg")) bg->setTexture(picture);
    }
    eng::ui::Button* buy = DialogLayout::findButton(m_layout, "Button_Buy");
    if (buy) {
        buy->addClickEventListener([this](eng::Ref* sender) { buyCoinCallfun(sender); });
        DialogLayout::setText(buy, "BF_Price", DialogLayout::decimal(truncatePrice(m_data.price)));
    }
    eng::ui::Button* use = useButton();
    if (use) use->addClickEventListener([this](eng::Ref* sender) { selectBtnCallfun(sender); });
    if (isBuy()) {
        if (buy) buy->removeFromParent();
    } else if (use) {
        use->setEnabled(false);
        use->setVisible(false);
    }
    setSelect(m_data.type == GameConfig::getInstance()->getCurrentThemeType());
    setOpacity(0);
}

void ThemeBar::onExit()
{
    Layout::onExit();
    removeAllChildrenWithCleanup(true);
    m_layout = nullptr;
}

// The list's FadeIn acts on the row alone; this override spreads each of its steps to the
// contents.
void ThemeBar::setOpacity(std::uint8_t opacity)
{
    Layout::setOpacity(opacity);
    setOpacityBelow(this, opacity);
}

eng::ui::Button* ThemeBar::useButton() const { return DialogLayout::findButton(m_layout, "Button_Use"); }

// Asked anew on each call, so the answer is right directly after a purchase.
bool ThemeBar::isBuy() const { return GameConfig::getInstance()->isBuyTheme(m_data.type); }

void ThemeBar::setSelect(bool selected)
{
    if (eng::ui::Button* use = useButton()) {
        const char* picture = selected ? kSelected : kUnselected;
        use->loadTextures(picture, picture, picture);
        // The theme in use has nothing to press: its stamp takes no tap. (A theme not owned
        // keeps its use button off until it is bought.)
        if (isBuy()) use->setEnabled(!selected);
    }
}

void ThemeBar::buyCoinCallfun(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    GameConfig* config = GameConfig::getInstance();
    // Compared as a real number: a theme at 99.5 is out of reach of 99 coins.
    if (static_cast<double>(m_data.price) > static_cast<double>(config->getPropNum(PROP_COIN))) {
        if (GameThemeLayer* list = GameThemeLayer::getInstance()) {
            GameTipDialog::showNotEnoughCoins(list, 0, [list] { list->buyCoin(); });
        }
        return;
    }
    // Coins go only for a purchase that can go through (not for a theme owned already, or one
    // the game does not have), and the coins and the theme are one save.
    if (!isThemeType(m_data.type) || config->isBuyTheme(m_data.type)) return;
    if (!config->saveAction(SaveAction().spendProp(PROP_COIN, truncatePrice(m_data.price)).buyTheme(m_data.type))) {
        return;
    }
    if (eng::ui::Button* buy = DialogLayout::findButton(m_layout, "Button_Buy")) buy->removeFromParent();
    if (eng::ui::Button* use = useButton()) {
        use->setVisible(true);
        use->setEnabled(true);
        use->loadTextures(kUnselected, kUnselected, kUnselected);
    }
    // The use button took the buy button's place: a double tap on Buy does not choose it too.
    ShopLayout::holdTapsAfterPurchase(this);
}

void ThemeBar::selectBtnCallfun(eng::Ref*)
{
    GameConfig* config = GameConfig::getInstance();
    if (m_data.type == config->getCurrentThemeType()) return;
    GameSoundManager::playSoundEffect(kSoundThemeOn);
    config->setCurrentThemeType(m_data.type);
    // A board built later makes its explosions from this theme's set.
    loadCubeBombAnim(m_data.type);
    if (GameThemeLayer* list = GameThemeLayer::getInstance()) list->refreshList();
    if (BoardControl* board = getRunningBoard()) board->changeTheme();
}
