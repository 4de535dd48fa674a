/*
 * Turns the JSON text of an animation file into armature data, and computes the eased fraction
 * used between two key frames. ArmatureFile::parse() makes a Parser for the one text, which takes
 * each armature in turn: bones first, then the draw order, then the movements, whose tracks need
 * the finished bone list. Bones and key frames share one pose reader that overlays just the
 * members present, so a key frame inherits what it leaves out. The first problem ends the whole
 * parse: its message goes to the caller's string and no armatures are returned, not even those
 * already read.
 */
#include "engine/anim/ArmatureFile.hpp"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>

namespace eng {

namespace {

using Ease = ArmatureData::Ease;
using Pose = ArmatureData::Pose;

// Matches the exact spelling, case included. `ease` keeps its old value when nothing matches, so
// the caller has to check the result.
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
        if (name == entry.name) {
            ease = entry.ease;
            return true;
        }
    }
    return false;
}

// Reads one number member if present; false when present but not a number.
bool readNumber(const Json::Value& object, const char* key, float& out)
{
    // An absent key counts as success and leaves `out` alone, which is how defaults and inherited
    // pose values survive.
    if (!object.isMember(key)) return true;
    const Json::Value& value = object[key];
    if (!value.isNumeric()) return false;
    double number = value.asDouble();
    if (!std::isfinite(number)) return false;
    out = static_cast<float>(number);
    return true;
}

// Serves a single parse. The bool helpers store a message and return false, and their callers pass
// that false straight up, so the first message is not overwritten. m_error refers to the caller's
// string, which must outlive the parser.
class Parser {
public:
    explicit Parser(std::string& error) : m_error(error) {}

    std::vector<std::shared_ptr<ArmatureData>> run(const std::string& text)
    {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string jsonError;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &jsonError)) {
            return fail("not JSON: " + jsonError);
        }
        // isObject() has to come first, because jsoncpp's operator[] with a key throws on a number
        // or an array. A missing "armatures" reads as null and fails isArray(), while an empty
        // array passes and gives an empty list.
        if (!root.isObject() || !root["armatures"].isArray()) return fail("no \"armatures\" array");
        std::vector<std::shared_ptr<ArmatureData>> result;
        for (const Json::Value& entry : root["armatures"]) {
            auto armature = std::make_shared<ArmatureData>();
            if (!parseArmature(entry, *armature)) return {};
            result.push_back(std::move(armature));
        }
        return result;
    }

