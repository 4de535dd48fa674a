/*
 * Binds a node to shared skeleton data, keeps one pose per bone and draws those poses as textured
 * quads. Initialising looks the data up, resets the per-bone arrays and then lets the movement
 * player adapt; the frame update only passes time on to that player. Drawing makes two passes: the
 * first carries transforms and opacities from parent to child in bone order, the second draws the
 * bones that have a picture in drawing order. The per-bone arrays share the index of the data's
 * bone list.
 */
#include "engine/anim/Armature.hpp"

#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/render/Renderer.hpp"

#include <cmath>
#include <set>

namespace eng {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

void reportUnknownArmature(const std::string& name)
{
    static std::set<std::string> reported;
    if (reported.insert(name).second) reportMissingContent("armature \"" + name + "\"", "Armature::create");
}

// translate(x, y) * rotate(clockwise) * scale, as Node builds its own transform.
AffineTransform boneTransform(const ArmatureData::Pose& pose)
{
    // Negated because a positive angle in this matrix turns counter-clockwise. A rotation of 90 at
    // unit scale gives a = 0 and b = -1, so the x axis ends up pointing along negative y.
    float radians = -pose.rotation * kDegreesToRadians;
    float cosR = std::cos(radians);
    float sinR = std::sin(radians);
    AffineTransform t;
    t.a = cosR * pose.scaleX;
    t.b = sinR * pose.scaleX;
    t.c = -sinR * pose.scaleY;
    t.d = cosR * pose.scaleY;
    t.tx = pose.x;
    t.ty = pose.y;
    return t;
}

} // namespace

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

bool Armature::init(const std::string& name)
{
    if (!Node::init()) return false;
    m_armatureName = name;
    m_data = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!m_data) reportUnknownArmature(name);
    resetPoses();
    // Comes after resetPoses, so that a movement carried over to the new data meets pose arrays
    // already sized for the new bones.
    m_animation.dataChanged();
    return true;
}

void Armature::resetPoses()
{
    std::size_t bones = m_data ? m_data->bones.size() : 0;
    m_poses.resize(bones);
    for (std::size_t i = 0; i < bones; ++i) m_poses[i] = m_data->bones[i].rest;
    m_blendFrom = m_poses;
    m_boneTransforms.resize(bones);
    m_boneOpacity.resize(bones);
}

const ArmatureData::Pose* Armature::getBonePose(const std::string& boneName) const
{
    if (!m_data) return nullptr;
    for (std::size_t i = 0; i < m_data->bones.size(); ++i) {
        if (m_data->bones[i].name == boneName) return &m_poses[i];
    }
    return nullptr;
}

void Armature::onEnter()
{
    Node::onEnter();
    // Scheduled here rather than in init: a cleanup (removal from a parent) unschedules it, and a
    // node added again must play on.
    scheduleUpdate();
}

void Armature::update(float dt) { m_animation.update(dt); }

void Armature::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    if (!m_data) return;
    const ArmatureData& data = *m_data;
    const std::size_t bones = data.bones.size();
    for (std::size_t i = 0; i < bones; ++i) {
        const ArmatureData::Pose& pose = m_poses[i];
        const int parent = data.bones[i].parent;
        AffineTransform local = boneTransform(pose);
        float opacity = pose.opacity / 255.0f;
        if (parent >= 0) {
            // The parent's entry is already this frame's, because a parent's index is lower than
            // its child's. Opacity multiplies down the same chain: a parent at 0.5 with a child at
            // 0.5 gives the child 0.25.
            local = m_boneTransforms[static_cast<std::size_t>(parent)].concat(local);
            opacity *= m_boneOpacity[static_cast<std::size_t>(parent)];
        }
        m_boneTransforms[i] = local;
        m_boneOpacity[i] = opacity;
    }

    const Color3B& tint = getColor();
    const float nodeOpacity = static_cast<float>(getOpacity()) / 255.0f;
    for (int index : data.drawOrder) {
        const auto i = static_cast<std::size_t>(index);
        const ArmatureData::Pose& pose = m_poses[i];
        if (pose.picture < 0) continue;
        Texture2D* texture = data.textures[static_cast<std::size_t>(pose.picture)].get();
        float alpha = m_boneOpacity[i] * nodeOpacity * 255.0f;
        // An alpha below 0.5 would round to 0, so the quad would be invisible.
        if (!texture || alpha < 0.5f) continue;
        const Size size = texture->getContentSize();
        const Vec2& anchor = data.bones[i].anchor;
        AffineTransform t = m_boneTransforms[i];
        // Shifts the quad so that its anchor point, not its corner, lies on the bone's origin. An
        // unrotated 100 by 40 picture with anchor (0.5, 0.5) moves by (-50, -20).
        t.tx -= t.a * anchor.x * size.width + t.c * anchor.y * size.height;
        t.ty -= t.b * anchor.x * size.width + t.d * anchor.y * size.height;
        auto channel = [](float bone, std::uint8_t node) {
            return static_cast<std::uint8_t>(std::lround(bone * static_cast<float>(node) / 255.0f));
        };
        Color4B color(channel(pose.red, tint.r), channel(pose.green, tint.g), channel(pose.blue, tint.b),
                      static_cast<std::uint8_t>(std::lround(std::min(alpha, 255.0f))));
        renderer.drawTexturedQuad(texture, toWorld.concat(t), Rect(0, 0, size.width, size.height), Rect(0, 0, 1, 1),
                                  color);
    }
}

} // namespace eng
