// The program with damaged content: one bad member in a layout, an animation, a bitmap font and a
// configuration table of the shipped content. The game still starts and plays (once, the
// layout's opacity of -1 aborted it), and standard error names each file and member.
#include "ProgramRun.hpp"

#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using test::readFile;

// Mirrors the tree at `from` into `to`: folders are made, files are symbolic links to the originals.
void mirror(const std::string& from, const std::string& to)
{
    ::mkdir(to.c_str(), 0755);
    DIR* dir = ::opendir(from.c_str());
    ASSERT_NE(dir, nullptr) << from;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        const std::string source = from + "/" + name;
        ASSERT_EQ(::stat(source.c_str(), &info), 0) << source;
        if (S_ISDIR(info.st_mode)) {
            mirror(source, to + "/" + name);
        } else {
            ASSERT_EQ(::symlink(source.c_str(), (to + "/" + name).c_str()), 0) << source;
        }
    }
    ::closedir(dir);
}

// Replaces the mirrored file `name` by the original's text changed by `edit`.
void damage(const std::string& root, const std::string& name, const std::function<std::string(std::string)>& edit)
{
    const std::string path = root + "/" + name;
    const std::string text = edit(readFile(std::string(GLINTWORK_TEST_CONTENT) + "/" + name));
    ASSERT_EQ(::unlink(path.c_str()), 0) << path;
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The same for a JSON file: `edit` changes the parsed tree, which is written back.
void damageJson(const std::string& root, const std::string& name, const std::function<void(Json::Value&)>& edit)
{
    damage(root, name, [&](const std::string& text) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value tree;
        std::string errors;
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &tree, &errors)) << name << errors;
        edit(tree);
        return Json::writeString(Json::StreamWriterBuilder(), tree);
    });
}

// The node named `name` anywhere below `node`.
Json::Value* findNode(Json::Value& node, const std::string& name)
{
    if (!node.isObject()) return nullptr;
    if (node["name"] == name) return &node;
    for (Json::Value& child : node["children"]) {
        if (Json::Value* found = findNode(child, name)) return found;
    }
    return nullptr;
}

TEST(DamagedContentTest, TheGameStartsAndPlaysAndTheLogNamesEachMember)
{
    test::TempDir dir("glintwork-damaged-content");
    const std::string root = dir.path() + "content";
    mirror(GLINTWORK_TEST_CONTENT, root);

    damageJson(root, "res/ui/LogoUI.csb", [](Json::Value& tree) {
        Json::Value* score = findNode(tree, "BF_Score");
        ASSERT_NE(score, nullptr);
        (*score)["opacity"] = -1;
        Json::Value* best = findNode(tree, "BF_BestScore");
        ASSERT_NE(best, nullptr);
        (*best)["color"] = Json::Value(Json::arrayValue);
        (*best)["color"].append("red");
        (*best)["color"].append(0);
        (*best)["color"].append(0);
    });
    damageJson(root, "res/anim/loading.ExportJson",
               [](Json::Value& tree) { tree["armatures"][0]["bones"][0]["opacity"] = "half"; });
    damage(root, "res/fonts/score.fnt", [](std::string text) {
        const std::size_t at = text.find("lineHeight=74");
        EXPECT_NE(at, std::string::npos);
        return text.replace(at, 13, "lineHeight=abc");
    });
    damageJson(root, "config/ShopData.json",
               [](Json::Value& tree) { tree["ShopData"]["StoreList"][0][2] = "plenty"; });

    ASSERT_TRUE(dir.write("script.json", R"([
        {"wait_for": "GameLayer", "timeout": 30},
        {"wait": 1},
        {"drop": {"slot": 0, "cell": [0, 0]}},
        {"wait": 1},
        {"tap_button": "Button_1"},
        {"wait_for": "GameLayer"},
        {"dump": ")" + dir.file("state.json") + R"("}])"));
    ProgramRun run({"--headless", "--seed", "3", "--content", root, "--writable-dir", dir.file("save"), "--script",
                    dir.file("script.json")});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {
             "LogoUI.csb: BF_Score.opacity: -1 is outside 0..255, 0 used",
             "LogoUI.csb: BF_BestScore.color[0]: \"red\" is not a number, 255 used",
             "anim/loading.ExportJson: armature \"loading\" bone \"cube1\".opacity: \"half\" is not a number, 255 used",
             "fonts/score.fnt: line 2 common.lineHeight: \"abc\" is not a whole number above 0, the glyphs' height 70 used",
             "config/ShopData.json: ShopData.StoreList[0][2]: \"plenty\" is not a number, 0 used",
         }) {
        EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
    }
    EXPECT_EQ(run.err.find("missing content"), std::string::npos) << run.err;
    // The rest of the files was used: the board was dealt and a piece placed, its top bar
    // shows the score, and the pause button opened its dialog.
    const std::string text = readFile(dir.file("state.json"));
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value state;
    std::string errors;
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &state, &errors)) << errors;
    EXPECT_GT(state["board"]["score"].asInt(), 0) << text;
    EXPECT_NE(text.find("\"LogoUI/BF_Score\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"GamePauseLayer\""), std::string::npos) << "the pause dialog is open";
}

} // namespace
