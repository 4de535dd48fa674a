#include "FontFace.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace contentgen {

namespace {

const cairo_user_data_key_t kFaceKey{};

// cairo may keep a face in its font caches after our last reference is gone, so the FreeType
// face is released only when cairo itself lets go of it.
void releaseFtFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

} // namespace

FontFace::FontFace(const std::string& file)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "contentgen: FreeType failed to start\n");
        return;
    }
    m_library = lib;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &ft) != 0) {
        std::fprintf(stderr, "contentgen: cannot load font %s\n", file.c_str());
        return;
    }
    m_face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    if (cairo_font_face_set_user_data(m_face, &kFaceKey, ft, releaseFtFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(m_face);
        FT_Done_Face(ft);
        m_face = nullptr;
        std::fprintf(stderr, "contentgen: cannot use font %s\n", file.c_str());
    }
}

FontFace::~FontFace()
{
    if (m_face)
        cairo_font_face_destroy(m_face);
    // The FreeType library stays: a face cairo still caches needs it until cairo drops the
    // face, which may be after this object is gone.
}

const FontFace& FontFace::bold()
{
    // Never destroyed: cairo's caches may hold the face until the process ends.
    static const FontFace* face =
        new FontFace(std::string(GLINTWORK_FONT_DIR) + "/DejaVuSans-Bold.ttf");
    return *face;
}

} // namespace contentgen
