#pragma once

#include <string>

// A block theme: 1 fruit, 2 normal, 3 candy, 4 cartoon, 5 doodle.
using ThemeType = int;

// Whether `theme` is one of the five themes (the ones that have pictures and sounds).
inline bool isThemeType(ThemeType theme) { return theme >= 1 && theme <= 5; }

// The name of a theme's cube pictures and line-clear sounds ("" outside 1..5).
std::string getNameWithType(ThemeType theme);
// The name of a theme's explosion animation set ("" outside 1..5).
std::string getCubeBombAnim(ThemeType theme);
// Puts the theme's explosion set ("anim/" + getCubeBombAnim + ".ExportJson") in the animation
// store, where explosions of that theme are made from; a set already there is not read again.
void loadCubeBombAnim(ThemeType theme);
