// The props of the board: the three prop buttons and their counts, the refresh, the bomb and
// the switch.

#include "board/GameLayer.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveAction.hpp"
#include "dialogs/GameTypeSelectDialog.hpp"
#include "dialogs/TipBaseLayer.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "services/EffectType.hpp"
#include "services/GameEffect.hpp"
#include "services/GameSoundManager.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr int kDialogZ = 999;
// The armed highlight on a prop button.
constexpr int kArmedTag = 108;
constexpr float kBombStepSeconds = 0.2f;
// The bomb chain's next step among the game's steps.
constexpr int kBombStepTag = 0x6A02;

// What the board's pictures leave free for the buttons, in the board node's space
// ("bg/play_bg.png": the cells' frame reaches 12 points past them, the tray shelf spans
// x 18..622 and y 33..217) and below the window's top ("ui/top_bar.png" draws its bar and
// shadow in the top 134 points).
constexpr float kFrameOverhang = 12.0f;
constexpr float kShelfTop = 217.0f;
constexpr float kShelfBottom = 33.0f;
constexpr float kTopBarDrawn = 134.0f;
// Room kept between the buttons and what they sit beside, and between two buttons.
constexpr float kPad = 8.0f;
constexpr float kGap = 18.0f;
// The host's banner advert along the window's bottom, which the hint line keeps clear of.
constexpr float kBannerRoom = 60.0f;
// The hint line's bar ("ui/hint_bar.png") and the room its text has on it.
constexpr float kHintHeight = 48.0f;
// What the bar keeps from the edges of its band, top and bottom together.
constexpr float kHintMargin = 4.0f;
constexpr float kHintTextRoom = 520.0f;
// Over the board and its pieces, under every dialog.
constexpr int kHintZ = 500;
const char* const kBombHint = "Tap a block to clear its colour";
const char* const kSwitchHint = "Tap a piece to change its shape";

// The count as a badge shows it: "%d" below 100, "99+" from 100 on.
std::string countText(int count) { return count >= 100 ? "99+" : std::to_string(count); }

// What a prop button draws around its position at scale 1: the tile and its count badge.
eng::Rect drawnExtent(eng::ui::Button* button)
{
    eng::Rect box = button->getBoundingBox();
    if (eng::Node* badge = button->getChildByName("bg")) {
        eng::Rect b = badge->getBoundingBox();
        eng::Vec2 lo = button->getNodeToParentTransform().apply(b.origin);
        eng::Vec2 hi = button->getNodeToParentTransform().apply(b.origin + eng::Vec2(b.size.width, b.size.height));
        float minX = std::min(box.getMinX(), lo.x), minY = std::min(box.getMinY(), lo.y);
        float maxX = std::max(box.getMaxX(), hi.x), maxY = std::max(box.getMaxY(), hi.y);
        box = eng::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    // Relative to the button's position.
    box.origin = box.origin - button->getPosition();
    return box;
}

} // namespace

// --- the buttons ---------------------------------------------------------------------------------

void GameLayer::initPropUI()
{
    eng::Node* root = eng::ui::LayoutLoader::createNode("PropUI.csb");
    if (!root) return;
    // The root spans the layer so that the buttons are placed in the layer's own space.
    root->setAnchorPoint(eng::Vec2::ZERO);
    root->setPosition(eng::Vec2::ZERO);
    root->setContentSize(eng::Director::getInstance().getWinSize());
    addChild(root);

    m_refreshButton = dynamic_cast<eng::ui::Button*>(root->getChildByName("Button_Refresh"));
    m_bombButton = dynamic_cast<eng::ui::Button*>(root->getChildByName("Button_Bomb"));
    m_switchButton = dynamic_cast<eng::ui::Button*>(root->getChildByName("Button_Switch"));
    for (eng::ui::Button* button : {m_refreshButton, m_bombButton, m_switchButton}) {
        if (button) button->addClickEventListener([this](eng::Ref* sender) { usePropBtnCallfun(sender); });
    }
    placePropButtons();
    initPropHint();
    initStuckNotice();

    refreshPropNum(0);
    stopFollowingProps();
    m_propListener = GameConfig::getInstance()->addPropListener([this](PropType) { refreshPropNum(0); });
}

