#pragma once

#include <string>

namespace eng {
class LabelBMFont;
class Node;
}

// Text on the stand-in host's overlays, in the game's bitmap fonts.
namespace HostOverlayText {

// A label of `font` centred at (x, y) on `parent`, or null when the font is missing (the
// overlay then works without its text).
eng::LabelBMFont* add(eng::Node* parent, const std::string& text, const std::string& font, float x, float y,
                      float scale = 1.0f);

// The fonts the overlays use.
inline constexpr const char* kTextFont = "fonts/text.fnt";
inline constexpr const char* kDigitFont = "fonts/score.fnt";

} // namespace HostOverlayText
