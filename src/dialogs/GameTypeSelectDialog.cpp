#include "dialogs/GameTypeSelectDialog.hpp"

#include "data/GameConfig.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Sprite.hpp"
#include "flow/BoardControl.hpp"
#include "pieces/CubeGroup.hpp"
#include "services/GameSoundManager.hpp"

#include <algorithm>

namespace {

constexpr int kSlotTag = 200;
// The candidates share 440 points across the background's middle, 150 tall, centred 90 up.
constexpr float kSlotsWidth = 440.0f;
constexpr float kSlotHeight = 150.0f;
constexpr float kSlotCentreY = 90.0f;
constexpr int kOpenSound = 12;
// Candidates are drawn larger than in the tray so that their shapes read at a glance, as large
// as their slot allows with this much room around them.
constexpr float kLargestCandidateScale = 1.6f;
constexpr float kCandidateRoom = 24.0f;
constexpr float kTrayCube = 25.0f;

float candidateScale(const GroupData& shape, float slotWidth)
{
    if (shape.x_cnt < 1 || shape.y_cnt < 1) return 1.0f;
    const float across = (slotWidth - kCandidateRoom) / (static_cast<float>(shape.x_cnt) * kTrayCube);
    const float up = (kSlotHeight - kCandidateRoom) / (static_cast<float>(shape.y_cnt) * kTrayCube);
    return std::min({kLargestCandidateScale, across, up});
}

} // namespace

GameTypeSelectDialog* GameTypeSelectDialog::create(int type, int kind)
{
    return eng::createAutoreleased<GameTypeSelectDialog>(type, kind);
}

bool GameTypeSelectDialog::init(int type, int kind)
{
    if (!TipBaseLayer::init()) return false;
    m_type = type;
    m_kind = kind;
    return true;
}

void GameTypeSelectDialog::onEnter()
{
    TipBaseLayer::onEnter();
    GameSoundManager::playSoundEffect(kOpenSound);

    const eng::Size win = eng::Director::getInstance().getWinSize();
    m_background = eng::Sprite::create("asset/select_type.png");
    if (!m_background) m_background = eng::Sprite::create();
    m_background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_background->setPosition(win.width / 2, win.height / 2);
    addChild(m_background);
    showDialog(m_background, ACTION_SLIDE);

    m_candidates.clear();
    const std::vector<int> family = GameConfig::getInstance()->getGroupClassifyByType(m_type);
    if (family.size() < 2) return;
    const float n = static_cast<float>(family.size());
    const float w = kSlotsWidth / (n - 1);
    const float bgWidth = m_background->getContentSize().width;
    for (int type : family) {
        if (type == m_type) continue;
        const int j = static_cast<int>(m_candidates.size());
        eng::LayerColor* slot = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), w, kSlotHeight);
        CubeGroup* candidate = CubeGroup::create(type, m_kind);
        if (!slot || !candidate) continue;
        slot->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        slot->setPosition(bgWidth / 2 - w * (n - 2) / 2 + w * static_cast<float>(j), kSlotCentreY);
        m_background->addChild(slot, 0, kSlotTag + j);
        candidate->setPosition(w / 2, kSlotHeight / 2);
        candidate->setScale(candidateScale(GameConfig::getInstance()->getGroupDataByType(type), w));
        slot->addChild(candidate);
        m_candidates.push_back(candidate);
    }
}

void GameTypeSelectDialog::onExit()
{
    TipBaseLayer::onExit();
    m_candidates.clear();
    m_background = nullptr;
    removeAllChildrenWithCleanup(true);
}

bool GameTypeSelectDialog::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    // A tap while the dialog slides in was meant for what lay there before (the second tap of
    // a double tap on the piece): the dialog is not dismissed before the player has seen it.
    if (m_dismissing || !m_background || isShowing()) return true;
    const eng::Vec2 at = m_background->convertToNodeSpace(touch->getLocation());
    for (std::size_t j = 0; j < m_candidates.size(); ++j) {
        eng::Node* slot = m_background->getChildByTag(kSlotTag + static_cast<int>(j));
        if (!slot) continue;
        const eng::Size& size = slot->getContentSize();
        const eng::Vec2& centre = slot->getPosition();
        eng::Rect area(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        if (!area.containsPoint(at)) continue;
        // The board switches the piece and the dialog goes at once, without its exit.
        eng::RefPtr<GameTypeSelectDialog> keep(this);
        if (BoardControl* board = getRunningBoard()) board->useSwitch(m_candidates[j]->getType());
        removeFromParentAndCleanup(true);
        return true;
    }
    dismiss();
    return true;
}

void GameTypeSelectDialog::onBackKey()
{
    if (!m_dismissing) dismiss();
}

void GameTypeSelectDialog::dismiss()
{
    m_dismissing = true;
    closeDialog([] {
        if (BoardControl* board = getRunningBoard()) board->useSwitch(0);
    });
}
