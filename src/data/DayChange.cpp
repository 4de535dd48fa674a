#include "data/DayChange.hpp"

#include "data/DateParts.hpp"
#include "data/GameConfig.hpp"

bool checkDayChange(std::int32_t now)
{
    GameConfig* config = GameConfig::getInstance();
    std::int32_t stamp = config->getGameUserDefaultIntForKey("Tomorrow_Stamp", 0);
    if (stamp > getDayStart(now)) return false;
    config->setGameUserDefaultIntForKey("Spin_State", 0);
    config->setGameUserDefaultIntForKey("Video_Times", 0);
    config->setGameUserDefaultIntForKey("Tomorrow_Stamp", getDayEnd(now));
    config->setGameUserDefaultBoolForKey("Today_Sign", false);
    return true;
}
