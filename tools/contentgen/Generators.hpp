#pragma once

#include <string>

namespace contentgen {

// Each writes its files under `out` (the content root's "res" folder), creating folders as
// needed, and returns false after printing what failed.
bool generatePictures(const std::string& out);
bool generateFonts(const std::string& out);
bool generateSounds(const std::string& out);
// The effects' pictures and the five cube-explosion animation sets.
bool generateEffectPictures(const std::string& out);

} // namespace contentgen
