/*
 * Draws a block as a body picture plus child sprites that exist only while it is in the scene. The
 * theme and kind stored by init choose both pictures, and onEnter rebuilds the overlay, and the
 * veil for a landing shade, from that state.
 */
#include "pieces/Cube.hpp"

#include <cstdio>

namespace {

// Kind 3 with "_%d_0.png" gives "block/", the theme's name, then "_3_0.png".
std::string picture(ThemeType theme, int kind, const char* format)
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, format, kind);
    return "block/" + getNameWithType(theme) + suffix;
}

} // namespace

std::string Cube::cubePicture(ThemeType theme, int kind) { return picture(theme, kind, "_%d_0.png"); }

std::string Cube::overlayPicture(ThemeType theme, int kind) { return picture(theme, kind, "_%d.png"); }

Cube* Cube::create(ThemeType theme, int kind)
{
    return eng::createAutoreleased<Cube>(theme, kind);
}

bool Cube::init(ThemeType theme, int kind)
{
    // Stored before the picture is loaded, because cubePicture() reads both.
    m_theme = theme;
    m_index = kind;
    if (!Sprite::initWithFile(cubePicture())) return false;
    setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    setScale(0.5f);
    return true;
}

std::string Cube::cubePicture() const { return cubePicture(m_theme, m_index); }

std::string Cube::overlayPicture() const { return overlayPicture(m_theme, m_index); }

void Cube::changeImage(ThemeType theme)
{
    m_theme = theme;
    setTexture(cubePicture());
    // Off the scene there is no overlay; the next onEnter makes it from the new theme.
    if (m_overlay) m_overlay->setTexture(overlayPicture());
}

void Cube::onEnter()
{
    Sprite::onEnter();
    m_overlay = eng::Sprite::create(overlayPicture());
    if (!m_overlay) return;
    m_overlay->setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
    m_overlay->setPosition(0, getContentSize().height);
    // A new sprite starts opaque, so a cube already faded would otherwise show its overlay at full
    // strength.
    m_overlay->setOpacity(getOpacity());
    addChild(m_overlay);
    if (!m_landingShade) return;
    m_veil = eng::Sprite::create("block/shade.png");
    if (!m_veil) return;
    m_veil->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    // The veil is drawn at a cell's size whatever the cube's own picture size.
    const eng::Size& size = getContentSize();
    // Guards the division against an empty picture.
    if (m_veil->getContentSize().width > 0) {
        m_veil->setScale(size.width / m_veil->getContentSize().width, size.height / m_veil->getContentSize().height);
    }
    addChild(m_veil, 1);
}

void Cube::onExit()
{
    Sprite::onExit();
    removeAllChildrenWithCleanup(true);
    // The removed children must not be reached again through changeImage or setOpacity.
    m_overlay = nullptr;
    m_veil = nullptr;
}

void Cube::setOpacity(std::uint8_t opacity)
{
    Sprite::setOpacity(opacity);
    for (eng::Node* child : getChildren()) {
        if (child != m_veil) child->setOpacity(opacity);
    }
}
