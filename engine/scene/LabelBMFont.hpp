#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/BMFont.hpp"
#include "engine/scene/Node.hpp"

#include <string>

namespace eng {

// A line (or lines, split at '\n') of text in a bitmap font, centred on its anchor by
// default. The content size is the size of the text block. A label given a maximum width
// shrinks its text (evenly, both ways) to fit that width, whatever it is set to show: a long
// number stays in its place instead of running over what lies beside it.
class LabelBMFont : public Node {
public:
    enum class Alignment { Left, Center, Right };

    // A label of that font, or null when the font cannot be read.
    static LabelBMFont* create(const std::string& text, const std::string& fontFile);
    bool initWithFont(const std::string& text, const std::string& fontFile);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setAlignment(Alignment alignment);
    // The widest the text block may be, in the label's own units (before its scale); 0, the
    // default, lets it be as wide as its text. A wider text is drawn smaller to fit, and the
    // content size is the fitted one.
    void setMaxWidth(float width);
    float getMaxWidth() const { return m_maxWidth; }
    // The factor the text is drawn at to fit the maximum width (1 when it fits as it is).
    float getFitScale() const { return m_fitScale; }
    // What the glyphs cover (their outlines and shadows too) in the label's own space; an
    // empty rectangle at the origin for a text that draws nothing.
    Rect getDrawnRect() const;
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
    float m_maxWidth = 0.0f;
    float m_fitScale = 1.0f;
    std::vector<Quad> m_quads;
};

} // namespace eng
