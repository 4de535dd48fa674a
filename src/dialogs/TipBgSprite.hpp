#pragma once

#include "engine/scene/Sprite.hpp"

#include <string>

// The background picture of a notice. Its opacity carries down to its children, so a notice
// made of a background and pictures laid on it fades as one.
class TipBgSprite : public eng::Sprite {
public:
    // A sprite of the picture, or null when the picture cannot be loaded.
    static TipBgSprite* create(const std::string& file);

    // Sets this sprite's opacity, then the same opacity on each child, in child order.
    void setOpacity(std::uint8_t opacity) override;
};
