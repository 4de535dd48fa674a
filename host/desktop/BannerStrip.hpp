#pragma once

#include "engine/scene/LayerColor.hpp"

// The stand-in's banner advert: a strip the width of the window along its bottom edge. It
// takes the touches that land on it and lets every other touch through to the game.
class BannerStrip : public eng::LayerColor {
public:
    static BannerStrip* create(float height);

    using eng::LayerColor::init;
    virtual bool init(float height);
};
