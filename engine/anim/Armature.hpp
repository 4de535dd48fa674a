#pragma once

#include "engine/anim/ArmatureAnimation.hpp"
#include "engine/anim/ArmatureData.hpp"
#include "engine/scene/Node.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A node that shows one armature of the animation data store and plays its movements. The
// bones are drawn by the armature itself (one textured quad per visible bone, parents before
// children in transform, by z in drawing order), so a hundred armatures cost a hundred nodes.
// The armature's own opacity and colour multiply every bone's. Its origin is the armatures'
// origin in the file; the content size stays zero.
//
// An armature whose name is not in the store is an empty node: it draws nothing, its movements
// are unknown, so it never sends an event. The missing name is reported once as missing content.
class Armature : public Node {
public:
    // An armature of that name (empty, as above, when the store does not hold it); never null.
    static Armature* create(const std::string& name);
    // (Re)initialises the node with another armature of the store. A movement that is playing
    // carries on, at the same time, when the new armature has a movement of that name (the board
    // re-skins running explosions this way); otherwise it stops. Position, visibility and the
    // movement listener stay. False only when the node's own initialisation fails.
    bool init(const std::string& name);
    using Node::init;

    // The movement player; owned by the armature.
    ArmatureAnimation* getAnimation() { return &m_animation; }
    // The armature's name as asked for, whether or not the store knew it.
    const std::string& getArmatureName() const { return m_armatureName; }
    // The data shown (shared with the store), or null for an empty armature.
    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return m_data; }
    std::size_t getBoneCount() const { return m_poses.size(); }
    // The pose the named bone shows now, or null when there is no such bone.
    const ArmatureData::Pose* getBonePose(const std::string& boneName) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;

    Armature() : m_animation(*this) {}

private:
    friend class ArmatureAnimation;
    void resetPoses();

    std::string m_armatureName;
    std::shared_ptr<const ArmatureData> m_data;
    ArmatureAnimation m_animation;
    std::vector<ArmatureData::Pose> m_poses;
    // The pose a blend starts from, and the bones' transforms of the frame being drawn.
    std::vector<ArmatureData::Pose> m_blendFrom;
    std::vector<AffineTransform> m_boneTransforms;
    std::vector<float> m_boneOpacity;
};

} // namespace eng
