#pragma once

#include <string>

struct SDL_Surface;

namespace test {

// How far two pictures of the same size differ (red, green and blue; 0..255). Renderers filter,
// round and blend a little differently, and one may place an edge a pixel away from where the
// other does (one rounds quads to whole pixels, the other draws them where they fall), so a
// pixel is compared with the closest of the other picture's pixels within one pixel of it; its
// difference is the largest channel's. The mean says whether the pictures agree overall, the
// share of pixels off by more than a threshold catches a part drawn wrongly or missing.
struct PictureDifference {
    bool sameSize = false;
    double meanDifference = 0;     // mean over every pixel
    double shareOverThreshold = 0; // share of pixels off by more than the threshold
    int largestDifference = 0;

    // Compares two surfaces (any format); `threshold` is the difference that counts.
    static PictureDifference between(SDL_Surface* a, SDL_Surface* b, int threshold);
    // The same for two PNG files; sameSize is false when either cannot be read.
    static PictureDifference betweenFiles(const std::string& a, const std::string& b, int threshold);
    // For failure messages.
    std::string describe() const;
};

} // namespace test
