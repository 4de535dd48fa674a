#include "economy/GameDailyDialog.hpp"

#include "data/DateParts.hpp"
#include "data/DayChange.hpp"
#include "data/GameConfig.hpp"
#include "data/SaveAction.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/DialogLayout.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kSoundSign = 8;
constexpr float kSecondsBeforeClosing = 1.0f;
constexpr int kMarkZ = 100;
constexpr float kTodayGlowSeconds = 0.7f;
constexpr float kTodayGlowScale = 1.04f;

std::int64_t now() { return eng::WallClock::now(); }

} // namespace

GameDailyDialog* GameDailyDialog::create() { return eng::createAutoreleased<GameDailyDialog>(); }

bool GameDailyDialog::init()
{
    if (!TipBaseLayer::init()) return false;
    readStreak();
    return true;
}

void GameDailyDialog::readStreak()
{
    GameConfig* config = GameConfig::getInstance();
    const std::int64_t midnight = getDayStart(now());
    m_readOnDay = midnight;
    const std::int64_t stamp = config->getGameUserDefaultInt64ForKey(StoreKey::kTodayStamp, 0);
    const bool signedToday = config->getGameUserDefaultBoolForKey(StoreKey::kTodaySign, false);
    // Signing stores the midnight that ends the signing day, which is today's midnight exactly
    // when the last sign-in was yesterday.
    if (stamp != midnight && !signedToday) config->setGameUserDefaultIntForKey(StoreKey::kSignIndex, 0);
    m_signIndex = config->getGameUserDefaultIntForKey(StoreKey::kSignIndex, 0);
    // A count the calendar cannot show (a damaged store) restarts the cycle rather than sign a
    // day that has no reward.
    if (m_signIndex < 0 || m_signIndex >= kDays) m_signIndex = 0;
}

void GameDailyDialog::onEnter()
{
    TipBaseLayer::onEnter();
    m_layout = DialogLayout::addCentred(this, "DailyUI.csb");
    if (!m_layout) return;

    m_signButton = DialogLayout::findButton(m_layout, "Button_1");
    if (m_signButton) {
        m_signButton->addClickEventListener([this](eng::Ref* sender) { signBtnCallfun(sender); });
        if (GameConfig::getInstance()->getGameUserDefaultBoolForKey(StoreKey::kTodaySign, false)) m_signButton->setEnabled(false);
    }
    DialogLayout::onClick(m_layout, "Button_Close", [this](eng::Ref* sender) { closeBtnCallback(sender); });

    for (int day = 1; day <= kDays; ++day) {
        const DailyRewardData reward = GameConfig::getInstance()->getDailyRewardData(day);
        eng::Node* node = dayNode(day);
        if (!node) continue;
        DialogLayout::setScore(node, "BF_Num", reward.count);
        // Day 7 shows the layout's own picture, the week's big prize.
        if (day < kDays && !reward.icon.empty()) {
            if (auto* item = dynamic_cast<eng::Sprite*>(node->findDescendantByName("Sprite_Item"))) {
                item->setTexture("asset/" + reward.icon);
            }
        }
        dailySign(day);
    }
    markToday();
}

void GameDailyDialog::markToday()
{
    const bool toClaim = !GameConfig::getInstance()->getGameUserDefaultBoolForKey(StoreKey::kTodaySign, false);
    for (int day = 1; day <= kDays; ++day) {
        eng::Node* node = dayNode(day);
        if (!node) continue;
        node->removeChildByTag(kTodayMarkTag);
        if (!toClaim || day != m_signIndex + 1) continue;
        eng::Sprite* mark = eng::Sprite::create(day == kDays ? "asset/dr_today_4.png" : "asset/dr_today_3.png");
        if (!mark) continue;
        const eng::Size& size = node->getContentSize();
        mark->setPosition(size.width * 0.5f, size.height * 0.5f);
        // It breathes gently, so the eye finds the day at once.
        mark->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(kTodayGlowSeconds, kTodayGlowScale), eng::ScaleTo::create(kTodayGlowSeconds, 1.0f)})));
        node->addChild(mark, kMarkZ, kTodayMarkTag);
    }
}

void GameDailyDialog::onExit()
{
    TipBaseLayer::onExit();
    removeAllChildren();
    m_layout = nullptr;
    m_signButton = nullptr;
}

eng::Node* GameDailyDialog::dayNode(int day) const
{
    if (!m_layout) return nullptr;
    char name[16];
    std::snprintf(name, sizeof name, "Day_%d", day);
    return m_layout->findDescendantByName(name);
}

void GameDailyDialog::dailySign(int day)
{
    if (m_signIndex < day) return;
    eng::Node* node = dayNode(day);
    if (!node || node->getChildByTag(kSignedMarkTag)) return;
    eng::Sprite* mark = eng::Sprite::create(day == kDays ? "asset/dr_bj_4.png" : "asset/dr_bj_3.png");
    if (!mark) return;
    mark->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size& size = node->getContentSize();
    mark->setPosition(size.width * 0.5f, size.height * 0.5f);
    mark->setTag(kSignedMarkTag);
    node->addChild(mark, kMarkZ);
}

void GameDailyDialog::signBtnCallfun(eng::Ref* sender)
{
    if (auto* button = dynamic_cast<eng::ui::Button*>(sender)) button->setEnabled(false);
    GameSoundManager::playSoundEffect(kSoundSign);

    // A calendar left open over midnight signs by the day of the claim: the new day's counters
    // start as on any new day (so the claim is not offered again today) and the streak is read
    // again, with the marks it shows.
    if (getDayStart(now()) != m_readOnDay) {
        checkDayChange(now());
        readStreak();
        for (int n = 1; n <= kDays; ++n) {
            if (eng::Node* node = dayNode(n)) node->removeChildByTag(kSignedMarkTag);
            dailySign(n);
        }
    }
    // The day claimed now is signed, not to claim any more.
    for (int n = 1; n <= kDays; ++n) {
        if (eng::Node* node = dayNode(n)) node->removeChildByTag(kTodayMarkTag);
    }

    // The claim and its reward are one save: a claim whose reward is lost, or a reward paid
    // again for a claim that was not stored, cannot happen.
    const int day = m_signIndex + 1;
    const int nextIndex = day >= kDays ? 0 : day;
    const DailyRewardData reward = GameConfig::getInstance()->getDailyRewardData(day);
    const bool paid = GameConfig::getInstance()->saveAction(SaveAction()
                                                               .setInt(StoreKey::kSignIndex, nextIndex)
                                                               .setBool(StoreKey::kTodaySign, true)
                                                               .setInt64(StoreKey::kTodayStamp, getDayEnd(now()))
                                                               .addProp(reward.kind, reward.count));
    if (!paid) {
        if (m_signButton) m_signButton->setEnabled(true);
        return;
    }
    m_signIndex = day;
    dailySign(day);
    if (day >= kDays) {
        m_signIndex = 0;
        for (int n = 1; n <= kDays; ++n) {
            if (eng::Node* node = dayNode(n)) node->removeChildByTag(kSignedMarkTag);
        }
    }

    // A close tapped during this second wins; the frame then ignores this one.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kSecondsBeforeClosing), eng::CallFunc::create([this] { closeDialog(nullptr); })}));
}

void GameDailyDialog::closeBtnCallback(eng::Ref*)
{
    GameSoundManager::playCloseEffect();
    if (m_signButton) m_signButton->setEnabled(false);
    closeDialog(nullptr);
}

void GameDailyDialog::onBackKey() { closeBtnCallback(nullptr); }
