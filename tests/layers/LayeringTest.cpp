// Which folder may include which: the engine only itself; the game's folders only themselves
// and the folders before them in the build's order (GLINTWORK_GAME_FOLDERS), never the
// automation, the hosts or the programs; the hosts the game and the engine; the automation
// those and the hosts; the programs everything. Every #include of engine/, src/, host/,
// automation/ and apps/ is resolved as the compiler would find it in the repository (next to
// the including file first, then from the include roots), so a spelling such as
// "../board/GameLayer.hpp" cannot slip past either.
#include "support/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The layer a file of the repository belongs to: "engine", "src/<folder>", "host",
// "automation", "apps", or "" for what no rule covers (tests, benchmarks, tools, content).
std::string layerOf(const fs::path& relative)
{
    auto part = relative.begin();
    if (part == relative.end()) return "";
    const std::string top = part->string();
    if (top == "engine" || top == "host" || top == "automation" || top == "apps") return top;
    if (top != "src" || ++part == relative.end()) return "";
    const fs::path second = *part;
    // A file directly in src/ (its build file) belongs to no folder.
    if (std::next(part) == relative.end()) return "";
    return "src/" + second.string();
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Whether the layer `from` may include a file of the layer `to`, the game's folders in `order`.
bool mayInclude(const std::string& from, const std::string& to, const std::vector<std::string>& order)
{
    if (to.empty() || from == to) return true;
    auto position = [&order](const std::string& layer) {
        const auto it = std::find(order.begin(), order.end(), layer.substr(4));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    // What the layers say outright, whatever the order of the game's folders.
    if (from == "engine") return false;
    if (startsWith(from, "src/") && (to == "automation" || to == "host" || to == "apps")) return false;
    if (from == "src/data" && (to == "src/board" || to == "src/dialogs" || to == "src/economy")) return false;

    if (to == "engine") return true;
    if (startsWith(from, "src/")) {
        const int own = position(from);
        const int other = startsWith(to, "src/") ? position(to) : -1;
        return own >= 0 && other >= 0 && other < own;
    }
    if (from == "host") return startsWith(to, "src/");
    if (from == "automation") return startsWith(to, "src/") || to == "host";
    if (from == "apps") return true;
    return true;
}

// The includes that go the wrong way in the tree at `root`, one line each:
// "<file>:<line> includes <spelling> (<from> -> <to>)".
std::vector<std::string> wrongIncludes(const fs::path& root, const std::vector<std::string>& order)
{
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    // The include roots of the repository's targets, and so its spellings: "engine/...",
    // "automation/..." from the root, "board/..." from src/, "desktop/..." from host/.
    const std::vector<fs::path> roots = {root, root / "src", root / "host"};
    std::vector<std::string> wrong;
    for (const char* top : {"engine", "src", "host", "automation", "apps"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp" && extension != ".h")) continue;
            const fs::path file = fs::relative(entry.path(), root);
            const std::string from = layerOf(file);
            if (startsWith(from, "src/") && std::find(order.begin(), order.end(), from.substr(4)) == order.end()) {
                wrong.push_back(file.string() + " is in a folder of src/ that the build's order leaves out");
                continue;
            }
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const fs::path spelled = match[1].str();
                std::vector<fs::path> candidates = {entry.path().parent_path() / spelled};
                for (const fs::path& base : roots) candidates.push_back(base / spelled);
                for (const fs::path& candidate : candidates) {
                    if (!fs::is_regular_file(candidate)) continue;
                    const fs::path target = fs::relative(fs::weakly_canonical(candidate), fs::weakly_canonical(root));
                    const std::string to = layerOf(target);
                    if (!mayInclude(from, to, order)) {
                        wrong.push_back(file.string() + ":" + std::to_string(number) + " includes " + spelled.string() +
                                        " (" + from + " -> " + to + ")");
                    }
                    break;
                }
            }
        }
    }
    std::sort(wrong.begin(), wrong.end());
    return wrong;
}

const std::vector<std::string> kGameFolders = words(GLINTWORK_GAME_FOLDERS);

TEST(LayeringTest, NoIncludeOfTheRepositoryGoesTheWrongWay)
{
    ASSERT_FALSE(kGameFolders.empty());
    const std::vector<std::string> wrong = wrongIncludes(GLINTWORK_SOURCE_DIR, kGameFolders);
    std::string list;
    for (const std::string& line : wrong) list += "\n  " + line;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " includes go the wrong way:" << list;
}

TEST(LayeringTest, TheDataAreBuiltBelowTheBoardTheDialogsAndTheEconomy)
{
    auto position = [](const char* folder) {
        return std::find(kGameFolders.begin(), kGameFolders.end(), folder) - kGameFolders.begin();
    };
    for (const char* above : {"board", "dialogs", "economy"}) EXPECT_LT(position("data"), position(above)) << above;
}

// A small tree with one include planted in it: each planted include the check must refuse, and
// each it must let be.
TEST(LayeringTest, AnIncludeThatGoesTheWrongWayIsFound)
{
    struct Case {
        const char* file;
        const char* include;
        const char* found;  // "" when the include is allowed
    };
    const std::vector<Case> cases = {
        {"engine/base/Planted.hpp", "\"board/GameLayer.hpp\"", "(engine -> src/board)"},
        {"engine/base/Planted.hpp", "\"automation/Session.hpp\"", "(engine -> automation)"},
        {"engine/base/Planted.hpp", "<board/GameLayer.hpp>", "(engine -> src/board)"},
        {"engine/base/Planted.hpp", "\"../../src/data/GameConfig.hpp\"", "(engine -> src/data)"},
        {"src/data/Planted.hpp", "\"board/GameLayer.hpp\"", "(src/data -> src/board)"},
        {"src/data/Planted.cpp", "\"../dialogs/TipBaseLayer.hpp\"", "(src/data -> src/dialogs)"},
        {"src/data/Planted.cpp", "\"economy/GameShopLayer.hpp\"", "(src/data -> src/economy)"},
        {"src/dialogs/Planted.cpp", "\"app/GameStartLayer.hpp\"", "(src/dialogs -> src/app)"},
        {"src/dialogs/Planted.cpp", "\"board/GameLayer.hpp\"", "(src/dialogs -> src/board)"},
        {"src/board/Planted.cpp", "\"automation/Session.hpp\"", "(src/board -> automation)"},
        {"src/app/Planted.cpp", "\"desktop/DesktopHostActivity.hpp\"", "(src/app -> host)"},
        {"src/app/Planted.cpp", "\"apps/desktop/Planted.hpp\"", "(src/app -> apps)"},
        {"host/desktop/Planted.cpp", "\"automation/Session.hpp\"", "(host -> automation)"},
        {"src/board/Planted.cpp", "\"dialogs/TipBaseLayer.hpp\"", ""},
        {"src/board/Planted.cpp", "\"engine/base/Log.hpp\"", ""},
        {"src/app/Planted.cpp", "\"board/GameLayer.hpp\"", ""},
        {"automation/Planted.cpp", "\"board/GameLayer.hpp\"", ""},
        {"automation/Planted.cpp", "\"desktop/DesktopHostActivity.hpp\"", ""},
        {"apps/desktop/Planted.cpp", "\"automation/Session.hpp\"", ""},
        {"engine/base/Planted.hpp", "\"engine/base/Log.hpp\"", ""},
        {"engine/base/Planted.hpp", "<vector>", ""},
        {"src/data/Planted.hpp", "\"NotThere.hpp\"", ""},
    };
    const std::vector<std::string> order = {"data", "dialogs", "economy", "board", "app"};
    const std::vector<const char*> present = {
        "engine/base/Log.hpp",        "src/data/GameConfig.hpp",   "src/dialogs/TipBaseLayer.hpp",
        "src/economy/GameShopLayer.hpp", "src/board/GameLayer.hpp", "src/app/GameStartLayer.hpp",
        "automation/Session.hpp",     "host/desktop/DesktopHostActivity.hpp", "apps/desktop/Planted.hpp"};
    for (const Case& c : cases) {
        test::TempDir tree("layers");
        for (const char* file : present) ASSERT_TRUE(tree.write(file, "#pragma once\n"));
        ASSERT_TRUE(tree.write(c.file, std::string("#pragma once\n\n#include ") + c.include + "\n"));
        const std::vector<std::string> wrong = wrongIncludes(tree.path(), order);
        if (*c.found) {
            ASSERT_EQ(wrong.size(), 1u) << c.file << " including " << c.include;
            EXPECT_EQ(wrong[0], std::string(c.file) + ":3 includes " + std::string(c.include).substr(1, std::string(c.include).size() - 2) + " " + c.found);
        } else {
            EXPECT_TRUE(wrong.empty()) << c.file << " including " << c.include << ": " << (wrong.empty() ? "" : wrong[0]);
        }
    }

    test::TempDir tree("layers");
    ASSERT_TRUE(tree.write("src/extra/Planted.hpp", "#pragma once\n"));
    EXPECT_EQ(wrongIncludes(tree.path(), order),
              std::vector<std::string>{"src/extra/Planted.hpp is in a folder of src/ that the build's order leaves out"});
}

} // namespace
