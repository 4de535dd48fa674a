// contentgen OUT_DIR: writes every generated picture, bitmap font and sound of the game under
// OUT_DIR (the "res" folder of the content root). The output depends only on the code.
#include "Generators.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: contentgen OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    bool ok = contentgen::generatePictures(out) && contentgen::generateFonts(out) &&
              contentgen::generateSounds(out) && contentgen::generateEffectPictures(out);
    if (!ok) {
        std::fprintf(stderr, "contentgen: generation failed\n");
        return 1;
    }
    return 0;
}
