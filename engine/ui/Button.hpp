#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Widget.hpp"

#include <string>

namespace eng {

class LabelBMFont;

namespace ui {

// A pressable picture: normal, pressed and disabled pictures (a missing pressed or disabled
// picture falls back to the normal one, drawn darker or greyed), a click listener, and an
// optional title in a bitmap font. It is touch enabled from the start.
class Button : public Widget {
public:
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool initWithPictures(const std::string& normal, const std::string& pressed, const std::string& disabled);

    // Sets the three pictures ("" keeps the fallback); the content size follows the normal one.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return m_normalFile; }
    const std::string& getPressedFile() const { return m_pressedFile; }
    const std::string& getDisabledFile() const { return m_disabledFile; }

    // A title drawn centred on the button.
    void setTitle(const std::string& text, const std::string& fontFile);
    LabelBMFont* getTitleLabel() const { return m_title; }

    void setEnabled(bool enabled) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    Button() = default;

protected:
    void onPressStateChanged(bool pressed) override;

private:
    RefPtr<Texture2D> m_normal, m_pressed, m_disabled;
    std::string m_normalFile, m_pressedFile, m_disabledFile;
    LabelBMFont* m_title = nullptr;
};

} // namespace ui
} // namespace eng