void GameLayer::stopFollowingProps()
{
    if (m_propListener) GameConfig::getInstance()->removePropListener(m_propListener);
    m_propListener = 0;
}

void GameLayer::placePropButtons()
{
    std::vector<eng::ui::Button*> buttons;
    for (eng::ui::Button* button : {m_refreshButton, m_bombButton, m_switchButton}) {
        if (button) buttons.push_back(button);
    }
    if (buttons.empty() || !m_boardNode) return;

    const eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Vec2 board = m_boardNode->convertToWorldSpace(eng::Vec2::ZERO);
    const float frameTop = board.y + getCellPosition(0, 10).y + kFrameOverhang;
    const float frameRight = board.x + getCellPosition(10, 0).x + kFrameOverhang;
    const float frameMiddle = board.y + (getCellPosition(0, 0).y + getCellPosition(0, 10).y) / 2;
    const float shelfTop = board.y + kShelfTop;
    const float topBarBottom = win.height - kTopBarDrawn;
    const eng::Rect extent = drawnExtent(buttons.front());
    const float n = static_cast<float>(buttons.size());

    // A row in the band between the board's frame and the top bar (tall windows), or a column
    // in the margin right of the board (wide ones): whichever shows the buttons larger.
    const float rowBandBottom = frameTop + kPad, rowBandTop = topBarBottom - kPad;
    const float rowWidth = n * extent.size.width + (n - 1) * kGap;
    const float rowScale = std::min({1.0f, (rowBandTop - rowBandBottom) / extent.size.height,
                                     (win.width - 2 * kPad) / rowWidth});
    const float columnLeft = frameRight + kPad, columnRight = win.width - kPad;
    const float columnBottom = shelfTop + kPad, columnTop = topBarBottom - kPad;
    const float columnHeight = n * extent.size.height + (n - 1) * kGap;
    const float columnScale = std::min({1.0f, (columnRight - columnLeft) / extent.size.width,
                                        (columnTop - columnBottom) / columnHeight});

    if (rowScale >= columnScale) {
        const float s = rowScale;
        const float left = (win.width - rowWidth * s) / 2;
        const float y = (rowBandBottom + rowBandTop) / 2 - extent.getMidY() * s;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            float boxLeft = left + static_cast<float>(i) * (extent.size.width + kGap) * s;
            buttons[i]->setScale(s);
            buttons[i]->setPosition(boxLeft - extent.getMinX() * s, y);
        }
        return;
    }
    const float s = columnScale;
    const float x = (columnLeft + columnRight) / 2 - extent.getMidX() * s;
    // Centred on the cells, held inside the margin's band.
    const float half = columnHeight * s / 2;
    const float middle = std::clamp(frameMiddle, columnBottom + half, columnTop - half);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        float boxTop = middle + half - static_cast<float>(i) * (extent.size.height + kGap) * s;
        buttons[i]->setScale(s);
        buttons[i]->setPosition(x, boxTop - extent.getMaxY() * s);
    }
}

void GameLayer::initPropHint()
{
    m_propHint = eng::Node::create();
    m_propHint->setName("PropHint");
    if (eng::Sprite* bar = eng::Sprite::create("ui/hint_bar.png")) {
        bar->setName("Sprite_Bg");
        m_propHint->addChild(bar);
    }
    if (eng::LabelBMFont* text = eng::LabelBMFont::create("", "fonts/text.fnt")) {
        text->setName("BF_Hint");
        text->setMaxWidth(kHintTextRoom);
        m_propHint->addChild(text);
    }
    m_propHint->setPosition(freeBandCentre());
    m_propHint->setVisible(false);
    addChild(m_propHint, kHintZ);
}

