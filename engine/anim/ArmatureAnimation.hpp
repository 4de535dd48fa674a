#pragma once

#include "engine/anim/MovementEventType.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Armature;

// The player of an armature's movements, owned by its armature. Time advances only through
// the armature's per-frame update, so a movement started during a frame begins to advance with
// the next update. A one-shot movement that completes stays on its last frame; `stop` freezes
// the current pose. Nothing here allocates per frame.
class ArmatureAnimation {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    explicit ArmatureAnimation(Armature& armature) : m_armature(armature) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Starts the named movement from its first frame. `durationTo` is the blend time in
    // seconds, from the pose shown now to the movement's first frame (negative: the movement's
    // own blend time; no blend when nothing was shown before). `loop` negative: loop as the
    // data says; 0: play once; positive: loop forever. An unknown movement name is logged and
    // changes nothing.
    void play(const std::string& movementName, float durationTo = -1, int loop = -1);
    // Freezes the pose shown now; no event follows.
    void stop();
    // Whether a movement is advancing (false once a one-shot movement has completed).
    bool isPlaying() const { return m_playing; }
    // The movement started last ("" before any), also after it completed or was stopped.
    const std::string& getCurrentMovementID() const;
    // Seconds into the current movement (the blend not counted).
    float getCurrentTime() const { return m_elapsed; }
    // Replaces the listener told of START, COMPLETE and LOOP_COMPLETE (an empty one removes it).
    // The listener may play another movement, stop, or remove the armature.
    void setMovementEventCallFunc(MovementEventCallback callback) { m_callback = std::move(callback); }

    // Advances the current movement by dt seconds (called by the armature every frame).
    void update(float dt);

private:
    friend class Armature;

    // The armature's data changed (Armature::init): continue a movement of the same name in the
    // new data, otherwise stop.
    void dataChanged();
    void applyPose(float time);
    void applyBlend(float fraction);
    void fire(MovementEventType type);

    Armature& m_armature;
    MovementEventCallback m_callback;
    std::string m_movementName;
    int m_movement = -1;
    float m_elapsed = 0;
    bool m_playing = false;
    bool m_loop = false;
    bool m_startPending = false;
    bool m_blending = false;
    float m_blendTime = 0;
    float m_blendElapsed = 0;
    // Counts play/stop calls, so an update notices when a listener started something else.
    std::uint64_t m_generation = 0;
    // Per bone: the key frame the last evaluation found (the search resumes there).
    std::vector<std::size_t> m_cursors;
};

} // namespace eng
