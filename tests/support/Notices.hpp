#pragma once

#include "support/EngineFixture.hpp"

#include <string>

namespace eng {
class Node;
}

namespace testing_support {

// The text of the notice open over `screen` (a GameTipDialog among its children, its label
// "BF_Text"), or "(none)".
std::string noticeOver(eng::Node* screen);
// How long "Not enough coins" stands before the coin store follows, with frames to spare.
constexpr float kShortfallSeconds = 1.1f + 2 * kFrame;

} // namespace testing_support
