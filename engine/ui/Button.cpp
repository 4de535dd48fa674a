/*
 * Draws a touchable picture whose texture or tint follows the enabled and highlighted state.
 * Creation goes through initWithPictures, which fetches the textures from the director's texture
 * cache, and draw chooses among them on each call, so a state change has nothing to update. The
 * content size comes from the normal picture, and the title is centred on it when that picture or
 * the title is set.
 */
#include "engine/ui/Button.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"

namespace eng::ui {

namespace {
Texture2D* picture(const std::string& file)
{
    // An empty name means no picture was given, so the cache is not asked for it and the fallbacks
    // in draw apply.
    return file.empty() ? nullptr : Director::getInstance().getTextureCache().addImage(file);
}
} // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    return createAutoreleasedBy<Button>([&](Button& button) { return button.initWithPictures(normal, pressed, disabled); });
}

bool Button::initWithPictures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    if (!Widget::init()) return false;
    loadTextures(normal, pressed, disabled);
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file)
{
    m_normalFile = file;
    m_normal.reset(picture(file));
    if (m_normal) setContentSize(m_normal->getContentSize());
    // When no picture was loaded the content size is unchanged, and the title is centred on that
    // earlier size.
    if (m_title) m_title->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void Button::loadTexturePressed(const std::string& file)
{
    m_pressedFile = file;
    m_pressed.reset(picture(file));
}

void Button::loadTextureDisabled(const std::string& file)
{
    m_disabledFile = file;
    m_disabled.reset(picture(file));
}

void Button::setTitle(const std::string& text, const std::string& fontFile)
{
    if (!m_title) {
        m_title = LabelBMFont::create(text, fontFile);
        // A failed creation leaves m_title null, so the next call tries again.
        if (!m_title) return;
        addChild(m_title, 1);
    }
    m_title->setString(text);
    m_title->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
}

void Button::setEnabled(bool enabled) { Widget::setEnabled(enabled); }

// Nothing to swap here, because draw reads isHighlighted itself.
void Button::onPressStateChanged(bool) {}

void Button::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    Texture2D* texture = m_normal.get();
    Color3B tint = getColor();
    // Disabled is tested before highlighted, so it wins when both hold. Without a picture for the
    // state the tint is scaled in integers: a channel of 255 becomes 127 when disabled and 204
    // when pressed.
    if (!isEnabled()) {
        if (m_disabled) texture = m_disabled.get();
        else tint = Color3B(tint.r / 2, tint.g / 2, tint.b / 2);
    } else if (isHighlighted()) {
        if (m_pressed) texture = m_pressed.get();
        else tint = Color3B(tint.r * 4 / 5, tint.g * 4 / 5, tint.b * 4 / 5);
    }
    if (!texture) return;
    const Size& size = getContentSize();
    renderer.drawTexturedQuad(texture, toWorld, Rect(0, 0, size.width, size.height), Rect(0, 0, 1, 1),
                              Color4B(tint.r, tint.g, tint.b, getOpacity()));
}

} // namespace eng::ui
