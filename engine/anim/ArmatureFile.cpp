/*
 * Turns animation JSON into armature data and evaluates the easing curves between key frames.
 * Parsing goes from the outside in: bones come first, because parents and tracks are resolved
 * through a map from bone name to index, then movements with their tracks and key frames. Picture
 * names are gathered into one list per armature while poses are read, and the texture slots are
 * sized once that list is complete. Faults that can be worked around go to the reader as problems,
 * while a non-empty error string means that the whole text was refused.
 */
#include "engine/anim/ArmatureFile.hpp"

#include "engine/base/ContentReader.hpp"
#include "engine/base/SafeJson.hpp"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>

namespace eng {

namespace {

using Ease = ArmatureData::Ease;
using Pose = ArmatureData::Pose;

bool parseEase(const std::string& name, Ease& ease)
{
    // Plain constant data: the background loader may still parse while the process exits,
    // after destructible statics are gone.
    struct Named {
        const char* name;
        Ease ease;
    };
    static constexpr Named kNames[] = {
        {"linear", Ease::LINEAR},         {"quadIn", Ease::QUAD_IN},          {"quadOut", Ease::QUAD_OUT},
        {"quadInOut", Ease::QUAD_IN_OUT}, {"sineInOut", Ease::SINE_IN_OUT}, {"backOut", Ease::BACK_OUT},
        {"step", Ease::STEP},
    };
    for (const Named& entry : kNames) {
        // The match is exact, including case. An unknown name leaves the caller's ease untouched.
        if (name == entry.name) {
            ease = entry.ease;
            return true;
        }
    }
    return false;
}

// Reads one file's armatures. Only a file that is no JSON object with an "armatures" array is
// refused whole; any other fault costs a problem line naming the member and its fallback: a
// value of the wrong type keeps its default, a number outside its range is clamped, and an
// armature, bone, movement, track or key frame that cannot be used at all is left out.
class Parser {
public:
    // Both references are kept for the parser's lifetime, so the reader and the error string must
    // outlive it.
    Parser(ContentReader& reader, std::string& error) : m_reader(reader), m_error(error) {}

    std::vector<std::shared_ptr<ArmatureData>> run(const std::string& text)
    {
        Json::Value root;
        std::string jsonError;
        if (!SafeJson::parse(text.data(), text.data() + text.size(), root, jsonError)) {
            return fail("not JSON: " + jsonError);
        }
        const Json::Value& armatures = SafeJson::member(root, "armatures");
        if (!armatures.isArray()) return fail("no \"armatures\" array");
        std::vector<std::shared_ptr<ArmatureData>> result;
        // The reader may already hold problems from earlier use. This index marks the first one
        // added here, which the message below quotes as the reason.
        const std::size_t problemsBefore = m_reader.problems().size();
        for (int i = 0; i < SafeJson::size(armatures); ++i) {
            auto armature = std::make_shared<ArmatureData>();
            const Json::Value& entry = SafeJson::element(armatures, i);
            const std::string path = "armatures[" + std::to_string(i) + "]";
            if (!parseArmature(entry, path, *armature)) continue;
            bool twice = false;
            // Within a file the first armature of a name wins, unlike between files, where the
            // data store lets the last one win.
            for (const auto& earlier : result) twice |= earlier->name == armature->name;
            if (twice) {
                m_reader.problem(path, "armature \"" + armature->name + "\" appears twice, the second left out");
                continue;
            }
            result.push_back(std::move(armature));
        }
        // A file none of whose armatures can be used is broken as a whole.
        if (result.empty() && SafeJson::size(armatures) > 0) {
            // Reached only when there were entries and each was left out. An empty "armatures"
            // array is a valid file that yields an empty list and no error.
            return fail("no armature can be used (" + m_reader.problems()[problemsBefore] + ")");
        }
        return result;
    }

private:
    std::vector<std::shared_ptr<ArmatureData>> fail(const std::string& message)
    {
        m_error = message;
        return {};
    }

    static const Json::Value& member(const Json::Value& object, const char* key)
    {
        return SafeJson::member(object, key);
    }

    // Returns the index of the picture in the armature's list and appends it at first use, so
    // bones and key frames naming the same picture share one index. An empty name gives -1, which
    // lets a key frame hide its bone.
    int pictureIndex(ArmatureData& data, const std::string& picture)
    {
        if (picture.empty()) return -1;
        auto found = std::find(data.pictures.begin(), data.pictures.end(), picture);
        if (found != data.pictures.end()) return static_cast<int>(found - data.pictures.begin());
        data.pictures.push_back(picture);
        return static_cast<int>(data.pictures.size()) - 1;
    }