eng::Vec2 GameLayer::freeBandCentre() const
{
    const eng::Size win = eng::Director::getInstance().getWinSize();
    if (!m_boardNode) return {win.width / 2, win.height / 2};
    const eng::Vec2 board = m_boardNode->convertToWorldSpace(eng::Vec2::ZERO);
    const float frameTop = board.y + getCellPosition(0, 10).y + kFrameOverhang;
    const float shelfBottom = board.y + kShelfBottom;
    const float topBarBottom = win.height - kTopBarDrawn;
    // The buttons stand above the board when any of them lies over the frame's top.
    bool buttonsAbove = false;
    for (eng::ui::Button* button : {m_refreshButton, m_bombButton, m_switchButton}) {
        if (button && button->getPositionY() > frameTop) buttonsAbove = true;
    }
    const float need = kHintHeight + kHintMargin;
    if (!buttonsAbove && topBarBottom - frameTop >= need) return {win.width / 2, (frameTop + topBarBottom) / 2};
    if (shelfBottom - kBannerRoom >= need) return {win.width / 2, (kBannerRoom + shelfBottom) / 2};
    // No band to spare (a window of the design's own shape): over the top of the cells, below
    // the buttons. It takes no touch, so the blocks under it are still tapped through it.
    return {win.width / 2, frameTop - kFrameOverhang - kHintHeight / 2};
}

void GameLayer::initStuckNotice()
{
    m_stuckNotice = eng::ui::LayoutLoader::createNode("StuckUI.csb");
    if (!m_stuckNotice || !m_boardNode) return;
    const eng::Vec2 cells = m_boardNode->convertToWorldSpace(
        (getCellPosition(0, 0) + getCellPosition(10, 10)) * 0.5f);
    m_stuckNotice->setPosition(cells);
    m_stuckNotice->setVisible(false);
    if (auto* giveUpButton = dynamic_cast<eng::ui::Button*>(m_stuckNotice->getChildByName("Button_GiveUp"))) {
        giveUpButton->addClickEventListener([this](eng::Ref*) {
            GameSoundManager::playButtonEffect();
            giveUp();
        });
    }
    addChild(m_stuckNotice, kHintZ);
}

void GameLayer::setStuck(bool stuck)
{
    m_stuck = stuck;
    // Out of the way while a prop is armed: the bomb's blocks lie under it.
    if (m_stuckNotice) m_stuckNotice->setVisible(m_stuck && m_armedProp == ArmedProp::NONE);
}

void GameLayer::setArmedProp(ArmedProp armed)
{
    m_armedProp = armed;
    setStuck(m_stuck);
    if (!m_propHint) return;
    const char* hint = armed == ArmedProp::BOMB ? kBombHint : armed == ArmedProp::SWITCH ? kSwitchHint : nullptr;
    m_propHint->setVisible(hint != nullptr);
    if (auto* text = dynamic_cast<eng::LabelBMFont*>(m_propHint->getChildByName("BF_Hint"))) {
        text->setString(hint ? hint : "");
    }
}

void GameLayer::refreshPropNum(float)
{
    const std::pair<eng::ui::Button*, PropType> props[] = {
        {m_refreshButton, PROP_REFRESH}, {m_bombButton, PROP_BOMB}, {m_switchButton, PROP_SWITCH}};
    for (const auto& [button, prop] : props) {
        if (!button) continue;
        eng::Node* badge = button->getChildByName("bg");
        auto* label = badge ? dynamic_cast<eng::LabelBMFont*>(badge->getChildByName("BF_Num")) : nullptr;
        if (!label) continue;
        // The layout gives the label the badge's width inside its rim: "99+" fits.
        label->setString(countText(GameConfig::getInstance()->getPropNum(prop)));
    }
}

void GameLayer::setArmedHighlight(eng::ui::Button* button, bool shown)
{
    if (!button) return;
    button->removeChildByTag(kArmedTag);
    if (!shown) return;
    if (GameEffect* highlight = GameEffect::create(EFFECT_PROP_ARMED, 0.0f, eng::Vec2::ZERO)) {
        const eng::Size& size = button->getContentSize();
        highlight->setPosition(size.width / 2, size.height / 2);
        button->addChild(highlight, 0, kArmedTag);
    }
}

