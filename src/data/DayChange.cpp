/*
 * Compares the two stored day stamps with the clock and gathers the needed changes in one
 * SaveAction, so they reach GameConfig as a single save.
 */
#include "data/DayChange.hpp"

#include "data/DateParts.hpp"
#include "data/GameConfig.hpp"
#include "data/SaveAction.hpp"
#include "data/StoreKeys.hpp"

bool checkDayChange(std::int64_t now)
{
    GameConfig* config = GameConfig::getInstance();
    const std::int64_t stamp = config->getGameUserDefaultInt64ForKey(StoreKey::kTomorrowStamp, 0);
    const std::int64_t signStamp = config->getGameUserDefaultInt64ForKey(StoreKey::kTodayStamp, 0);
    const bool farAhead = stamp - now > kDayStampLeadSeconds;
    const bool signFarAhead = signStamp - now > kDayStampLeadSeconds;
    // The stamp is a day's end, so one equal to today's start was stored yesterday and has run
    // out.
    if (!farAhead && !signFarAhead && stamp > getDayStart(now)) return false;

    SaveAction reset;
    // A sign-in "made" on a far day counts as made yesterday, so the streak is neither lost
    // nor jumped.
    if (signFarAhead) reset.setInt64(StoreKey::kTodayStamp, getDayStart(now));
    if (farAhead || stamp <= getDayStart(now)) {
        reset.setInt(StoreKey::kSpinState, 0)
            .setInt(StoreKey::kVideoTimes, 0)
            .setInt64(StoreKey::kTomorrowStamp, getDayEnd(now))
            .setBool(StoreKey::kTodaySign, false);
    }
    config->saveAction(reset);
    // When only the sign-in stamp was far ahead, this answers false despite the save, as the
    // counters were kept.
    return farAhead || stamp <= getDayStart(now);
}
