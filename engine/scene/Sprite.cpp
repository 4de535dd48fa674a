/*
 * Loads a picture through the director's texture cache and draws it as one quad over the content
 * size, coloured by the node's colour and opacity. Loading by file name checks the texture first,
 * then passes it to the texture overloads, where picture and size change together.
 */
#include "engine/scene/Sprite.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/scene/Director.hpp"

namespace eng {

Sprite* Sprite::create(const std::string& filename)
{
    return createAutoreleasedBy<Sprite>([&](Sprite& sprite) { return sprite.initWithFile(filename); });
}

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = Director::getInstance().getTextureCache().addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = Director::getInstance().getTextureCache().addImage(filename);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    m_texture.reset(texture);
    // A null texture clears the picture but leaves the content size as it was.
    if (texture) setContentSize(texture->getContentSize());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    if (!m_texture) return;
    const Size& size = getContentSize();
    // A flipped sprite starts at u = 1 with width -1, so u runs from 1 at the left edge to 0 at
    // the right, mirroring the picture.
    Rect uv = m_flippedX ? Rect(1, 0, -1, 1) : Rect(0, 0, 1, 1);
    const Color3B& c = getColor();
    renderer.drawTexturedQuad(m_texture.get(), toWorld, Rect(0, 0, size.width, size.height), uv,
                              Color4B(c.r, c.g, c.b, getOpacity()));
}

} // namespace eng