void GameLayer::usePropBtnCallfun(eng::Ref* sender)
{
    const ArmedProp wasArmed = m_armedProp;
    // A tap that would use a prop again before what it started has arrived does nothing at
    // all (a tap that only disarms it always counts).
    const bool disarms = (sender == m_bombButton && wasArmed == ArmedProp::BOMB) ||
                         (sender == m_switchButton && wasArmed == ArmedProp::SWITCH);
    const PropType prop = sender == m_refreshButton ? PROP_REFRESH : sender == m_bombButton ? PROP_BOMB : PROP_SWITCH;
    if (!disarms && isPropArriving(prop)) return;
    GameSoundManager::playButtonEffect();
    // The finger that holds a piece lets go of it first: a prop acts on the tray at rest.
    sendHeldPieceBack();
    // A tap on any prop button ends the armed state: no prop stays armed without its
    // highlight, also when the tapped prop is out of stock and only opens its store.
    if (wasArmed != ArmedProp::NONE) disarmProp();
    if (sender == m_refreshButton) {
        useProp(PROP_REFRESH);
    } else if (sender == m_bombButton) {
        if (wasArmed != ArmedProp::BOMB) useProp(PROP_BOMB);
    } else if (sender == m_switchButton) {
        if (wasArmed != ArmedProp::SWITCH) useProp(PROP_SWITCH);
    }
}

void GameLayer::disarmProp()
{
    setArmedHighlight(m_switchButton, false);
    setArmedHighlight(m_bombButton, false);
    setArmedProp(ArmedProp::NONE);
}

void GameLayer::useProp(PropType prop)
{
    GameConfig* config = GameConfig::getInstance();
    if (config->getPropNum(prop) < 1) {
        // None left: its store opens over the board instead (GameLayerEconomy.cpp).
        showPropStore(prop);
        return;
    }
    switch (prop) {
    case PROP_REFRESH: {
        // The new tray is drawn first, so that the payment is saved with the game it leaves.
        GameData after = gameRecord();
        drawTray(after);
        // A refresh the save refuses (another window used the last one, or the disk) deals
        // nothing; the board is judged again with the props the player now holds.
        if (!config->saveAction(SaveAction().spendProp(PROP_REFRESH, 1).leavesGame(after))) {
            scheduleGameOverCheck();
            return;
        }
        GameSoundManager::playSoundEffect(9);
        dealTray(after);
        // The new tray may fit nowhere: that ends the game as after a drop.
        scheduleGameOverCheck();
        break;
    }
    case PROP_BOMB:
        setArmedProp(ArmedProp::BOMB);
        setArmedHighlight(m_bombButton, true);
        break;
    case PROP_SWITCH:
        setArmedProp(ArmedProp::SWITCH);
        setArmedHighlight(m_switchButton, true);
        break;
    default:
        break;
    }
}

// --- the bomb ------------------------------------------------------------------------------------

void GameLayer::bombTouchBegan(const eng::Vec2& boardPoint)
{
    Cube* target = nullptr;
    for (int x = 0; x < 10 && !target; ++x) {
        for (int y = 0; y < 10; ++y) {
            eng::Vec2 cell = getCellPosition(x, y);
            if (!eng::Rect(cell.x, cell.y, 50, 50).containsPoint(boardPoint)) continue;
            target = m_board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (!target) return;  // an empty cell: the bomb stays armed
            break;
        }
    }
    if (!target) return;

    GameSoundManager::playSoundEffect(17);
    // The mask keeps every touch off the board while the bomb explodes.
    TipBaseLayer* mask = TipBaseLayer::create();
    if (!mask) return;
    addChild(mask, kDialogZ);
    const eng::Size win = eng::Director::getInstance().getWinSize();
    GameEffect* explosion = GameEffect::create(EFFECT_BOMB, 0.0f, eng::Vec2(win.width / 2, win.height / 2));
    if (!explosion) {
        mask->fadeOut();
        return;
    }
    const int kind = target->getIndex();
    m_bombGoingOff = true;
    explosion->setEffectOverCallFunc([this, mask, kind] {
        mask->fadeOut();
        useBomb(kind);
    });
    mask->addChild(explosion, kDialogZ);
}

