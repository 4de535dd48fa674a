/*
 * Maps a theme number to a name through two switches that differ only for theme 2: "normal" for
 * pictures and sounds, "block1" for explosions.
 */
#include "board/ThemeNames.hpp"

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
