#pragma once

#include "data/ThemeType.hpp"

#include <string>

// The name of a theme's cube pictures and line-clear sounds ("" outside 1..5).
std::string getNameWithType(ThemeType theme);
// The name of a theme's explosion animation set ("" outside 1..5).
std::string getCubeBombAnim(ThemeType theme);
// Puts the theme's explosion set ("anim/" + getCubeBombAnim + ".ExportJson") in the animation
// store, where explosions of that theme are made from; a set already there is not read again.
void loadCubeBombAnim(ThemeType theme);
