#pragma once

#include <string>

namespace eng {

// What a PNG file says about itself before its pixels: its size, and where a picture whose
// fully transparent margin was trimmed away at generation time sits in the picture it was cut
// from (the private "trIm" chunk, see content/README.md). Reading it costs a few small reads,
// no decoding: pictures are named (and their size needed) long before they are first drawn.
struct PictureHeader {
    int width = 0, height = 0;                  // of the stored pixels
    int fullWidth = 0, fullHeight = 0;          // of the picture as drawn (= width, height when untrimmed)
    int offsetX = 0, offsetY = 0;               // of the stored pixels in it, from its top-left
    bool trimmed() const { return width != fullWidth || height != fullHeight; }

    // Reads the header of the PNG at `path`; false when it is missing, not a PNG or damaged
    // before its pixels (a trim that does not fit the picture counts as damaged).
    static bool read(const std::string& path, PictureHeader& header);
};

} // namespace eng
