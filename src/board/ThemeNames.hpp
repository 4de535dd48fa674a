#pragma once

#include <string>

// A block theme: 1 fruit, 2 normal, 3 candy, 4 cartoon, 5 doodle.
using ThemeType = int;

// The name of a theme's cube pictures and line-clear sounds ("" outside 1..5).
std::string getNameWithType(ThemeType theme);
// The name of a theme's explosion animation set ("" outside 1..5).
std::string getCubeBombAnim(ThemeType theme);
