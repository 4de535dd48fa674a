/*
 * Turns elapsed time into bone poses, written directly into the armature's pose array, and tells a
 * listener about starts, ends and loops. play picks the movement and shows its first pose or the
 * start of a blend at once; update spends time on the blend first and then on the movement. The
 * listener may call back into the player, so the generation counter is compared after an event
 * before update goes on.
 */
#include "engine/anim/ArmatureAnimation.hpp"

#include "engine/anim/Armature.hpp"
#include "engine/anim/ArmatureFile.hpp"
#include "engine/base/Log.hpp"

#include <cmath>

namespace eng {

namespace {

// Frame times are sums of float frame steps; this much short of a boundary counts as on it,
// so a 0.4 s movement completes on its 24th frame at 60 fps, not its 25th.
constexpr float kTimeEpsilon = 1e-4f;
// A huge step (a stalled frame) tells a looping listener of at most this many periods.
constexpr int kMaxLoopEventsPerUpdate = 8;

// t is not clamped: a t of 1.1 between 10 and 20 gives 21.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// out may be the same object as b, as in applyBlend, because each field is read before it is
// written. Rotation is blended as a plain number: 350 to 10 passes through 180 rather than taking
// the short way over 360.
void lerpPose(const ArmatureData::Pose& a, const ArmatureData::Pose& b, float t, ArmatureData::Pose& out)
{
    out.x = lerp(a.x, b.x, t);
    out.y = lerp(a.y, b.y, t);
    out.scaleX = lerp(a.scaleX, b.scaleX, t);
    out.scaleY = lerp(a.scaleY, b.scaleY, t);
    out.rotation = lerp(a.rotation, b.rotation, t);
    out.opacity = lerp(a.opacity, b.opacity, t);
    out.red = lerp(a.red, b.red, t);
    out.green = lerp(a.green, b.green, t);
    out.blue = lerp(a.blue, b.blue, t);
    // Pictures do not blend: a key frame's picture holds until the next key frame.
    out.picture = a.picture;
}

} // namespace

const std::string& ArmatureAnimation::getCurrentMovementID() const { return m_movementName; }

void ArmatureAnimation::play(const std::string& movementName, float durationTo, int loop)
{
    const ArmatureData* data = m_armature.m_data.get();
    int index = data ? data->findMovement(movementName) : -1;
    if (index < 0) {
        if (data) {
            Log::write("armature \"%s\" has no movement \"%s\"", m_armature.m_armatureName.c_str(),
                       movementName.c_str());
        }
        return;
    }
    const ArmatureData::Movement& movement = data->movements[static_cast<std::size_t>(index)];
    // Read before m_movement is replaced. The index survives stop and completion, so a new
    // movement can still blend from a frozen pose.
    bool showedSomething = m_movement >= 0;
    // Must be copied before applyBlend or applyPose below overwrites the poses.
    m_armature.m_blendFrom = m_armature.m_poses;
    m_movement = index;
    m_movementName = movementName;
    m_elapsed = 0;
    m_loop = loop < 0 ? movement.loop : loop > 0;
    m_blendTime = durationTo < 0 ? movement.blendTime : durationTo;
    m_blending = showedSomething && m_blendTime > 0;
    m_blendElapsed = 0;
    m_playing = true;
    // START is left for the next update, so play itself never calls the listener.
    m_startPending = true;
    ++m_generation;
    m_cursors.assign(data->bones.size(), 0);
    if (m_blending) {
        applyBlend(0);
    } else {
        applyPose(0);
    }
}

void ArmatureAnimation::stop()
{
    m_playing = false;
    m_blending = false;
    m_startPending = false;
    ++m_generation;
}

// Looks the movement up by name because its index may differ in the new data. A running blend is
// dropped, as resetPoses has overwritten the poses it started from. On a match the generation
// stays the same, so an update that is waiting on its listener carries on with the new data.
void ArmatureAnimation::dataChanged()
{
    const ArmatureData* data = m_armature.m_data.get();
    int index = data && m_movement >= 0 ? data->findMovement(m_movementName) : -1;
    m_cursors.assign(data ? data->bones.size() : 0, 0);
    m_blending = false;
    if (index < 0) {
        m_movement = -1;
        m_playing = false;
        m_startPending = false;
        ++m_generation;
        return;
    }
    m_movement = index;
    const ArmatureData::Movement& movement = data->movements[static_cast<std::size_t>(index)];
    // The new movement may be shorter: 0.9 s into one of 0.5 s becomes 0.5, and a playing one-shot
    // then completes on the next update.
    if (m_elapsed > movement.duration) m_elapsed = movement.duration;
    applyPose(m_elapsed);
}

void ArmatureAnimation::update(float dt)
{
    if (!m_playing || m_movement < 0) return;
    const std::uint64_t generation = m_generation;
    if (m_startPending) {
        m_startPending = false;
        fire(MovementEventType::START);
        if (generation != m_generation || !m_playing) return;
    }

    float step = dt;
    if (m_blending) {
        m_blendElapsed += step;
        if (m_blendElapsed < m_blendTime - kTimeEpsilon) {
            applyBlend(m_blendElapsed / m_blendTime);
            return;
        }
        // Time beyond the blend goes to the movement: a blend of 0.1 s that reaches 0.12 leaves a
        // step of 0.02. The tolerance can make the step slightly negative, which the looping path
        // clamps to 0 below.
        step = m_blendElapsed - m_blendTime;
        m_blending = false;
    }

    // Looked up only after START was sent, since the listener may have switched the armature to
    // other data.
    const ArmatureData::Movement& movement = m_armature.m_data->movements[static_cast<std::size_t>(m_movement)];
    const float duration = movement.duration;
    m_elapsed += step;
    if (!m_loop) {
        if (m_elapsed >= duration - kTimeEpsilon) {
            m_elapsed = duration;
            applyPose(duration);
            // Cleared before the event, so a listener that calls play is not overruled afterwards.
            m_playing = false;
            fire(MovementEventType::COMPLETE);
            return;
        }
        applyPose(m_elapsed);
        return;
    }

    int periods = 0;
    // With a duration of 0.5 and 1.2 elapsed, two rounds leave 0.2 and two events. With 0.1 and
    // 2.05, eight rounds leave 1.25 and fmod brings it to 0.05, with still only eight events.
    while (m_elapsed >= duration - kTimeEpsilon && periods < kMaxLoopEventsPerUpdate) {
        m_elapsed -= duration;
        ++periods;
    }
    if (m_elapsed >= duration) m_elapsed = std::fmod(m_elapsed, duration);
    if (m_elapsed < 0) m_elapsed = 0;
    if (periods > 0) m_cursors.assign(m_cursors.size(), 0);
    // Posed before the events go out, so the listener sees the bones at the wrapped time.
    applyPose(m_elapsed);
    for (int i = 0; i < periods; ++i) {
        fire(MovementEventType::LOOP_COMPLETE);
        if (generation != m_generation || !m_playing) return;
    }
}

// Needs data, a valid m_movement and one cursor per bone. Before the first key and after the last
// one the nearest key's pose holds.
void ArmatureAnimation::applyPose(float time)
{
    const ArmatureData& data = *m_armature.m_data;
    const ArmatureData::Movement& movement = data.movements[static_cast<std::size_t>(m_movement)];
    std::vector<ArmatureData::Pose>& poses = m_armature.m_poses;
    for (std::size_t bone = 0; bone < poses.size(); ++bone) {
        const std::vector<ArmatureData::Frame>& frames = movement.tracks[bone];
        if (frames.empty()) {
            poses[bone] = data.bones[bone].rest;
            continue;
        }
        if (time <= frames.front().time) {
            poses[bone] = frames.front().pose;
            continue;
        }
        if (time >= frames.back().time) {
            poses[bone] = frames.back().pose;
            continue;
        }
        std::size_t& cursor = m_cursors[bone];
        // A cursor past the wanted time, or past the end of the track, restarts from the first
        // key; otherwise the search only moves forward.
        if (cursor >= frames.size() || frames[cursor].time > time) cursor = 0;
        while (cursor + 1 < frames.size() && frames[cursor + 1].time <= time) ++cursor;
        const ArmatureData::Frame& from = frames[cursor];
        // The next key exists because time is before the last one, and it lies after time, so the
        // divisor below is positive. With keys at 0, 0.2 and 0.6, a time of 0.3 gives cursor 1 and
        // linear = 0.1 / 0.4 = 0.25.
        const ArmatureData::Frame& to = frames[cursor + 1];
        float linear = (time - from.time) / (to.time - from.time);
        lerpPose(from.pose, to.pose, ArmatureFile::applyEase(from.ease, linear), poses[bone]);
    }
}

// First writes the movement's opening pose into the pose array, then mixes the saved pose into it
// in place; fraction 0 gives the saved values back.
void ArmatureAnimation::applyBlend(float fraction)
{
    applyPose(0);
    std::vector<ArmatureData::Pose>& poses = m_armature.m_poses;
    for (std::size_t bone = 0; bone < poses.size() && bone < m_armature.m_blendFrom.size(); ++bone) {
        // lerpPose would keep the old pose's picture, so the new movement's picture is put back
        // and shows from the start of the blend.
        int target = poses[bone].picture;
        lerpPose(m_armature.m_blendFrom[bone], poses[bone], fraction, poses[bone]);
        poses[bone].picture = target;
    }
}

void ArmatureAnimation::fire(MovementEventType type)
{
    if (!m_callback) return;
    // A copy: the listener may replace itself, and must not be destroyed while it runs.
    MovementEventCallback callback = m_callback;
    callback(&m_armature, type, m_movementName);
}

} // namespace eng
