/*
 * Maps a theme number to two separate names that agree except for theme 2, whose pictures are
 * "normal" but whose explosions are "block1", so neither name can stand in for the other.
 */
#include "pieces/ThemeNames.hpp"

#include "engine/anim/ArmatureDataManager.hpp"

std::string getNameWithType(ThemeType theme)
{
    switch (theme) {
    case 1: return "fruit";
    case 2: return "normal";
    case 3: return "candy";
    case 4: return "cartoon";
    case 5: return "doodle";
    default: return "";
    }
}

std::string getCubeBombAnim(ThemeType theme)
{
    switch (theme) {
    case 1: return "fruit";
    case 2: return "block1";
    case 3: return "candy";
    case 4: return "cartoon";
    case 5: return "doodle";
    default: return "";
    }
}

void loadCubeBombAnim(ThemeType theme)
{
    const std::string set = getCubeBombAnim(theme);
    // A theme outside 1..5 has no set; without this test "anim/.ExportJson" would be requested.
    if (!set.empty()) eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/" + set + ".ExportJson");
}
