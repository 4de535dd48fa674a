#pragma once

#include "engine/scene/Layer.hpp"

namespace eng {

// A layer filled with one colour at its opacity.
class LayerColor : public Layer {
public:
    // A window-sized layer of the colour (its alpha becomes the opacity).
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    // The opacity is the fill's: what is drawn on the layer keeps its own.
    bool passesOpacityToChildren() const override { return false; }
};

} // namespace eng
