#pragma once

#include "engine/scene/Sprite.hpp"

// A full-window background: centred on the window and scaled, keeping its proportions, until it
// covers the window (what lies beyond the window's edges is not seen).
class GameBgSprite : public eng::Sprite {
public:
    // The background of that picture, or null when it cannot be loaded.
    static GameBgSprite* create(const std::string& file);
    bool initWithFile(const std::string& file) override;
};
