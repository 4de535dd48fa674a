#pragma once

#include "engine/anim/ArmatureData.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class ContentReader;

// The ".ExportJson" animation format (described in content/README.md, "Animations"): parses
// the text of one file into armatures. Pure and thread-safe, so the background loader runs it
// off the game thread; textures are not touched here.
class ArmatureFile {
public:
    // The armatures of the file, or an empty list with `error` set when the text is not a JSON
    // object with an "armatures" array. Every other fault is a problem of `reader` (naming
    // the armature, bone, movement or key frame and the member) and costs only that member,
    // or the one part it breaks: a bad value keeps its default, a number outside its range is
    // clamped, an armature, bone, movement, track or key frame that cannot be used is left out.
    static std::vector<std::shared_ptr<ArmatureData>> parse(const std::string& text, ContentReader& reader,
                                                            std::string& error);
    // The same, with the problems logged at once under the name "(text)".
    static std::vector<std::shared_ptr<ArmatureData>> parse(const std::string& text, std::string& error);

    // The eased fraction of a segment for a linear fraction t in 0..1.
    static float applyEase(ArmatureData::Ease ease, float t);
};

} // namespace eng
