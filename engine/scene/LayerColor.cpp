/*
 * Fills a rectangle with one colour, kept as the node's own colour and opacity rather than in a
 * separate field. The creation paths here end in the sized initWithColor, and draw joins the two
 * values again, so later setColor or setOpacity calls show at the next draw.
 */
#include "engine/scene/LayerColor.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/scene/Director.hpp"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color)
{
    return createAutoreleasedBy<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleasedBy<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color)
{
    Size win = Director::getInstance().getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    Node::setColor(Color3B(color.r, color.g, color.b));
    Node::setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    const Size& size = getContentSize();
    const Color3B& c = getColor();
    renderer.drawSolidRect(toWorld, Rect(0, 0, size.width, size.height), Color4B(c.r, c.g, c.b, getOpacity()));
}

} // namespace eng