private:
    std::vector<std::shared_ptr<ArmatureData>> fail(const std::string& message)
    {
        m_error = message;
        return {};
    }

    // Puts the current position in front of the message and returns false, so a check can report
    // and leave in one statement. fail() is its counterpart for problems outside an armature,
    // where there is no position to name.
    bool error(const std::string& message)
    {
        m_error = m_context + message;
        return false;
    }

    // Gives each distinct name one index by searching the list before adding to it: "a.png",
    // "b.png", "a.png" yield 0, 1, 0. An empty name yields -1, so a key frame can drop the picture
    // it would otherwise inherit.
    int pictureIndex(ArmatureData& data, const std::string& picture)
    {
        if (picture.empty()) return -1;
        auto found = std::find(data.pictures.begin(), data.pictures.end(), picture);
        if (found != data.pictures.end()) return static_cast<int>(found - data.pictures.begin());
        data.pictures.push_back(picture);
        return static_cast<int>(data.pictures.size()) - 1;
    }

    // Reads the pose members of a bone or key frame on top of `pose`.
    bool readPose(ArmatureData& data, const Json::Value& object, Pose& pose)
    {
        // "scale" sets both axes; "scaleX" / "scaleY" in the same object then override one.
        float scale = 0;
        if (!readNumber(object, "scale", scale)) return error("a pose value is not a number");
        // Assigned only when present, since `scale` starts at 0 and would otherwise wipe out an
        // inherited scale. {"scale": 2, "scaleY": 3} ends as scaleX 2 and scaleY 3.
        if (object.isMember("scale")) pose.scaleX = pose.scaleY = scale;
        if (!readNumber(object, "x", pose.x) || !readNumber(object, "y", pose.y) ||
            !readNumber(object, "scaleX", pose.scaleX) || !readNumber(object, "scaleY", pose.scaleY) ||
            !readNumber(object, "rotation", pose.rotation) || !readNumber(object, "opacity", pose.opacity)) {
            return error("a pose value is not a number");
        }
        pose.opacity = std::clamp(pose.opacity, 0.0f, 255.0f);
        if (object.isMember("color")) {
            const Json::Value& color = object["color"];
            if (!color.isArray() || color.size() != 3 || !color[0].isNumeric() || !color[1].isNumeric() ||
                !color[2].isNumeric()) {
                return error("\"color\" is not [r, g, b]");
            }
            pose.red = std::clamp(color[0].asFloat(), 0.0f, 255.0f);
            pose.green = std::clamp(color[1].asFloat(), 0.0f, 255.0f);
            pose.blue = std::clamp(color[2].asFloat(), 0.0f, 255.0f);
        }
        if (object.isMember("picture")) {
            if (!object["picture"].isString()) return error("\"picture\" is not a string");
            pose.picture = pictureIndex(data, object["picture"].asString());
        }
        return true;
    }

    bool parseArmature(const Json::Value& entry, ArmatureData& data)
    {
        // Still holds the previous armature's name at this point, which must not appear in a
        // message about this one.
        m_context = "";
        if (!entry.isObject() || !entry["name"].isString() || entry["name"].asString().empty()) {
            return error("an armature has no name");
        }
        data.name = entry["name"].asString();
        m_context = "armature \"" + data.name + "\": ";
        if (!entry["bones"].isArray() || entry["bones"].empty()) return error("no bones");

        std::map<std::string, int> boneIndex;
        for (const Json::Value& boneJson : entry["bones"]) {
            ArmatureData::Bone bone;
            if (!boneJson.isObject() || !boneJson["name"].isString()) return error("a bone has no name");
            bone.name = boneJson["name"].asString();
            if (boneIndex.count(bone.name)) return error("bone \"" + bone.name + "\" appears twice");
            // boneIndex holds just the bones already read, so a parent's index is lower than its
            // child's and neither cycles nor self-parenting can occur. A "parent" that is not a
            // string is mapped to end() and fails the same test as an unknown name.
            if (boneJson.isMember("parent")) {
                auto parent = boneJson["parent"].isString() ? boneIndex.find(boneJson["parent"].asString())
                                                            : boneIndex.end();
                if (parent == boneIndex.end()) {
                    return error("bone \"" + bone.name + "\": its parent must be a bone listed before it");
                }
                bone.parent = parent->second;
            }
            if (boneJson.isMember("anchor")) {
                const Json::Value& anchor = boneJson["anchor"];
                if (!anchor.isArray() || anchor.size() != 2 || !anchor[0].isNumeric() || !anchor[1].isNumeric()) {
                    return error("bone \"" + bone.name + "\": \"anchor\" is not [x, y]");
                }
                bone.anchor = Vec2(anchor[0].asFloat(), anchor[1].asFloat());
            }
            if (!readNumber(boneJson, "z", bone.z)) return error("bone \"" + bone.name + "\": \"z\" is not a number");
            if (!readPose(data, boneJson, bone.rest)) return false;
            // The size before the push is the index this bone is about to get. Registering it any
            // earlier would let a bone name itself as parent.
            boneIndex.emplace(bone.name, static_cast<int>(data.bones.size()));
            data.bones.push_back(std::move(bone));
        }
        // Bone indices sorted by ascending z. The sort is stable, so bones of equal z keep their
        // file order: z values 1, 0, 1 give the order 1, 0, 2. The bones themselves stay put,
        // because parents and tracks refer to them by index.
        data.drawOrder.resize(data.bones.size());
        std::iota(data.drawOrder.begin(), data.drawOrder.end(), 0);
        std::stable_sort(data.drawOrder.begin(), data.drawOrder.end(),
                         [&](int a, int b) { return data.bones[a].z < data.bones[b].z; });

        if (!entry["movements"].isArray()) return error("no \"movements\" array");
        for (const Json::Value& movementJson : entry["movements"]) {
            ArmatureData::Movement movement;
            if (!parseMovement(data, boneIndex, movementJson, movement)) return false;
            // parseMovement() has already put m_context back to the armature, so this message
            // names the movement just once.
            if (data.findMovement(movement.name) >= 0) return error("movement \"" + movement.name + "\" appears twice");
            data.movements.push_back(std::move(movement));
        }
        // Has to follow the movements, because key frames can add pictures too. Each entry of
        // `pictures` then has a texture slot at the same index.
        data.textures.resize(data.pictures.size());
        return true;
    }

    bool parseMovement(ArmatureData& data, const std::map<std::string, int>& boneIndex, const Json::Value& json,
                       ArmatureData::Movement& movement)
    {
        // Kept so the next movement starts from the armature's prefix instead of extending this
        // one's. Error returns skip the restore, as the parse ends with them.
        std::string armatureContext = m_context;
        if (!json.isObject() || !json["name"].isString()) return error("a movement has no name");
        movement.name = json["name"].asString();
        m_context = armatureContext + "movement \"" + movement.name + "\": ";
        if (!json["duration"].isNumeric() || !(json["duration"].asFloat() > 0.0f)) {
            return error("\"duration\" must be a positive number of seconds");
        }
        movement.duration = json["duration"].asFloat();
        // asBool() would also convert a number, so the type is checked beforehand.
        if (json.isMember("loop") && !json["loop"].isBool()) return error("\"loop\" is not true or false");
        movement.loop = json.get("loop", false).asBool();
        if (!readNumber(json, "blend", movement.blendTime) || movement.blendTime < 0) {
            return error("\"blend\" must be a number of seconds, 0 or more");
        }
        // One slot per bone, at the bone's index. A bone that "tracks" does not mention keeps an
        // empty frame list.
        movement.tracks.resize(data.bones.size());
        const Json::Value& tracks = json["tracks"];
        if (!tracks.isObject()) return error("no \"tracks\" object");
        for (const std::string& boneName : tracks.getMemberNames()) {
            auto bone = boneIndex.find(boneName);
            if (bone == boneIndex.end()) return error("a track names the unknown bone \"" + boneName + "\"");
            const Json::Value& framesJson = tracks[boneName];
            if (!framesJson.isArray() || framesJson.empty()) return error("bone \"" + boneName + "\": no key frames");
            std::vector<ArmatureData::Frame>& frames = movement.tracks[static_cast<std::size_t>(bone->second)];
            // Carried from frame to frame, starting at the rest pose. If the first frame sets x to
            // 10 and the second sets just the rotation, the second still has x 10.
            Pose pose = data.bones[static_cast<std::size_t>(bone->second)].rest;
            // Starts below zero so that a first frame at time 0 passes the strictly-greater test.
            float lastTime = -1.0f;
            for (const Json::Value& frameJson : framesJson) {
                ArmatureData::Frame frame;
                if (!frameJson.isObject() || !frameJson["time"].isNumeric()) {
                    return error("bone \"" + boneName + "\": a key frame has no \"time\"");
                }
                frame.time = frameJson["time"].asFloat();
                // The small margin absorbs float rounding at the end: with a duration of 1, a time
                // of 1.00005 is accepted and 1.001 is not. Two frames at the same time are
                // refused.
                if (!(frame.time > lastTime) || frame.time > movement.duration + 1e-4f) {
                    return error("bone \"" + boneName +
                                 "\": key frame times must increase and stay within the duration");
                }
                lastTime = frame.time;
                if (!readPose(data, frameJson, pose)) return false;
                // Unlike the pose, the ease is not carried over: `frame` is new in each round, so
                // a frame without "ease" has the default of its type.
                if (frameJson.isMember("ease") &&
                    (!frameJson["ease"].isString() || !parseEase(frameJson["ease"].asString(), frame.ease))) {
                    return error("bone \"" + boneName + "\": unknown ease");
                }
                frame.pose = pose;
                frames.push_back(frame);
            }
        }
        m_context = armatureContext;
        return true;
    }

    std::string& m_error;
    std::string m_context;
};

} // namespace

