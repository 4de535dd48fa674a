// Feeds arbitrary bytes to the bitmap font reader, as the text of a font whose page is the
// shipped text font's picture, and checks what it keeps: a positive line height, glyphs of
// characters only, rectangles of 0 or more that lie on the page.
#include "FuzzCheck.hpp"

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/ContentReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/BMFont.hpp"

#include <cstdint>
#include <string>

namespace {

const std::string& fontDirectory()
{
    static const std::string* directory = new std::string(std::string(GLINTWORK_FUZZ_CONTENT) + "/res/fonts/");
    return *directory;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    eng::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::ContentReader reader("fuzz.fnt", eng::ContentReader::Echo::KEEP);
    eng::BMFont::Description description;
    if (eng::BMFont::describe(text, reader, description)) {
        fuzzCheck(description.lineHeight > 0, "a described font has a line height");
        fuzzCheck(!description.pageFile.empty(), "a described font names its page");
        for (const auto& [character, glyph] : description.glyphs) {
            fuzzCheck(character <= 0x10ffff, "glyphs are of characters");
            fuzzCheck(glyph.x >= 0 && glyph.y >= 0 && glyph.width >= 0 && glyph.height >= 0, "rectangles not negative");
        }
    }
    // The page is looked up beside the font; a page named by a path could be any file of the
    // machine (a device that never ends), so only plain names are loaded.
    if (description.pageFile.find('/') != std::string::npos) return 0;
    eng::ContentReader pageReader("fuzz.fnt", eng::ContentReader::Echo::KEEP);
    if (eng::BMFont* font = eng::BMFont::parse(text, fontDirectory(), pageReader)) {
        const eng::Size page = font->getPage()->getContentSize();
        for (unsigned int c = 0; c < 256; ++c) {
            const eng::BMFont::Glyph* glyph = font->getGlyph(c);
            if (!glyph) continue;
            fuzzCheck(glyph->x + glyph->width <= page.width && glyph->y + glyph->height <= page.height,
                      "glyphs lie on the page");
        }
        font->release();
    }
    // The page picture was handed out autoreleased, as everything made during a frame.
    eng::AutoreleasePool::getInstance().drain();
    return 0;
}
