#pragma once

#include <string>

namespace eng {

class ContentReader;

// The parameters of a particle system, read from a ".plist" file (an Apple property list whose
// top-level dictionary holds the keys described in content/README.md, "Particles"). Angles are
// degrees counter-clockwise from the x axis; colours are r, g, b, a in 0..1; sizes are design
// points; every "...Variance" widens its value by up to that much either way.
struct ParticleConfig {
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
    };

    std::string textureFileName;
    int maxParticles = 100;
    float emissionRate = 0;   // particles per second; 0 means maxParticles / life
    float duration = -1;      // seconds of emission; -1 emits forever
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float gravityX = 0, gravityY = 0;
    float sourcePositionVarianceX = 0, sourcePositionVarianceY = 0;
    Color startColor, startColorVariance{0, 0, 0, 0};
    Color endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // endSize -1: keep the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;

    // The most particles a system may keep alive.
    static constexpr int kMaxParticles = 100000;

    // Parses the text of a property list; false (with `error` set, the config unchanged) only
    // when it is not XML with a <plist><dict>. A key whose value cannot be used is a problem
    // of `reader` and keeps its default; a number outside its range is clamped to it.
    bool parse(const std::string& text, ContentReader& reader, std::string& error);
    // The same, with the problems logged at once under the name "(text)".
    bool parse(const std::string& text, std::string& error);
    // Reads and parses a file found along the search paths; false when missing or not a
    // property list. Problems are logged with the file's name.
    bool loadFromFile(const std::string& file, std::string& error);
};

} // namespace eng