void GameLayer::useBomb(int kind)
{
    m_bombGoingOff = false;
    setArmedProp(ArmedProp::NONE);
    setArmedHighlight(m_bombButton, false);
    // The bomb is paid as it goes off, with the game as its chain will leave it; a payment the
    // save refuses clears nothing.
    const SaveAction payment = SaveAction().spendProp(PROP_BOMB, 1).leavesGame(gameWithout({kind}));
    if (!GameConfig::getInstance()->saveAction(payment)) {
        scheduleGameOverCheck();
        return;
    }
    std::vector<eng::RefPtr<Cube>> list;
    for (const auto& column : m_board) {
        for (Cube* cube : column) {
            if (cube && cube->getIndex() == kind) list.emplace_back(cube);
        }
    }
    bombCrush(list, 0);
}

bool GameLayer::isBombChainRunning() const
{
    return m_gameSteps && m_gameSteps->getActionByTag(kBombStepTag);
}

bool GameLayer::isPropArriving(PropType prop) const
{
    if (prop == PROP_BOMB) return m_bombGoingOff || isBombChainRunning();
    return std::any_of(m_groups.begin(), m_groups.end(), [](const CubeGroup* group) { return group && !group->isReady(); });
}

void GameLayer::bombCrush(std::vector<eng::RefPtr<Cube>> list, int i)
{
    if (i < 0 || i >= static_cast<int>(list.size())) {
        m_bombPending.clear();
        // The chain is over: judge the board it leaves as after a drop.
        scheduleGameOverCheck();
        return;
    }
    if (!m_gameSteps) return;
    m_bombPending.assign(list.begin() + i + 1, list.end());
    Cube* cube = list[static_cast<std::size_t>(i)].get();
    GameSoundManager::playSoundEffect(18);
    // A line clear may have taken the cube off the grid already, and a drop may have filled
    // its cell since: only a cell that still holds it is freed.
    Cube*& cell = m_board[static_cast<std::size_t>(cube->getX())][static_cast<std::size_t>(cube->getY())];
    if (cell == cube) cell = nullptr;
    cubeBomb(cube);
    cube->removeFromParentAndCleanup(true);
    // On the game's steps, so that a restart stops the chain with the old game.
    eng::Action* next = m_gameSteps->runAction(eng::Sequence::create({
        eng::DelayTime::create(kBombStepSeconds),
        eng::CallFunc::create([this, list, i] { bombCrush(list, i + 1); }),
    }));
    next->setTag(kBombStepTag);
    refreshScore(1);
}

// --- the switch ----------------------------------------------------------------------------------

void GameLayer::switchPieceTouched(CubeGroup* group)
{
    m_selectedGroup = group;
    if (GameConfig::getInstance()->getGroupClassifyByType(group->getType()).size() < 2) {
        // Nothing to switch to: the switch stays armed.
        m_selectedGroup = nullptr;
        return;
    }
    if (GameTypeSelectDialog* dialog = GameTypeSelectDialog::create(group->getType(), group->getKind())) {
        addChild(dialog, kDialogZ);
    }
}

void GameLayer::useSwitch(int type)
{
    if (type == 0) {
        m_selectedGroup = nullptr;
        return;
    }
    GameSoundManager::playSoundEffect(11);
    setArmedProp(ArmedProp::NONE);
    setArmedHighlight(m_switchButton, false);
    CubeGroup* group = m_selectedGroup;
    const auto slot = std::find(m_groups.begin(), m_groups.end(), group);
    if (!group || slot == m_groups.end()) {
        m_selectedGroup = nullptr;
        return;
    }
    // The switch is paid before the piece changes, with the game it leaves; a payment the save
    // refuses changes nothing.
    GameData after = gameRecord();
    after.trayType[slot - m_groups.begin()] = type;
    if (!GameConfig::getInstance()->saveAction(SaveAction().spendProp(PROP_SWITCH, 1).leavesGame(after))) {
        m_selectedGroup = nullptr;
        scheduleGameOverCheck();
        return;
    }
    group->clearShade();
    group->changeToAnotherType(type);
    addShadesToBoard(group);
    group->show();
    m_selectedGroup = nullptr;
    // The new shape may fit nowhere: that ends the game as after a drop.
    scheduleGameOverCheck();
}
