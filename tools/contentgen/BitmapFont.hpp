#pragma once

// Writes a bitmap font in the BMFont text format: one page PNG holding every glyph, drawn
// with the bold face in a TextStyle (fill, outline and shadow baked in), and the .fnt file
// describing where each glyph lies and how it is placed on a line.

#include "TextStyle.hpp"

#include <string>

namespace contentgen {

// Writes `out`/`stem`.fnt and `out`/`stem`.png (stem e.g. "fonts/score") for the characters
// of `chars` (printable ASCII; repeats are ignored). The page is `pageWidth` wide and as tall
// as the glyphs need, rounded up to a power of two. `style.tracking` is added to every
// advance, so outlined glyphs do not touch. Returns false after printing what failed.
bool writeBitmapFont(const std::string& out, const std::string& stem, const std::string& chars,
                     const TextStyle& style, int pageWidth);

} // namespace contentgen
