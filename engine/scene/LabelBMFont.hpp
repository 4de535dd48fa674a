#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/BMFont.hpp"
#include "engine/scene/Node.hpp"

#include <string>

namespace eng {

// A line (or lines, split at '\n') of text in a bitmap font, centred on its anchor by
// default. The content size is the size of the text block.
class LabelBMFont : public Node {
public:
    enum class Alignment { Left, Center, Right };

    // A label of that font, or null when the font cannot be read.
    static LabelBMFont* create(const std::string& text, const std::string& fontFile);
    bool initWithFont(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setAlignment(Alignment alignment);
    const std::string& getFontFile() const { return m_fontFile; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    LabelBMFont() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

private:
    struct Quad {
        Rect local;
        Rect uv;
    };
    void layout();

    std::string m_text;
    std::string m_fontFile;
    RefPtr<BMFont> m_font;
    Alignment m_alignment = Alignment::Center;
    std::vector<Quad> m_quads;
};

} // namespace eng
