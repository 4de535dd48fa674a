#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"

#include <string>
#include <vector>

namespace eng {

// One armature of an animation file, parsed and precomputed: its bones, its movements with
// a key-frame track per bone, and the pictures the bones show. Immutable once it is in the
// animation data store; armature nodes share it (std::shared_ptr) so removing a file from the
// store never pulls data from under a playing node.
struct ArmatureData {
    // How a key frame eases into the next one.
    enum class Ease { LINEAR, QUAD_IN, QUAD_OUT, QUAD_IN_OUT, SINE_IN_OUT, BACK_OUT, STEP };

    // The animated values of a bone. Colour and opacity multiply the picture; `picture` is an
    // index into `pictures`, or -1 for none (the bone then draws nothing).
    struct Pose {
        float x = 0, y = 0;
        float scaleX = 1, scaleY = 1;
        float rotation = 0;  // degrees, clockwise
        float opacity = 255;
        float red = 255, green = 255, blue = 255;
        int picture = -1;
    };

    struct Bone {
        std::string name;
        int parent = -1;  // index of the parent bone (always before this one), or -1
        Vec2 anchor{0.5f, 0.5f};
        float z = 0;
        Pose rest;  // the pose outside any movement, and where tracks start from
    };

    struct Frame {
        float time = 0;  // seconds from the movement's start
        Pose pose;       // every value resolved (missing ones carried from the frame before)
        Ease ease = Ease::LINEAR;
    };

    struct Movement {
        std::string name;
        float duration = 0;   // seconds
        bool loop = false;
        float blendTime = 0;  // seconds spent tweening from the previous pose to the first frame
        // One track per bone (same index); an empty track holds the bone at its rest pose.
        std::vector<std::vector<Frame>> tracks;
    };

    std::string name;
    std::vector<Bone> bones;
    // Bone indices in drawing order (by z, then by order in the file).
    std::vector<int> drawOrder;
    std::vector<Movement> movements;
    // Picture names as the file gives them, and their textures (null where a picture could
    // not be loaded), same index. Textures are attached on the game thread.
    std::vector<std::string> pictures;
    std::vector<RefPtr<Texture2D>> textures;

    // The index of the movement of that name, or -1.
    int findMovement(const std::string& movementName) const
    {
        for (std::size_t i = 0; i < movements.size(); ++i) {
            if (movements[i].name == movementName) return static_cast<int>(i);
        }
        return -1;
    }
};

} // namespace eng
