/*
 * Turns a text into textured quads, one for each visible glyph, in the label's own space with y
 * upwards. Changes to the text, alignment or maximum width rebuild all quads through layout, so
 * draw merely submits the stored ones. Colour and opacity are read at draw time and need no new
 * layout.
 */
#include "engine/scene/LabelBMFont.hpp"

#include "engine/render/Renderer.hpp"

#include <algorithm>

namespace eng {

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fontFile)
{
    return createAutoreleasedBy<LabelBMFont>([&](LabelBMFont& label) { return label.initWithFont(text, fontFile); });
}

bool LabelBMFont::initWithFont(const std::string& text, const std::string& fontFile)
{
    // Without a font the label fails to initialise, and create has nothing to lay out.
    BMFont* font = BMFont::get(fontFile);
    if (!font || !init()) return false;
    m_font.reset(font);
    m_fontFile = fontFile;
    m_text = text;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == m_text) return;
    m_text = text;
    layout();
}

void LabelBMFont::setAlignment(Alignment alignment)
{
    m_alignment = alignment;
    layout();
}

void LabelBMFont::setMaxWidth(float width)
{
    // Negative widths become 0, which layout takes as no limit.
    m_maxWidth = std::max(0.0f, width);
    layout();
}

// Works in two passes: line widths come first, because alignment and the shrink factor depend on
// the widest line. Positions are computed in unscaled font units and multiplied by m_fitScale when
// stored.
void LabelBMFont::layout()
{
    m_quads.clear();
    if (!m_font) return;
    const Size page = m_font->getPage()->getContentSize();
    const float lineHeight = static_cast<float>(m_font->getLineHeight());

    // Split into lines and measure each.
    std::vector<std::string> lines(1);
    for (char c : m_text) {
        // A trailing newline leaves an empty last line that still counts towards the height; an
        // empty text is one line high.
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    std::vector<float> widths;
    float blockWidth = 0.0f;
    for (const std::string& line : lines) {
        float width = 0.0f;
        unsigned int previous = 0;
        // Each byte is looked up as a glyph id of its own; unsigned char keeps bytes above 127
        // from turning negative.
        for (unsigned char c : line) {
            if (const BMFont::Glyph* glyph = m_font->getGlyph(c)) {
                width += static_cast<float>(glyph->xAdvance + m_font->getKerning(previous, c));
            }
            previous = c;
        }
        widths.push_back(width);
        blockWidth = std::max(blockWidth, width);
    }
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Text is shrunk as a whole, never enlarged or wrapped: a block 300 wide with a maximum of 200
    // gets the factor 2/3, in height too.
    m_fitScale = m_maxWidth > 0.0f && blockWidth > m_maxWidth ? m_maxWidth / blockWidth : 1.0f;
    setContentSize(Size(blockWidth * m_fitScale, blockHeight * m_fitScale));

    for (std::size_t l = 0; l < lines.size(); ++l) {
        float x = 0.0f;
        if (m_alignment == Alignment::Center) x = (blockWidth - widths[l]) * 0.5f;
        if (m_alignment == Alignment::Right) x = blockWidth - widths[l];
        // Lines run downwards from the top of the block. With two lines of height 40 the tops lie
        // at 80 and 40; a glyph on the first line with yOffset 5 and height 20 then spans y 55 to
        // 75.
        const float lineTop = blockHeight - lineHeight * static_cast<float>(l);
        unsigned int previous = 0;
        for (unsigned char c : lines[l]) {
            const BMFont::Glyph* glyph = m_font->getGlyph(c);
            if (!glyph) continue;
            x += static_cast<float>(m_font->getKerning(previous, c));
            previous = c;
            // Glyphs without an area, such as a typical space, make no quad but still advance x.
            if (glyph->width > 0 && glyph->height > 0) {
                Quad quad;
                float top = lineTop - static_cast<float>(glyph->yOffset);
                quad.local = Rect((x + static_cast<float>(glyph->xOffset)) * m_fitScale,
                                  (top - static_cast<float>(glyph->height)) * m_fitScale,
                                  static_cast<float>(glyph->width) * m_fitScale,
                                  static_cast<float>(glyph->height) * m_fitScale);
                // Texture coordinates are fractions of the page size, taken from the unscaled
                // glyph rectangle.
                quad.uv = Rect(static_cast<float>(glyph->x) / page.width, static_cast<float>(glyph->y) / page.height,
                               static_cast<float>(glyph->width) / page.width,
                               static_cast<float>(glyph->height) / page.height);
                m_quads.push_back(quad);
            }
            x += static_cast<float>(glyph->xAdvance);
        }
    }
}

// The union of the glyph quads, which can differ from the content size, since glyph offsets and
// empty margins count there differently. Starting from the first quad rather than from zero keeps
// the origin out of the result.
Rect LabelBMFont::getDrawnRect() const
{
    if (m_quads.empty()) return Rect();
    float minX = m_quads.front().local.getMinX(), minY = m_quads.front().local.getMinY();
    float maxX = m_quads.front().local.getMaxX(), maxY = m_quads.front().local.getMaxY();
    for (const Quad& quad : m_quads) {
        minX = std::min(minX, quad.local.getMinX());
        minY = std::min(minY, quad.local.getMinY());
        maxX = std::max(maxX, quad.local.getMaxX());
        maxY = std::max(maxY, quad.local.getMaxY());
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    const Color3B& c = getColor();
    Color4B color(c.r, c.g, c.b, getOpacity());
    // Without a font there are no quads, so the page is not asked for.
    for (const Quad& quad : m_quads) renderer.drawTexturedQuad(m_font->getPage(), toWorld, quad.local, quad.uv, color);
}

} // namespace eng
