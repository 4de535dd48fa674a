// The animation and particle content in the built content root: every armature and movement the
// effects and the explosion sets need is in the files that are loaded for them, one-shot
// movements do not loop (or their effect would never end), and every picture they name exists.
#include "engine/anim/ArmatureFile.hpp"
#include "engine/particles/ParticleConfig.hpp"
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kRes = std::string(GLINTWORK_TEST_CONTENT) + "/res/";

using test::readFile;

// Every armature of a file, by name; fails the test when the file does not parse.
std::map<std::string, std::shared_ptr<eng::ArmatureData>> armaturesOf(const std::string& file)
{
    std::string error;
    auto list = eng::ArmatureFile::parse(readFile(kRes + file), error);
    EXPECT_TRUE(error.empty()) << file << ": " << error;
    std::map<std::string, std::shared_ptr<eng::ArmatureData>> byName;
    for (auto& armature : list) byName[armature->name] = armature;
    return byName;
}

struct Need {
    const char* file;
    const char* armature;
    const char* movement;
    bool loops;
};

// The effects table, placed in the files this game ships. The logo scene loads fruit, loading and
// record, so everything the board and its dialogs create comes from those three.
const Need kEffectNeeds[] = {
    {"anim/logo.ExportJson", "logonew", "Animation1", true},
    {"anim/loading.ExportJson", "loading", "Animation1", true},
    {"anim/Lucky_Spin.ExportJson", "Lucky_Spin", "Lucky_Spin", false},
    {"anim/free.ExportJson", "free", "qp", true},
    {"anim/record.ExportJson", "flicker", "hg", true},
    {"anim/record.ExportJson", "bolt", "sd", false},
    {"anim/record.ExportJson", "daojuxz", "Animation1", true},
    {"anim/record.ExportJson", "bomb", "zd", false},
    {"anim/record.ExportJson", "record", "jl", false},
    {"anim/record.ExportJson", "lh", "lh", false},
};

TEST(EffectContent, EveryEffectArmatureAndMovementIsWhereItIsLoadedFrom)
{
    for (const Need& need : kEffectNeeds) {
        auto armatures = armaturesOf(need.file);
        auto found = armatures.find(need.armature);
        ASSERT_NE(found, armatures.end()) << need.armature << " in " << need.file;
        int index = found->second->findMovement(need.movement);
        ASSERT_GE(index, 0) << need.armature << " / " << need.movement;
        EXPECT_EQ(found->second->movements[static_cast<std::size_t>(index)].loop, need.loops)
            << need.armature << " / " << need.movement;
    }
}

TEST(EffectContent, EachExplosionSetHasEightShortOneShotBursts)
{
    const std::pair<const char*, const char*> sets[] = {
        {"anim/fruit.ExportJson", "fruit"},     {"anim/block1.ExportJson", "block1"},
        {"anim/candy.ExportJson", "candy"},     {"anim/cartoon.ExportJson", "cartoon"},
        {"anim/doodle.ExportJson", "doodle"},
    };
    for (const auto& set : sets) {
        auto armatures = armaturesOf(set.first);
        ASSERT_TRUE(armatures.count(set.second)) << set.second;
        const eng::ArmatureData& data = *armatures[set.second];
        std::set<std::string> pictures;
        for (int kind = 1; kind <= 8; ++kind) {
            int index = data.findMovement(std::to_string(kind));
            ASSERT_GE(index, 0) << set.second << " kind " << kind;
            const auto& movement = data.movements[static_cast<std::size_t>(index)];
            EXPECT_FALSE(movement.loop) << set.second << " kind " << kind;
            EXPECT_GE(movement.duration, 0.3f);
            EXPECT_LE(movement.duration, 0.5f);
            // Everything has faded out by the end: a finished explosion leaves nothing behind.
            for (const auto& track : movement.tracks) {
                if (track.empty()) continue;
                EXPECT_EQ(track.back().pose.opacity, 0.0f) << set.second << " kind " << kind;
            }
        }
        // The kinds are told apart by colour: the shards of two kinds differ.
        auto shardColour = [&](int kind) {
            const auto& movement = data.movements[static_cast<std::size_t>(data.findMovement(std::to_string(kind)))];
            for (std::size_t bone = 0; bone < data.bones.size(); ++bone) {
                if (data.bones[bone].name.rfind("shard", 0) == 0) {
                    const auto& pose = movement.tracks[bone].front().pose;
                    return std::vector<float>{pose.red, pose.green, pose.blue};
                }
            }
            return std::vector<float>{};
        };
        std::set<std::vector<float>> colours;
        for (int kind = 1; kind <= 8; ++kind) colours.insert(shardColour(kind));
        EXPECT_EQ(colours.size(), 8u) << set.second;
    }
}

TEST(EffectContent, EveryPictureTheAnimationsAndParticlesNameExists)
{
    for (const auto& entry : std::filesystem::directory_iterator(kRes + "anim")) {
        if (entry.path().extension() != ".ExportJson") continue;
        std::string file = "anim/" + entry.path().filename().string();
        for (const auto& named : armaturesOf(file)) {
            for (const std::string& picture : named.second->pictures) {
                EXPECT_TRUE(std::filesystem::is_regular_file(kRes + picture)) << picture << " of " << file;
            }
        }
    }
    for (const char* file : {"effect/Spin_Star.plist", "effect/Light_Spot.plist"}) {
        eng::ParticleConfig config;
        std::string error;
        ASSERT_TRUE(config.parse(readFile(kRes + file), error)) << file << ": " << error;
        EXPECT_TRUE(std::filesystem::is_regular_file(kRes + config.textureFileName)) << config.textureFileName;
    }
}

} // namespace
