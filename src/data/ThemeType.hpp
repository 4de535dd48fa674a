#pragma once

// A block theme: 1 fruit, 2 normal, 3 candy, 4 cartoon, 5 doodle. The profile stores the
// themes bought and the one in use; the pictures, explosions and sounds of each are named in
// pieces/ThemeNames.hpp.
using ThemeType = int;

// Whether `theme` is one of the five themes (the ones that have pictures and sounds).
inline bool isThemeType(ThemeType theme) { return theme >= 1 && theme <= 5; }