    // A pose value: kept as it was (the rest pose, or the key before) when absent or unusable.
    void poseNumber(const Json::Value& object, const std::string& path, const char* key, float& value,
                    float low = -kHuge, float high = kHuge)
    {
        // The current value is passed as the fallback and then overwritten with the outcome; this
        // is how a member left out of a key frame carries over from the key before.
        value = m_reader.number(member(object, key), path + "." + key, value, low, high);
    }

    // Reads the pose members of a bone or key frame on top of `pose`.
    void readPose(ArmatureData& data, const Json::Value& object, const std::string& path, Pose& pose)
    {
        // "scale" sets both axes; "scaleX" / "scaleY" in the same object then override one.
        if (!member(object, "scale").isNull()) {
            float scale = pose.scaleX;
            poseNumber(object, path, "scale", scale);
            // Set before the single axes are read, since the order decides which wins: scale 2
            // with scaleY 3 ends as 2 by 3.
            pose.scaleX = pose.scaleY = scale;
        }
        poseNumber(object, path, "x", pose.x);
        poseNumber(object, path, "y", pose.y);
        poseNumber(object, path, "scaleX", pose.scaleX);
        poseNumber(object, path, "scaleY", pose.scaleY);
        poseNumber(object, path, "rotation", pose.rotation);
        poseNumber(object, path, "opacity", pose.opacity, 0.0f, 255.0f);
        // Starts from the pose's own colour, so a channel the reader does not change is written
        // back as it was.
        float rgb[3] = {pose.red, pose.green, pose.blue};
        m_reader.numbers(member(object, "color"), path + ".color", rgb, 3, 0.0f, 255.0f);
        pose.red = rgb[0];
        pose.green = rgb[1];
        pose.blue = rgb[2];
        const Json::Value& picture = member(object, "picture");
        if (!picture.isNull()) {
            // The name of the picture shown so far serves as the fallback, so an unusable value
            // finds the same index again and the picture stays.
            const std::string none = pose.picture >= 0 ? data.pictures[static_cast<std::size_t>(pose.picture)] : "";
            pose.picture = pictureIndex(data, m_reader.string(picture, path + ".picture", none));
        }
    }

    bool parseArmature(const Json::Value& entry, const std::string& where, ArmatureData& data)
    {
        const std::string name = SafeJson::toString(member(entry, "name"), "");
        if (!entry.isObject() || !member(entry, "name").isString() || name.empty()) {
            m_reader.problem(where, "an armature without a name, left out");
            return false;
        }
        data.name = name;
        // Once the name is known, problems are reported under it instead of under the position in
        // the array.
        const std::string path = "armature \"" + data.name + "\"";
        const Json::Value& bones = member(entry, "bones");
        // Maps a bone's name to its place in data.bones, not in the JSON array. If the second of
        // three bones is left out, the third gets index 1, although its JSON index is 2.
        std::map<std::string, int> boneIndex;
        for (int i = 0; i < SafeJson::size(bones); ++i) parseBone(data, SafeJson::element(bones, i), path, i, boneIndex);
        if (data.bones.empty()) {
            m_reader.problem(path + ".bones", "no bones, the armature left out");
            return false;
        }
        data.drawOrder.resize(data.bones.size());
        std::iota(data.drawOrder.begin(), data.drawOrder.end(), 0);
        // Must be stable, so bones of equal z keep their file order: z values 1, 0, 1 give the
        // drawing order 1, 0, 2.
        std::stable_sort(data.drawOrder.begin(), data.drawOrder.end(),
                         [&](int a, int b) { return data.bones[a].z < data.bones[b].z; });

        const Json::Value& movements = member(entry, "movements");
        // Only a problem, not a refusal: the armature is kept and can still be shown in its rest
        // pose.
        if (!movements.isArray()) m_reader.problem(path + ".movements", "no \"movements\" array, no movements");
        for (int i = 0; i < SafeJson::size(movements); ++i) {
            ArmatureData::Movement movement;
            if (!parseMovement(data, boneIndex, SafeJson::element(movements, i), path, i, movement)) continue;
            if (data.findMovement(movement.name) >= 0) {
                m_reader.problem(path + ".movements[" + std::to_string(i) + "]",
                                 "movement \"" + movement.name + "\" appears twice, the second left out");
                continue;
            }
            data.movements.push_back(std::move(movement));
        }
        // Done after the movements, because their key frames can add pictures too. The slots stay
        // null until the data store attaches the textures.
        data.textures.resize(data.pictures.size());
        return true;
    }

