/*
 * Turns BMFont text into a font object and keeps each loaded font under the name it was asked for.
 * A request that misses the cache goes from get to parse, which first has describe read the text
 * and then loads the page picture. describe splits each line into a tag and key=value pairs;
 * LineReader turns those into clamped numbers and sends problems to the ContentReader. A damaged
 * glyph line costs that glyph or one of its values, while a missing page name, line height or
 * picture costs the whole font.
 */
#include "engine/render/BMFont.hpp"

#include "engine/base/ContentReader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/scene/Director.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

namespace eng {

namespace {

// Reads key=value pairs of one line ("char id=65 x=3 ..." or `page id=0 file="a.png"`).
std::unordered_map<std::string, std::string> readPairs(const std::string& line)
{
    // A word without '=' is dropped, a key given twice keeps its last value, and a quoted value
    // may hold spaces.
    std::unordered_map<std::string, std::string> pairs;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; i then lands past the end, which the
            // outer loop's condition catches.
            if (end == std::string::npos) end = line.size();
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ') ++i;
            value = line.substr(start, i - start);
        }
        pairs[key] = value;
    }
    return pairs;
}

// Glyph rectangles, offsets and advances stay far inside what a label's float layout holds.
constexpr long kHuge = 1000000;
// The largest Unicode code point.
constexpr long kLastCharacter = 0x10ffff;

using Pairs = std::unordered_map<std::string, std::string>;

// One line's numbers, read defensively: `member` names the line and the key in problems.
class LineReader {
public:
    // Keeps the pairs and the reader by reference, so both must outlive this object.
    LineReader(const Pairs& pairs, ContentReader& reader, std::string where)
        : m_pairs(pairs), m_reader(reader), m_where(std::move(where))
    {
    }

    bool has(const char* key) const { return m_pairs.count(key) != 0; }

    // The text of the key ("" when absent).
    std::string text(const char* key) const
    {
        auto found = m_pairs.find(key);
        return found == m_pairs.end() ? std::string() : found->second;
    }

    // Whether `text` is a whole number, and which (strtol saturates at the ends of long).
    static bool whole(const std::string& text, long& out)
    {
        char* end = nullptr;
        out = std::strtol(text.c_str(), &end, 10);
        // The number must end exactly where the text does: "12px" stops after 12 and fails. Empty
        // text needs its own test, since there the two ends coincide.
        return !text.empty() && end == text.c_str() + text.size();
    }

    // The key's whole number in [low, high] (clamped); `fallback` when absent or not a number.
    long number(const char* key, long fallback, long low, long high)
    {
        auto found = m_pairs.find(key);
        // An absent key gives the fallback without a problem, while malformed text is reported
        // first. Neither path clamps the fallback, so it must already suit the caller.
        if (found == m_pairs.end()) return fallback;
        const std::string& text = found->second;
        long value = 0;
        if (!whole(text, value)) {
            m_reader.problem(member(key), "\"" + text + "\" is not a whole number, " + std::to_string(fallback) + " used");
            return fallback;
        }
        // strtol saturates at the ends of long, which the clamp below reports.
        return static_cast<long>(m_reader.clamp(static_cast<double>(value), member(key), static_cast<double>(low),
                                                static_cast<double>(high)));
    }
    int coordinate(const char* key) { return static_cast<int>(number(key, 0, -kHuge, kHuge)); }
    int extent(const char* key) { return static_cast<int>(number(key, 0, 0, kHuge)); }

    std::string member(const char* key) const { return m_where + "." + key; }

private:
    const Pairs& m_pairs;
    ContentReader& m_reader;
    std::string m_where;
};

std::unordered_map<std::string, RefPtr<BMFont>>& cache()
{
    // Built on the first call, so it is ready even when a font is asked for during static
    // initialisation.
    static std::unordered_map<std::string, RefPtr<BMFont>> fonts;
    return fonts;
}

} // namespace

BMFont* BMFont::get(const std::string& filename)
{
    auto found = cache().find(filename);
    // The key is the name as passed, before the search paths apply, so two spellings of one file
    // load two fonts. A failed load is not stored, and the next call tries again.
    if (found != cache().end()) return found->second.get();
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) return nullptr;
    // Keeps the trailing slash: "fonts/a.fnt" gives "fonts/". Without a slash, npos + 1 wraps to 0
    // and the directory is empty.
    std::string directory = path.substr(0, path.find_last_of('/') + 1);
    ContentReader reader(filename);
    BMFont* font = parse(FileUtils::getInstance().getStringFromFile(path), directory, reader);
    if (!font) return nullptr;
    cache().emplace(filename, font);
    // Has to follow the emplace, so that the count cannot reach zero before the cache has its own
    // reference. The caller's pointer is borrowed.
    font->release();  // the cache holds the only reference
    return font;
}

