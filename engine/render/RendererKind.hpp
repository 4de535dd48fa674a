#pragma once

#include <optional>
#include <string>

namespace eng {

// What draws the frames of a view. A phone draws through OpenGL ES 2; the software renderer
// draws the same quads on the CPU and gives the same pixels on every machine.
enum class RendererKind {
    Software,   // on the CPU: the engine's rasteriser offscreen, SDL's software renderer in a window
    OpenGLES2,  // SDL's OpenGL ES 2 renderer (headless: a hidden window on an EGL surface)
    Auto,       // OpenGL ES 2 where it can be had, software otherwise
};

// The command-line word of a kind ("software", "opengles2", "auto").
inline const char* rendererKindName(RendererKind kind)
{
    switch (kind) {
    case RendererKind::Software:
        return "software";
    case RendererKind::OpenGLES2:
        return "opengles2";
    case RendererKind::Auto:
        break;
    }
    return "auto";
}

// The kind a command-line word names, or nothing for an unknown word.
inline std::optional<RendererKind> rendererKindFromName(const std::string& name)
{
    for (RendererKind kind : {RendererKind::Software, RendererKind::OpenGLES2, RendererKind::Auto}) {
        if (name == rendererKindName(kind)) return kind;
    }
    return std::nullopt;
}

} // namespace eng