    void parseBone(ArmatureData& data, const Json::Value& json, const std::string& armature, int index,
                   std::map<std::string, int>& boneIndex)
    {
        const std::string where = armature + ".bones[" + std::to_string(index) + "]";
        ArmatureData::Bone bone;
        if (!member(json, "name").isString()) {
            m_reader.problem(where, "a bone without a name, left out");
            return;
        }
        bone.name = member(json, "name").asString();
        if (boneIndex.count(bone.name)) {
            m_reader.problem(where, "bone \"" + bone.name + "\" appears twice, the second left out");
            return;
        }
        const std::string path = armature + " bone \"" + bone.name + "\"";
        const Json::Value& parent = member(json, "parent");
        if (!parent.isNull()) {
            // The bone itself is not in the map yet, so it can name only an earlier bone as its
            // parent, not itself. This rules out cycles and keeps parents at lower indices, which
            // the single transform pass in Armature::draw relies on.
            auto found = parent.isString() ? boneIndex.find(parent.asString()) : boneIndex.end();
            if (found == boneIndex.end()) {
                m_reader.problem(path + ".parent",
                                 ContentReader::quote(parent) + " is not a bone listed before it, no parent used");
            } else {
                bone.parent = found->second;
            }
        }
        float anchor[2] = {bone.anchor.x, bone.anchor.y};
        m_reader.numbers(member(json, "anchor"), path + ".anchor", anchor, 2, -kHuge, kHuge);
        bone.anchor = Vec2(anchor[0], anchor[1]);
        poseNumber(json, path, "z", bone.z);
        // The rest pose begins with the defaults of Pose, so a bone that gives no pose members is
        // opaque, white, unscaled and without a picture.
        readPose(data, json, path, bone.rest);
        // The size before the push is the index the bone is about to get, and the name has to be
        // copied here before the bone is moved away.
        boneIndex.emplace(bone.name, static_cast<int>(data.bones.size()));
        data.bones.push_back(std::move(bone));
    }

