/*
 * Loads bitmap fonts from a line-based text description and one page image, and shares them
 * through a process-wide cache keyed by the requested name. A cache miss resolves the path, parses
 * the text into glyph and kerning tables, and stores the result. Failures are not cached, so a
 * later request tries again.
 */
#include "engine/render/BMFont.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/scene/Director.hpp"

#include <cstdlib>
#include <sstream>
#include <unordered_map>

namespace eng {

namespace {

// Reads key=value pairs of one line ("char id=65 x=3 ..." or `page id=0 file="a.png"`).
std::unordered_map<std::string, std::string> readPairs(const std::string& line)
{
    std::unordered_map<std::string, std::string> pairs;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without an equals sign is dropped; the next round skips the space it stopped at.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. Quoted values keep their spaces, so
            // file="a b.png" yields a b.png.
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

// An absent key and text that is not a number both read as 0.
int number(const std::unordered_map<std::string, std::string>& pairs, const char* key)
{
    auto found = pairs.find(key);
    return found == pairs.end() ? 0 : std::atoi(found->second.c_str());
}

// Built on first use. Nothing here removes an entry, so a cached font stays for later requests.
std::unordered_map<std::string, RefPtr<BMFont>>& cache()
{
    static std::unordered_map<std::string, RefPtr<BMFont>> fonts;
    return fonts;
}

} // namespace

BMFont* BMFont::get(const std::string& filename)
{
    auto found = cache().find(filename);
    if (found != cache().end()) return found->second.get();
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) return nullptr;
    // Keeps the trailing slash: "fonts/a.fnt" gives "fonts/". Without a slash, npos + 1 wraps to 0
    // and the directory is empty.
    std::string directory = path.substr(0, path.find_last_of('/') + 1);
    BMFont* font = parse(FileUtils::getInstance().getStringFromFile(path), directory);
    if (!font) return nullptr;
    // Must come before the release below, which would otherwise drop the only reference. Callers
    // receive a borrowed pointer.
    cache().emplace(filename, font);
    font->release();  // the cache holds the only reference
    return font;
}

// Returns a font whose creation reference belongs to the caller, or null. Lines may come in any
// order, since the page is loaded after the loop; unknown tags are skipped.
BMFont* BMFont::parse(const std::string& text, const std::string& directory)
{
    auto* font = new BMFont();
    std::istringstream lines(text);
    std::string line;
    std::string pageFile;
    while (std::getline(lines, line)) {
        // getline removes only the newline, so with Windows line ends the carriage return would
        // stick to the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag = line.substr(0, line.find(' '));
        auto pairs = readPairs(line.substr(tag.size()));
        if (tag == "common") {
            font->m_lineHeight = number(pairs, "lineHeight");
            // A page line without an id also counts as page 0, because number gives 0 for it.
            font->m_base = number(pairs, "base");
        } else if (tag == "page" && number(pairs, "id") == 0) {
            pageFile = pairs["file"];
        } else if (tag == "char") {
            Glyph glyph;
            glyph.x = number(pairs, "x");
            glyph.y = number(pairs, "y");
            glyph.width = number(pairs, "width");
            glyph.height = number(pairs, "height");
            glyph.xOffset = number(pairs, "xoffset");
            glyph.yOffset = number(pairs, "yoffset");
            glyph.xAdvance = number(pairs, "xadvance");
            font->m_glyphs[static_cast<unsigned int>(number(pairs, "id"))] = glyph;
        } else if (tag == "kerning") {
            // The key is an ordered pair, so A before V and V before A are separate entries.
            font->m_kernings[{static_cast<unsigned int>(number(pairs, "first")),
                              static_cast<unsigned int>(number(pairs, "second"))}] = number(pairs, "amount");
        }
    }
    Texture2D* page = pageFile.empty() ? nullptr : Texture2D::createWithFile(directory + pageFile);
    // A description without a common line leaves the line height at 0 and is refused here. Nobody
    // else holds the font yet, so it can be deleted directly.
    if (!page || font->m_lineHeight <= 0) {
        delete font;
        return nullptr;
    }
    font->m_page.reset(page);
    return font;
}

// The pointer refers into the font's own table and must not outlive the font; null means the font
// has no such character.
const BMFont::Glyph* BMFont::getGlyph(unsigned int character) const
{
    auto found = m_glyphs.find(character);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

int BMFont::getKerning(unsigned int first, unsigned int second) const
{
    auto found = m_kernings.find({first, second});
    return found == m_kernings.end() ? 0 : found->second;
}

} // namespace eng