std::vector<std::shared_ptr<ArmatureData>> ArmatureFile::parse(const std::string& text, std::string& error)
{
    error.clear();
    std::vector<std::shared_ptr<ArmatureData>> result;
    try {
        Parser parser(error);
        result = parser.run(text);
    } catch (const std::exception& e) {
        // jsoncpp throws on conversions the checks above did not foresee; a file is data.
        error = std::string("unreadable value: ") + e.what();
    }
    // `error` is what tells failure apart from a file with no armatures, since both return an
    // empty list.
    if (!error.empty()) result.clear();
    return result;
}

float ArmatureFile::applyEase(ArmatureData::Ease ease, float t)
{
    switch (ease) {
    case Ease::LINEAR: return t;
    case Ease::QUAD_IN: return t * t;
    case Ease::QUAD_OUT: return t * (2.0f - t);
    case Ease::QUAD_IN_OUT: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::SINE_IN_OUT: return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    // Goes past 1 before settling, so callers must cope with fractions above 1: t = 0.5 makes u =
    // -0.5 and the result about 1.088.
    case Ease::BACK_OUT: {
        constexpr float overshoot = 1.70158f;
        float u = t - 1.0f;
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    // Holds the segment's start value for its whole length; the change comes with the next key
    // frame.
    case Ease::STEP: return 0.0f;
    }
    return t;
}

} // namespace eng
