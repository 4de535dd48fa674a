#pragma once

#include "engine/anim/ArmatureData.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// The ".ExportJson" animation format (described in content/README.md, "Animations"): parses
// the text of one file into armatures. Pure and thread-safe, so the background loader runs it
// off the game thread; textures are not touched here.
class ArmatureFile {
public:
    // The armatures of the file, or an empty list with `error` set (the first problem found,
    // with the armature, bone or movement it concerns).
    static std::vector<std::shared_ptr<ArmatureData>> parse(const std::string& text, std::string& error);

    // The eased fraction of a segment for a linear fraction t in 0..1.
    static float applyEase(ArmatureData::Ease ease, float t);
};

} // namespace eng