    bool parseMovement(ArmatureData& data, const std::map<std::string, int>& boneIndex, const Json::Value& json,
                       const std::string& armature, int index, ArmatureData::Movement& movement)
    {
        if (!member(json, "name").isString()) {
            m_reader.problem(armature + ".movements[" + std::to_string(index) + "]",
                             "a movement without a name, left out");
            return false;
        }
        movement.name = member(json, "name").asString();
        const std::string path = armature + " movement \"" + movement.name + "\"";
        // A movement that lasts no time would end before its first frame.
        const Json::Value& duration = member(json, "duration");
        const std::string durationPath = path + ".duration";
        movement.duration = m_reader.number(duration, durationPath, kDefaultDuration);
        // Written as a negated comparison so that a NaN is caught as well. A missing duration and
        // one of 0 or less both end as 1 second with a problem line.
        if (duration.isNull() || !(movement.duration > 0.0f)) {
            m_reader.problem(durationPath, (duration.isNull() ? std::string("missing") : ContentReader::quote(duration) +
                                                                                        " is not more than 0 seconds") +
                                               ", " + ContentReader::format(kDefaultDuration) + " used");
            movement.duration = kDefaultDuration;
        }
        // Only the upper limit can still matter here, since the value is above 0 by now: 100000
        // becomes 86400.
        movement.duration = static_cast<float>(m_reader.clamp(movement.duration, durationPath, 0.0, kMaxDuration));
        movement.loop = m_reader.boolean(member(json, "loop"), path + ".loop", false);
        movement.blendTime = m_reader.number(member(json, "blend"), path + ".blend", 0.0f, 0.0f, kMaxDuration);
        // Sized for every bone up front, so a track is found by bone index and a bone the file
        // does not mention has an empty track, which means its rest pose.
        movement.tracks.resize(data.bones.size());
        const Json::Value& tracks = member(json, "tracks");
        if (!tracks.isObject()) {
            m_reader.problem(path + ".tracks", "no \"tracks\" object, every bone holds its rest pose");
            // The movement is kept without tracks: it still has a name and a duration and can be
            // found and played.
            return true;
        }
        for (const std::string& boneName : tracks.getMemberNames()) {
            const std::string trackPath = path + ".tracks." + boneName;
            auto bone = boneIndex.find(boneName);
            if (bone == boneIndex.end()) {
                m_reader.problem(trackPath, "names no bone of the armature, left out");
                continue;
            }
            const Json::Value& framesJson = SafeJson::member(tracks, boneName);
            if (SafeJson::size(framesJson) == 0) {
                m_reader.problem(trackPath, "no key frames, the bone holds its rest pose");
                continue;
            }
            std::vector<ArmatureData::Frame>& frames = movement.tracks[static_cast<std::size_t>(bone->second)];
            // Lives outside the loop and gathers changes from key to key. With x = 10 in the first
            // key and only a rotation in the second, the second key's pose still has x = 10.
            Pose pose = data.bones[static_cast<std::size_t>(bone->second)].rest;
            // Lies below 0 so that a first key at time 0 passes the test for being later than the
            // one before.
            float lastTime = -1.0f;
            for (int i = 0; i < SafeJson::size(framesJson); ++i) {
                const Json::Value& frameJson = SafeJson::element(framesJson, i);
                const std::string framePath = trackPath + "[" + std::to_string(i) + "]";
                ArmatureData::Frame frame;
                if (!member(frameJson, "time").isNumeric()) {
                    m_reader.problem(framePath, "a key frame without a \"time\", left out");
                    continue;
                }
                frame.time = static_cast<float>(member(frameJson, "time").asDouble());
                // Times must rise strictly, so no two kept keys of a track share a time; the
                // negated form also turns away a NaN. The small margin absorbs rounding at the
                // end: with a duration of 0.5, a key at 0.50005 is kept.
                if (!(frame.time > lastTime) || frame.time > movement.duration + 1e-4f) {
                    m_reader.problem(framePath + ".time", ContentReader::format(frame.time) +
                                                              " is not after the key before or is past the duration, "
                                                              "the key frame left out");
                    continue;
                }
                // Updated only for a key that is kept. A rejected key changes neither the time nor
                // the carried pose, so the next one is judged against the last good key.
                lastTime = frame.time;
                readPose(data, frameJson, framePath, pose);
                const std::string ease = m_reader.string(member(frameJson, "ease"), framePath + ".ease", "linear");
                // On failure frame.ease keeps its initial LINEAR, which is the fallback the
                // problem line names.
                if (!parseEase(ease, frame.ease)) {
                    m_reader.problem(framePath + ".ease", "\"" + ease + "\" is not an ease, linear used");
                }
                frame.pose = pose;
                frames.push_back(frame);
            }
        }
        return true;
    }

    // Positions, scales, angles and times stay far inside what float arithmetic holds.
    static constexpr float kHuge = 1e7f;
    // Limits a movement's duration and its blend time alike.
    static constexpr float kMaxDuration = 86400.0f;
    static constexpr float kDefaultDuration = 1.0f;

    ContentReader& m_reader;
    std::string& m_error;
};

} // namespace

std::vector<std::shared_ptr<ArmatureData>> ArmatureFile::parse(const std::string& text, std::string& error)
{
    // This reader ends with the call and takes its list of problems with it. A caller who needs
    // that list passes a reader of its own to the other overload.
    ContentReader reader("(text)");
    return parse(text, reader, error);
}

std::vector<std::shared_ptr<ArmatureData>> ArmatureFile::parse(const std::string& text, ContentReader& reader,
                                                               std::string& error)
{
    // An empty string is the sign of success below, so a message left over from an earlier call
    // would discard a good result.
    error.clear();
    Parser parser(reader, error);
    std::vector<std::shared_ptr<ArmatureData>> result = parser.run(text);
    if (!error.empty()) result.clear();
    return result;
}

// Maps the linear progress t between two key frames, from 0 to 1, to the eased share of the way to
// the next one.
float ArmatureFile::applyEase(ArmatureData::Ease ease, float t)
{
    switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::QUAD_IN: return t * t;
    case Ease::QUAD_OUT: return t * (2.0f - t);
    // The two halves meet at the middle: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
    case Ease::QUAD_IN_OUT: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::SINE_IN_OUT: return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    // Passes the target before settling on it: t = 0 gives 0, t = 0.5 gives about 1.088 and t = 1
    // gives 1. Code that uses the result must therefore expect values above 1.
    case Ease::BACK_OUT: {
        constexpr float overshoot = 1.70158f;
        float u = t - 1.0f;
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    // Yields 0 for any t, so the earlier key's values hold until the next key takes over.
    case Ease::STEP: return 0.0f;
    }
    return t;
}

} // namespace eng
