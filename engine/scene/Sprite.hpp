#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"

#include <string>

namespace eng {

// A picture on screen. The texture is stretched over the sprite's content size, which is the
// picture's size unless set otherwise. The sprite keeps a reference on its texture.
class Sprite : public Node {
public:
    // A sprite of the picture (found along the search paths), or null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    // A sprite with no picture yet (draws nothing until a texture is set).
    static Sprite* create();
    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithTexture(Texture2D* texture);

    // Shows another picture; the content size becomes the new picture's size. False (and
    // nothing changes) when the picture cannot be loaded.
    bool setTexture(const std::string& filename);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

private:
    RefPtr<Texture2D> m_texture;
    bool m_flippedX = false;
};

} // namespace eng
