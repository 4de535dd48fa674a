// Feeds arbitrary bytes to the animation file reader, and checks what it keeps: every bone's
// parent comes before it, the drawing order holds every bone once, movements last a positive
// time, key frames follow one another within it, and every pose value is in its range.
#include "FuzzCheck.hpp"

#include "engine/anim/ArmatureFile.hpp"
#include "engine/base/ContentReader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Serves both a bone's rest pose and its key frames; data is needed only for the number of
// pictures.
void checkPose(const eng::ArmatureData& data, const eng::ArmatureData::Pose& pose)
{
    for (float value : {pose.x, pose.y, pose.scaleX, pose.scaleY, pose.rotation}) {
        fuzzCheck(std::isfinite(value), "pose values are finite");
    }
    // A NaN fails both comparisons, so these values need no separate finiteness check.
    for (float value : {pose.opacity, pose.red, pose.green, pose.blue}) {
        fuzzCheck(value >= 0 && value <= 255, "opacity and colour are 0..255");
    }
    // The cast keeps the comparison signed: against an unsigned size, -1 would turn into a huge
    // number and fail. With no pictures, only -1 passes.
    fuzzCheck(pose.picture >= -1 && pose.picture < static_cast<int>(data.pictures.size()), "pictures are known");
}

void checkArmature(const eng::ArmatureData& data)
{
    fuzzCheck(!data.name.empty() && !data.bones.empty(), "an armature has a name and bones");
    fuzzCheck(data.drawOrder.size() == data.bones.size(), "the drawing order holds every bone");
    // Sorting a copy leaves the armature as it was. The sorted indices must equal their positions:
    // {2, 0, 1} becomes 0, 1, 2 and passes, while {0, 0, 2} stops at position 1.
    std::vector<int> order = data.drawOrder;
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i) fuzzCheck(order[i] == static_cast<int>(i), "each bone once");
    fuzzCheck(data.textures.size() == data.pictures.size(), "a texture place for every picture");
    for (std::size_t i = 0; i < data.bones.size(); ++i) {
        const eng::ArmatureData::Bone& bone = data.bones[i];
        // Bone 0 can therefore only have parent -1, and no chain of parents can form a loop.
        fuzzCheck(bone.parent >= -1 && bone.parent < static_cast<int>(i), "a parent comes before its bone");
        fuzzCheck(std::isfinite(bone.anchor.x) && std::isfinite(bone.anchor.y) && std::isfinite(bone.z),
                  "anchors and z are finite");
        checkPose(data, bone.rest);
    }
    for (const eng::ArmatureData::Movement& movement : data.movements) {
        // Infinity is greater than 0, so finiteness is tested as well.
        fuzzCheck(movement.duration > 0 && std::isfinite(movement.duration), "a movement lasts a positive time");
        fuzzCheck(movement.blendTime >= 0 && std::isfinite(movement.blendTime), "blends are not negative");
        fuzzCheck(movement.tracks.size() == data.bones.size(), "a track for every bone");
        for (const auto& track : movement.tracks) {
            // Starting below zero lets a first frame at time 0 pass the strict comparison, which
            // refuses two frames at the same time. A track without frames passes.
            float last = -1;
            for (const eng::ArmatureData::Frame& frame : track) {
                // The small allowance accepts a time just past the end: a duration of 2 admits
                // frames up to about 2.001.
                fuzzCheck(frame.time > last && frame.time <= movement.duration + 1e-3f, "key frames follow one another");
                last = frame.time;
                checkPose(data, frame.pose);
                const float eased = eng::ArmatureFile::applyEase(frame.ease, 0.5f);
                fuzzCheck(std::isfinite(eased), "eases are finite");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The size is passed explicitly because the input has no terminator and may contain zero
    // bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::ContentReader reader("fuzz.ExportJson", eng::ContentReader::Echo::KEEP);
    std::string error;
    const auto armatures = eng::ArmatureFile::parse(text, reader, error);
    // No error and no armatures together are accepted.
    fuzzCheck(error.empty() || armatures.empty(), "a refused file gives no armature");
    for (const auto& armature : armatures) checkArmature(*armature);
    // Starting j after i compares each pair once and never an armature with itself.
    for (std::size_t i = 0; i < armatures.size(); ++i) {
        for (std::size_t j = i + 1; j < armatures.size(); ++j) {
            fuzzCheck(armatures[i]->name != armatures[j]->name, "a name appears once per file");
        }
    }
    return 0;
}
