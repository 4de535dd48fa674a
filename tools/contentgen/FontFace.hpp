#pragma once

#include <cairo.h>

#include <string>

namespace contentgen {

// A TrueType font loaded straight from its file (through FreeType), so the glyphs drawn do
// not depend on which fonts the machine's font configuration would pick.
//
// `face()` is owned by this object and valid while it lives; null when the file could not be
// loaded (the failure is printed once, and text drawn with a null face is skipped).
class FontFace {
public:
    // Loads `file` (a path to a .ttf).
    explicit FontFace(const std::string& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The cairo face, or null if loading failed.
    cairo_font_face_t* face() const { return m_face; }

    // DejaVu Sans Bold, loaded on first use and kept until the program ends: the one face of
    // every label, title and bitmap font.
    static const FontFace& bold();

private:
    void* m_library = nullptr; // FT_Library, kept for the program's life (see the .cpp)
    cairo_font_face_t* m_face = nullptr;
};

} // namespace contentgen