bool BMFont::describe(const std::string& text, ContentReader& reader, Description& out)
{
    // `out` is filled line by line and not reset first, so pass a fresh one; after a false return
    // it may be partly filled.
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    std::string lineHeightText;
    std::string lineHeightMember = "common.lineHeight";
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline cuts at '\n' alone. Left in place, the '\r' of a Windows line ending would join
        // the last value, and "8\r" is no whole number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The tag is compared as a whole word, so "chars count=95" is not taken for a char line. A
        // line without a space is all tag and has no pairs.
        const std::string tag = line.substr(0, line.find(' '));
        const Pairs pairs = readPairs(line.substr(tag.size()));
        LineReader r(pairs, reader, "line " + std::to_string(lineNumber) + " " + tag);
        if (tag == "common") {
            // A line height that is no whole number above 0 is taken from the glyphs (below).
            long lineHeight = 0;
            lineHeightText = r.text("lineHeight");
            lineHeightMember = r.member("lineHeight");
            // Tested with whole() first, so that a bad height is not reported here and again after
            // the loop; 0 marks it for the fallback there.
            out.lineHeight = LineReader::whole(lineHeightText, lineHeight) && lineHeight > 0
                                 ? static_cast<int>(r.number("lineHeight", 0, 0, kHuge))
                                 : 0;
            out.base = static_cast<int>(r.number("base", out.lineHeight, -kHuge, kHuge));
        } else if (tag == "page") {
            // A page line without an id counts as page 0.
            if (r.number("id", 0, 0, kHuge) != 0) continue;  // one page: the others are not drawn
            auto file = pairs.find("file");
            if (file == pairs.end() || file->second.empty()) {
                reader.problem(r.member("file"), "missing, the line left out");
                continue;
            }
            out.pageFile = file->second;
        } else if (tag == "char") {
            if (!r.has("id")) {
                reader.problem(r.member("id"), "missing, the glyph left out");
                continue;
            }
            // The range reaches one past the valid codes at both ends, so a bad id clamps to a
            // value the next test rejects. id=2000000 becomes 1114112 and is dropped; clamped to
            // 1114111, it would replace the glyph of the last code point.
            long id = r.number("id", -1, -1, kLastCharacter + 1);
            if (id < 0 || id > kLastCharacter) {
                reader.problem(r.member("id"), "not a character, the glyph left out");
                continue;
            }
            Glyph glyph;
            glyph.x = r.extent("x");
            glyph.y = r.extent("y");
            glyph.width = r.extent("width");
            glyph.height = r.extent("height");
            glyph.xOffset = r.coordinate("xoffset");
            glyph.yOffset = r.coordinate("yoffset");
            glyph.xAdvance = r.coordinate("xadvance");
            out.glyphs[static_cast<unsigned int>(id)] = glyph;
        } else if (tag == "kerning") {
            long first = r.number("first", 0, 0, kLastCharacter);
            long second = r.number("second", 0, 0, kLastCharacter);
            out.kernings[{static_cast<unsigned int>(first), static_cast<unsigned int>(second)}] = r.coordinate("amount");
        }
    }
    if (out.pageFile.empty()) {
        reader.problem("page", "no page picture named, the font cannot be drawn");
        return false;
    }
    if (out.lineHeight <= 0) {
        // The lowest bottom of a glyph below the line's top is as good a line as any.
        int bottom = 0;
        // Offsets run down from the line's top: a glyph with yoffset 4 and height 20 reaches 24,
        // and the largest such sum becomes the line height.
        for (const auto& entry : out.glyphs) bottom = std::max(bottom, entry.second.yOffset + entry.second.height);
        const std::string what =
            lineHeightText.empty() ? std::string("missing") : "\"" + lineHeightText + "\" is not a whole number above 0";
        if (bottom <= 0) {
            reader.problem(lineHeightMember, what + " and no glyph to take one from, the font cannot be drawn");
            return false;
        }
        reader.problem(lineHeightMember, what + ", the glyphs' height " + std::to_string(bottom) + " used");
        out.lineHeight = bottom;
        // A positive base given in the text is kept.
        if (out.base <= 0) out.base = bottom;
    }
    return true;
}

BMFont* BMFont::parse(const std::string& text, const std::string& directory, ContentReader& reader)
{
    Description description;
    // The text is judged first, so one without a page name or a usable height loads no picture.
    if (!describe(text, reader, description)) return nullptr;
    Texture2D* page = Texture2D::createWithFile(directory + description.pageFile);
    if (!page) return nullptr;
    // A glyph must lie on the page: its rectangle is cut to the page's pixels.
    const Size size = page->getContentSize();
    const int pageWidth = static_cast<int>(size.width), pageHeight = static_cast<int>(size.height);
    for (auto& entry : description.glyphs) {
        Glyph& glyph = entry.second;
        // Compared after the cuts, so a glyph cut in several members is reported once.
        const Glyph before = glyph;
        // The corner is cut before the size, which keeps pageWidth - x from going negative. On a
        // page 256 wide, x=250 width=20 becomes width 6, and x=300 becomes x=256 with width 0; the
        // glyph stays in the font and keeps its advance.
        glyph.x = std::min(glyph.x, pageWidth);
        glyph.y = std::min(glyph.y, pageHeight);
        glyph.width = std::min(glyph.width, pageWidth - glyph.x);
        glyph.height = std::min(glyph.height, pageHeight - glyph.y);
        if (glyph.x != before.x || glyph.y != before.y || glyph.width != before.width || glyph.height != before.height) {
            reader.problem("char id=" + std::to_string(entry.first),
                           "its rectangle reaches past the page (" + std::to_string(pageWidth) + " x " +
                               std::to_string(pageHeight) + "), cut to it");
        }
    }
    auto* font = new BMFont();
    font->m_lineHeight = description.lineHeight;
    font->m_base = description.base;
    font->m_glyphs = std::move(description.glyphs);
    font->m_kernings = std::move(description.kernings);
    font->m_page.reset(page);
    return font;
}

const BMFont::Glyph* BMFont::getGlyph(unsigned int character) const
{
    // The pointer returned leads into the font's own map, so it must not outlive the font.
    auto found = m_glyphs.find(character);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

int BMFont::getKerning(unsigned int first, unsigned int second) const
{
    // The order of the pair matters: "AV" and "VA" are separate entries, and a pair not listed
    // needs no adjustment.
    auto found = m_kernings.find({first, second});
    return found == m_kernings.end() ? 0 : found->second;
}

} // namespace eng
