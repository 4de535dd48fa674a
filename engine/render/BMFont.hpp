#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"

#include <map>
#include <string>

namespace eng {

class ContentReader;

// A bitmap font in the BMFont text format (one page): glyph rectangles on a page picture.
// Fonts are cached by name; the cache keeps them for the life of the process.
class BMFont : public Ref {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
    };

    // What a .fnt file says, before its page picture is loaded.
    struct Description {
        int lineHeight = 0;
        int base = 0;
        std::string pageFile;  // relative to the .fnt
        std::map<unsigned int, Glyph> glyphs;
        std::map<std::pair<unsigned int, unsigned int>, int> kernings;
    };

    // The font of that .fnt file (along the search paths), or null when it cannot be read.
    // Damaged members are logged with the file's name.
    static BMFont* get(const std::string& filename);
    // Parses BMFont text; the page picture is looked up beside `directory`. Null when the text
    // names no page, or no line height can be had, or the page cannot be loaded.
    static BMFont* parse(const std::string& text, const std::string& directory, ContentReader& reader);
    // Reads the text alone. A value that is no whole number, or a line that cannot be used,
    // is a problem of `reader` and keeps its default, or is left out; numbers are clamped to
    // their range. False (after a problem) when it names no page or gives no line height and
    // no glyph to take one from.
    static bool describe(const std::string& text, ContentReader& reader, Description& out);

    int getLineHeight() const { return m_lineHeight; }
    int getBase() const { return m_base; }
    Texture2D* getPage() const { return m_page.get(); }
    // The glyph of a character, or null when the font has none.
    const Glyph* getGlyph(unsigned int character) const;
    int getKerning(unsigned int first, unsigned int second) const;

private:
    BMFont() = default;

    int m_lineHeight = 0;
    int m_base = 0;
    RefPtr<Texture2D> m_page;
    std::map<unsigned int, Glyph> m_glyphs;
    std::map<std::pair<unsigned int, unsigned int>, int> m_kernings;
};

} // namespace eng
