// Content files with one damaged member: the file is still read, the member takes its default
// (or is clamped to its range, or the one part it breaks is left out), the rest of the file is
// used, and one log line names the file and the member. Once, "opacity": -1 or a colour of
// ["red", 0, 0] in a layout aborted the game, and an opacity of 300 became 44; one bad value in
// an animation or a particle list threw the whole file away.
#include "engine/anim/ArmatureFile.hpp"
#include "engine/base/ContentReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/particles/ParticleConfig.hpp"
#include "engine/render/BMFont.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDir.hpp"

#include <algorithm>
#include <climits>
#include <functional>

#include <dirent.h>

using namespace eng;

namespace {

// Records the debug log while it lives.
class LogRecorder {
public:
    LogRecorder()
    {
        // The callback holds `this`, so the recorder has to stay at one address for as long as the
        // listener is registered.
        m_id = Log::addListener([this](const std::string& line) { lines.push_back(line); });
    }
    // The destructor body runs before the members are destroyed, so the listener is gone before
    // `lines` is. This also covers a test left early by a failed ASSERT.
    ~LogRecorder() { Log::removeListener(m_id); }
    // A copy would hold the same id and remove the listener a second time, while the callback went
    // on writing to the first object.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The lines that hold `text`.
    int count(const std::string& text) const
    {
        // Counts lines, not occurrences: a line that holds `text` twice adds one.
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::string all() const
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    // Read directly by the tests, which check its size or emptiness to prove that nothing beyond
    // the expected line was logged.
    std::vector<std::string> lines;

private:
    int m_id = 0;
};

// `text` with every "{KEY}" replaced by its value, and those the case gives none taken out.
std::string fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    // The search goes on behind the inserted value, so a value that holds its own mark is not
    // expanded again and the loop ends. Pairs are applied in order, so a mark brought in by one
    // value can still be filled by a later pair.
    for (const auto& [key, value] : values) {
        const std::string mark = "{" + key + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    // The second pass takes out marks the case gave no value for. It has to tell them from the
    // braces of the JSON around them, so a mark is one or more capital letters directly between
    // braces: `{FRAMES}` goes, `{"name"` stays because a quote follows the brace.
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= 'A' && text[end] <= 'Z') ++end;
        // The test `end > at + 1` asks for at least one letter, which keeps the empty object in
        // `"tracks": {}`.
        if (end > at + 1 && end < text.size() && text[end] == '}') text.erase(at, end + 1 - at);
    }
    return text;
}

// `text` with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // A text without `from` comes back unchanged and nothing reports it, so callers need to know
    // that `from` is there. The font fixture asserts this for "lineHeight=44" in its SetUp.
    std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Whether one of `lines` starts with `file` and ": " and holds `text` after it.
bool mentions(const std::vector<std::string>& lines, const std::string& file, const std::string& text)
{
    // The text may stand anywhere after the file name, so a case can give just the tail of a
    // message: `bone "body".x: ...` matches a line that goes on from the file name with `armature
    // "a"` first.
    const std::string start = file + ": ";
    for (const std::string& line : lines) {
        // `rfind` with position 0 can match at the very start or not at all, which makes it a
        // prefix test that doesn't scan the line.
        if (line.rfind(start, 0) == 0 && line.find(text, start.size()) != std::string::npos) return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

using test::readFile;

class DamagedContentTest : public testing_support::EngineFixture {
protected:
    // Holds the damaged files the tests write, apart from the shipped content.
    test::TempDir dir{"glintwork-damaged"};
};

// The names of the files in `folder` that end in `extension`.
std::vector<std::string> filesOf(const std::string& folder, const std::string& extension)
{
    // Returns bare names without the folder. A folder that cannot be opened gives an empty list
    // rather than an error, so callers check the number of names before they rely on a loop over
    // them.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // The size is compared first because the subtraction after it would wrap round for a
            // name shorter than the extension. A file named just ".csb" is left out too.
            if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    // `readdir` promises no order; sorting makes the files load in the same order on every run.
    std::sort(names.begin(), names.end());
    return names;
}

// What the game ships reads without a single damaged member: a typo in a content file fails
// here rather than as a log line nobody reads.
TEST_F(DamagedContentTest, TheShippedContentHasNoDamagedMember)
{
    const std::string res = std::string(GLINTWORK_TEST_CONTENT) + "/res/";
    // Has to exist before the first file is read, as the last check of the test covers the log of
    // all four kinds of content.
    LogRecorder log;
    const std::vector<std::string> layouts = filesOf(res + "ui", ".csb");
    // Without a lower bound a wrong path would give an empty list, and the loop below would pass
    // without loading a layout.
    EXPECT_GE(layouts.size(), 18u);
    for (const std::string& name : layouts) EXPECT_NE(ui::LayoutLoader::createNode(name), nullptr) << name;
    const std::vector<std::string> animations = filesOf(res + "anim", ".ExportJson");
    EXPECT_GE(animations.size(), 10u) << "the hand-written files and the five explosion sets";
    for (const std::string& name : animations) {
        ContentReader reader("anim/" + name);
        std::string error;
        EXPECT_FALSE(ArmatureFile::parse(readFile(res + "anim/" + name), reader, error).empty()) << name << error;
    }
    const std::vector<std::string> particles = filesOf(res + "effect", ".plist");
    // An exact count, unlike the two above: adding or removing a particle list means changing this
    // number. The same goes for the fonts below.
    EXPECT_EQ(particles.size(), 2u);
    for (const std::string& name : particles) {
        ParticleConfig config;
        std::string error;
        EXPECT_TRUE(config.loadFromFile("effect/" + name, error)) << name << error;
    }
    const std::vector<std::string> fonts = filesOf(res + "fonts", ".fnt");
    EXPECT_EQ(fonts.size(), 3u);
    for (const std::string& name : fonts) EXPECT_NE(BMFont::get("fonts/" + name), nullptr) << name;
    EXPECT_TRUE(log.lines.empty()) << log.all();
}

// --- layouts -------------------------------------------------------------------------------

// Node_A takes the damage; Layer_B, after it, must come through whole.
const char* const kLayout = R"({"type": "Node", "name": "Root", "size": [100, 50], "children": [
    {"type": "Node", "name": "Node_A", "position": [10, 20], "size": [30, 40] {A}},
    {"type": "ColorLayer", "name": "Layer_B", "color": [1, 2, 3, 4], "size": [5, 6], "z": 2}
    {CHILDREN}]})";

// Each case is put into the layout template, written to disk and loaded through the real loader.
// The case then checks the damaged node, and the code after it checks the root and Layer_B, which
// no case touches.
TEST_F(DamagedContentTest, LayoutMembers)
{
    struct Case {
        const char* a;         // members added to Node_A
        const char* children;  // nodes added after Layer_B
        const char* logged;    // the member as the log line names it
        // Gets the root as well as Node_A, because some cases damage a node added beside Node_A,
        // or rename Node_A itself.
        std::function<void(Node* root, Node* a)> check;
    };
    // Added members stand behind those the template gives Node_A, so a case with "position",
    // "size" or "name" repeats a key. The expected values show that the later one counts:
    // "position": "left" leaves the node at zero, not at the template's [10, 20].
    const Case cases[] = {
        {R"(, "opacity": -1)", "", "Node_A.opacity: -1 is outside 0..255, 0 used",
         [](Node*, Node* a) { EXPECT_EQ(a->getOpacity(), 0); }},
        {R"(, "opacity": 300)", "", "Node_A.opacity: 300 is outside 0..255, 255 used",
         [](Node*, Node* a) { EXPECT_EQ(a->getOpacity(), 255) << "once wrapped round to 44"; }},
        {R"(, "opacity": "half")", "", "Node_A.opacity: \"half\" is not a number, 255 used",
         [](Node*, Node* a) { EXPECT_EQ(a->getOpacity(), 255); }},
        {R"(, "color": ["red", 0, 0])", "", "Node_A.color[0]: \"red\" is not a number, 255 used",
         [](Node*, Node* a) { EXPECT_EQ(a->getColor(), Color3B(255, 0, 0)); }},
        {R"(, "color": [300, 0, 7])", "", "Node_A.color[0]: 300 is outside 0..255, 255 used",
         [](Node*, Node* a) { EXPECT_EQ(a->getColor(), Color3B(255, 0, 7)); }},
        {R"(, "color": [1, 2])", "", "Node_A.color: an array of 2 is not an array of 3 numbers",
         [](Node*, Node* a) { EXPECT_EQ(a->getColor(), Color3B::WHITE); }},
        {R"(, "position": "left")", "", "Node_A.position: \"left\" is not an array of 2 numbers",
         [](Node*, Node* a) { EXPECT_EQ(a->getPosition(), Vec2::ZERO); }},
        {R"(, "position": [1e300, 5])", "", "Node_A.position[0]: 1e+300 is outside",
         [](Node*, Node* a) {
             // The bound is 1e7, so 1e300 is cut to that. Damage is handled per element: the 5
             // beside it is kept.
             EXPECT_FLOAT_EQ(a->getPosition().x, 1e7f);
             EXPECT_FLOAT_EQ(a->getPosition().y, 5.0f);
         }},
        {R"(, "size": [-30, 40])", "", "Node_A.size[0]: -30 is outside 0..",
         [](Node*, Node* a) { EXPECT_EQ(a->getContentSize().width, 0.0f); }},
        {R"(, "scale": {"x": 2})", "", "Node_A.scale: an object is not a number, 1 used",
         [](Node*, Node* a) { EXPECT_EQ(a->getScaleX(), 1.0f); }},
        {R"(, "visible": "no")", "", "Node_A.visible: \"no\" is not true or false, true used",
         [](Node*, Node* a) { EXPECT_TRUE(a->isVisible()); }},
        {R"(, "tag": 1e300)", "", "Node_A.tag: 1e+300 is outside",
         [](Node*, Node* a) { EXPECT_EQ(a->getTag(), INT_MAX); }},
        {R"(, "name": 7)", "", nullptr, [](Node* root, Node*) { EXPECT_NE(root->getChildByName("7"), nullptr); }},
        {R"(, "children": 5)", "", "Node_A.children: 5 is not an array, no children",
         [](Node*, Node* a) { EXPECT_EQ(a->getChildrenCount(), 0u); }},
        {R"(, "children": [7, {"name": "Node_C", "position": [1, 2]}])", "", "Node_A/children[0]: 7 is not a node, left out",
         [](Node*, Node* a) {
             // The bad element at index 0 is dropped and the node at index 1 remains, so the count
             // is 1. A failed ASSERT in a lambda leaves just the lambda; the loop below goes on
             // with its own checks.
             ASSERT_EQ(a->getChildrenCount(), 1u);
             EXPECT_EQ(a->getChildByName("Node_C")->getPosition(), Vec2(1, 2));
         }},
        {R"(, "children": [{"name": "Node_C", "z": "top"}])", "", "Node_A/Node_C.z: \"top\" is not a number, 0 used",
         [](Node*, Node* a) { EXPECT_NE(a->getChildByName("Node_C"), nullptr); }},
        {"", R"(, {"type": "Widget", "name": "Node_D"})", "Node_D.type: \"Widget\" is not a node type, the node left out",
         [](Node* root, Node*) { EXPECT_EQ(root->getChildByName("Node_D"), nullptr); }},
        {"", R"(, {"type": "ColorLayer", "name": "Layer_E", "color": ["red", 5, 6, 7]})", "Layer_E.color[0]: \"red\"",
         [](Node* root, Node*) {
             Node* e = root->getChildByName("Layer_E");
             ASSERT_NE(e, nullptr);
             // The bad element becomes 0 here, whereas Node_A's colour falls back to 255, and the
             // 5 and 6 behind it keep their places. The node gives no size, so the next check
             // expects 100 by 100.
             EXPECT_EQ(e->getColor(), Color3B(0, 5, 6));
             EXPECT_EQ(e->getContentSize(), Size(100, 100));
         }},
        {"", R"(, {"type": "ListView", "name": "List_F", "itemsMargin": "wide"})",
         "List_F.itemsMargin: \"wide\" is not a number, 0 used",
         [](Node* root, Node*) { EXPECT_NE(root->getChildByName("List_F"), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + std::string(c.children));
        // Every case overwrites the same file. The loader is then given the path from `dir.file`,
        // and that same path opens the expected log line.
        ASSERT_TRUE(dir.write("ui/Damaged.csb", fill(kLayout, {{"A", c.a}, {"CHILDREN", c.children}})));
        // Made anew for each case, so that the counts below start from zero.
        LogRecorder log;
        Node* root = ui::LayoutLoader::createNode(dir.file("ui/Damaged.csb"));
        ASSERT_NE(root, nullptr) << log.all();
        // A case without a message expects silence: the name 7 is taken as the text "7" and is not
        // damage.
        if (c.logged) {
            EXPECT_EQ(log.count(dir.file("ui/Damaged.csb") + ": " + c.logged), 1) << log.all();
            // Together with the count above this proves that one damaged member gives one line: a
            // second message, about the same member or another, fails here.
            EXPECT_EQ(log.lines.size(), 1u) << log.all();
        } else {
            EXPECT_TRUE(log.lines.empty()) << log.all();
        }
        Node* a = root->getChildByName("Node_A");
        // The case that sets "name" to 7 leaves no Node_A to find, so the node is looked up under
        // its new name.
        if (!a) a = root->getChildByName("7");
        ASSERT_NE(a, nullptr);
        c.check(root, a);
        // The rest of the file is used.
        EXPECT_EQ(root->getContentSize(), Size(100, 50));
        Node* b = root->getChildByName("Layer_B");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getColor(), Color3B(1, 2, 3));
        EXPECT_EQ(b->getContentSize(), Size(5, 6));
        EXPECT_EQ(b->getLocalZOrder(), 2);
    }
}

// Only a file that is no JSON is refused whole, with a line naming it; nesting past the
// reader's bound is such a file, not an exception out of the loader.
TEST_F(DamagedContentTest, LayoutsThatAreNoJsonAreRefusedWhole)
{
    // An object that is cut off, 100000 opening brackets, and 150 nested arrays that are properly
    // closed. The last is well formed and is refused for its depth alone.
    for (const std::string& text : {std::string("{\"type\": \"Node\""), std::string(100000, '['),
                                    "{\"children\": " + std::string(150, '[') + std::string(150, ']') + "}"}) {
        ASSERT_TRUE(dir.write("ui/Broken.csb", text));
        LogRecorder log;
        EXPECT_EQ(ui::LayoutLoader::createNode(dir.file("ui/Broken.csb")), nullptr);
        // The message is looked up with its "layout " prefix and the path, and must appear once
        // per attempt.
        EXPECT_EQ(log.count("layout " + dir.file("ui/Broken.csb") + " cannot be parsed"), 1) << log.all();
    }
}

// --- animations ----------------------------------------------------------------------------

// Bone "body" and its key frame take the damage; bone "arm", movement "m"'s other keys and
// movement "n" must come through whole.
const char* const kArmature = R"({"armatures": [{"name": "a",
    "bones": [{"name": "body", "y": 7 {BODY}}, {"name": "arm", "parent": "body", "y": 3} {BONES}],
    "movements": [
      {"name": "m", "duration": 1, "tracks": {
          "body": [{"time": 0, "x": 1}, {"time": 0.5, "x": 2 {FRAME}} {FRAMES}],
          "arm": [{"time": 0, "y": 4}] {TRACKS}}},
      {"name": "n", "duration": 2, "loop": true, "tracks": {}} {MOVEMENTS}]}
    {ARMATURES}]})";

// Parses each damaged text directly, without a file on disk, and reads the messages from the
// reader instead of the log. The last checks are the same for all cases and pin down what the
// damage must not reach.
TEST_F(DamagedContentTest, AnimationMembers)
{
    using Armature = ArmatureData;
    struct Case {
        // Pairs of mark and replacement for `fill`. Marks a case doesn't name are removed, so an
        // empty list would give the undamaged text.
        std::vector<std::pair<std::string, std::string>> damage;
        const char* logged;
        // Null where the damaged armature itself is left out and there is nothing of it to look
        // at.
        std::function<void(const Armature& a)> check;
    };
    // Numbers in messages are printed as the reader holds them. The key at 0.3 is reported as
    // 0.300000012, the nearest float in nine digits, so the expected text has to use that form. It
    // is left out because the key before it is at 0.5.
    const Case cases[] = {
        {{{"BODY", R"(, "opacity": 300)"}}, "armature \"a\" bone \"body\".opacity: 300 is outside 0..255, 255 used",
         [](const Armature& a) { EXPECT_EQ(a.bones[0].rest.opacity, 255.0f); }},
        {{{"BODY", R"(, "x": "left")"}}, "bone \"body\".x: \"left\" is not a number, 0 used",
         [](const Armature& a) {
             // The bad x falls back to 0 while the template's y of 7 in the same bone stays, which
             // shows that the bone is not reset as a whole.
             EXPECT_EQ(a.bones[0].rest.x, 0.0f);
             EXPECT_EQ(a.bones[0].rest.y, 7.0f);
         }},
        {{{"BODY", R"(, "color": ["red", 0, 0])"}}, "bone \"body\".color[0]: \"red\" is not a number, 255 used",
         [](const Armature& a) {
             EXPECT_EQ(a.bones[0].rest.red, 255.0f);
             EXPECT_EQ(a.bones[0].rest.green, 0.0f);
         }},
        {{{"BODY", R"(, "anchor": [1])"}}, "bone \"body\".anchor: an array of 1 is not an array of 2 numbers",
         [](const Armature& a) { EXPECT_EQ(a.bones[0].anchor, Vec2(0.5f, 0.5f)); }},
        {{{"BODY", R"(, "parent": "nobody")"}}, "bone \"body\".parent: \"nobody\" is not a bone listed before it",
         [](const Armature& a) { EXPECT_EQ(a.bones[0].parent, -1); }},
        {{{"BONES", R"(, {"x": 1})"}}, "armature \"a\".bones[2]: a bone without a name, left out",
         [](const Armature& a) { EXPECT_EQ(a.bones.size(), 2u); }},
        {{{"BONES", R"(, {"name": "arm", "y": 99})"}}, "bones[2]: bone \"arm\" appears twice, the second left out",
         [](const Armature& a) { EXPECT_EQ(a.bones[1].rest.y, 3.0f); }},
        {{{"FRAME", R"(, "ease": "wobble")"}}, "movement \"m\".tracks.body[1].ease: \"wobble\" is not an ease, linear used",
         [](const Armature& a) { EXPECT_EQ(a.movements[0].tracks[0][1].ease, Armature::Ease::LINEAR); }},
        {{{"FRAMES", R"(, {"time": 0.3, "x": 9})"}}, "tracks.body[2].time: 0.300000012 is not after the key before",
         [](const Armature& a) { EXPECT_EQ(a.movements[0].tracks[0].size(), 2u); }},
        {{{"FRAMES", R"(, {"x": 9})"}}, "tracks.body[2]: a key frame without a \"time\", left out",
         [](const Armature& a) { EXPECT_EQ(a.movements[0].tracks[0].size(), 2u); }},
        {{{"TRACKS", R"(, "ghost": [{"time": 0}])"}}, "movement \"m\".tracks.ghost: names no bone of the armature",
         [](const Armature& a) { EXPECT_EQ(a.movements[0].tracks.size(), 2u); }},
        {{{"MOVEMENTS", R"(, {"name": "z", "duration": 0, "tracks": {}})"}},
         "movement \"z\".duration: 0 is not more than 0 seconds, 1 used",
         [](const Armature& a) { EXPECT_EQ(a.movements.at(2).duration, 1.0f); }},
        {{{"MOVEMENTS", R"(, {"name": "z", "duration": 1, "loop": "yes", "blend": -1, "tracks": {}})"}},
         "movement \"z\".loop: \"yes\" is not true or false, false used",
         [](const Armature& a) {
             // This case damages two members at once. The message is checked for "loop", and the
             // blend of -1 is checked through its value, which is raised to 0.
             EXPECT_FALSE(a.movements.at(2).loop);
             EXPECT_EQ(a.movements.at(2).blendTime, 0.0f);
         }},
        {{{"MOVEMENTS", R"(, {"name": "n", "duration": 5, "tracks": {}})"}},
         "movements[2]: movement \"n\" appears twice, the second left out",
         [](const Armature& a) { EXPECT_EQ(a.movements.size(), 2u); }},
        {{{"MOVEMENTS", R"(, {"duration": 5})"}}, "movements[2]: a movement without a name, left out",
         [](const Armature& a) { EXPECT_EQ(a.movements.size(), 2u); }},
        {{{"ARMATURES", R"(, {"bones": [{"name": "b"}]})"}}, "armatures[1]: an armature without a name, left out",
         nullptr},
        {{{"ARMATURES", R"(, {"name": "c", "bones": 3})"}}, "armature \"c\".bones: no bones, the armature left out",
         nullptr},
    };
    for (const Case& c : cases) {
        const std::string text = fill(kArmature, c.damage);
        SCOPED_TRACE(text);
        // With KEEP the test gets its messages from `problems()`; no LogRecorder is needed here.
        ContentReader reader("anim/damaged.ExportJson", ContentReader::Echo::KEEP);
        std::string error;
        auto armatures = ArmatureFile::parse(text, reader, error);
        // A damaged member is a problem in the reader's list, not an error. `error` stays empty as
        // long as the text can be parsed.
        ASSERT_EQ(error, "");
        EXPECT_TRUE(mentions(reader.problems(), "anim/damaged.ExportJson", c.logged))
            << joined(reader.problems());
        // Holds for the two cases that add an armature as well: one has no name, the other no list
        // of bones, and both are left out.
        ASSERT_EQ(armatures.size(), 1u);
        const Armature& a = *armatures[0];
        if (c.check) c.check(a);
        // The rest of the file is used.
        ASSERT_GE(a.bones.size(), 2u);
        EXPECT_EQ(a.bones[1].name, "arm");
        EXPECT_EQ(a.bones[1].rest.y, 3.0f);
        ASSERT_GE(a.movements.size(), 2u);
        EXPECT_EQ(a.movements[0].name, "m");
        // Tracks are indexed by bone, not by their order in the text: 0 is "body", 1 is "arm". The
        // second key of "body" is the one that takes the FRAME damage, and its x of 2 must survive
        // it.
        ASSERT_GE(a.movements[0].tracks[0].size(), 2u);
        EXPECT_EQ(a.movements[0].tracks[0][1].pose.x, 2.0f);
        EXPECT_EQ(a.movements[0].tracks[1].at(0).pose.y, 4.0f);
        EXPECT_EQ(a.movements[1].name, "n");
        // The movement "n" that one case adds a second time doesn't loop, so this also shows that
        // the first of the two was kept.
        EXPECT_TRUE(a.movements[1].loop);
    }
}

// --- particle lists ------------------------------------------------------------------------

std::string plist(const std::string& body)
{
    // `body` goes between two sound entries, so the parser must get past the damage to reach
    // "speed". A key given without a value is then directly followed by the key of "speed", and
    // must not swallow it. A "life" or "textureFileName" in `body` comes second, and the later
    // entry counts: a life of 0 ends as 1, not as the 2 given before it.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>textureFileName</key><string>x.png</string><key>life</key><real>2</real>" +
           body + "<key>speed</key><real>30</real></dict></plist>";
}

// Works like the animation test, with one config per case. `parse` returns true for all of these
// texts, since the damage is reported through the reader.
TEST_F(DamagedContentTest, ParticleListMembers)
{
    struct Case {
        const char* body;
        const char* logged;
        std::function<void(const ParticleConfig& c)> check;
    };
    const Case cases[] = {
        {"<key>angle</key><real>12abc</real>", "angle: \"12abc\" is not a number, its default used",
         [](const ParticleConfig& c) { EXPECT_EQ(c.angle, 90.0f); }},
        {"<key>angle</key><string>up</string>", "angle: a string is not a number, 90 used",
         [](const ParticleConfig& c) { EXPECT_EQ(c.angle, 90.0f); }},
        {"<key>startColor</key><array><real>1</real></array>", "startColor: an array is not an array of four numbers",
         [](const ParticleConfig& c) { EXPECT_EQ(c.startColor.r, 1.0f); }},
        {"<key>endColor</key><array><real>2</real><real>-1</real><real>0.5</real><real>1</real></array>",
         "endColor[0]: 2 is outside 0..1, 1 used",
         [](const ParticleConfig& c) {
             // Two of the four parts are out of range and are clamped one by one: 2 becomes 1 and
             // -1 becomes 0, while 0.5 is kept. The case looks for the message about the first.
             EXPECT_EQ(c.endColor.r, 1.0f);
             EXPECT_EQ(c.endColor.g, 0.0f);
             EXPECT_EQ(c.endColor.b, 0.5f);
         }},
        {"<key>endColor</key><array><real>1</real><string>x</string><real>1</real><real>1</real></array>",
         "endColor: the array holds something other than numbers",
         [](const ParticleConfig& c) { EXPECT_EQ(c.endColor.a, 0.0f); }},
        {"<key>maxParticles</key><integer>-4</integer>", "maxParticles: -4 is outside 0..100000, 0 used",
         [](const ParticleConfig& c) { EXPECT_EQ(c.maxParticles, 0); }},
        {"<key>maxParticles</key><integer>1000000000</integer>", "maxParticles: 1000000000 is outside 0..100000",
         [](const ParticleConfig& c) { EXPECT_EQ(c.maxParticles, 100000); }},
        {"<key>emissionRate</key><real>1e30</real>", "emissionRate: 1e+30 is outside 0..10000000",
         [](const ParticleConfig& c) { EXPECT_EQ(c.emissionRate, 1e7f); }},
        {"<key>gravityY</key><real>1e300</real>", "gravityY: 1e+300 is outside",
         [](const ParticleConfig& c) { EXPECT_EQ(c.gravityY, 1e7f) << "a float could not hold it"; }},
        {"<key>gravityY</key>", "gravityY: has no value, its default used",
         [](const ParticleConfig& c) { EXPECT_EQ(c.gravityY, 0.0f); }},
        {"<key>life</key><real>0</real>", "life: 0 is not more than 0 seconds, 1 used",
         [](const ParticleConfig& c) { EXPECT_EQ(c.life, 1.0f); }},
        {"<junk>1</junk>", "<junk>: is not a <key> with a name, left out", nullptr},
        {"<key>textureFileName</key><real>3</real>", "textureFileName: a number is not a string, \"\" used",
         [](const ParticleConfig& c) { EXPECT_EQ(c.textureFileName, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ContentReader reader("effect/damaged.plist", ContentReader::Echo::KEEP);
        ParticleConfig config;
        std::string error;
        ASSERT_TRUE(config.parse(plist(c.body), reader, error)) << error;
        EXPECT_TRUE(mentions(reader.problems(), "effect/damaged.plist", c.logged))
            << joined(reader.problems());
        // The case with an unknown element changes no member, so it has no check of its own.
        if (c.check) c.check(config);
        // The rest of the file is used.
        EXPECT_EQ(config.speed, 30.0f);
        // The template's texture name is expected unless the case itself replaces it; the search
        // in the case's text tells the two apart.
        if (std::string(c.body).find("textureFileName") == std::string::npos) {
            EXPECT_EQ(config.textureFileName, "x.png");
        }
    }
}

// Only a text that is no property list is refused whole.
TEST_F(DamagedContentTest, ParticleListsThatAreNoPropertyListAreRefusedWhole)
{
    // A tag that is cut off, a list whose root is an array, an empty text, and a dictionary
    // without the `plist` element around it.
    for (const char* text : {"<plist", "<plist><array/></plist>", "", "<dict><key>life</key><real>1</real></dict>"}) {
        ParticleConfig config;
        std::string error;
        EXPECT_FALSE(config.parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

// --- bitmap fonts --------------------------------------------------------------------------

class DamagedFontTest : public DamagedContentTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the files below are written to its temporary folder
        // afterwards.
        DamagedContentTest::SetUp();
        // The damaged fonts are made from a shipped one, so the tests depend on what it holds: a
        // line height of 44, glyphs for A and B, and a page named text.png.
        shipped = readFile(std::string(GLINTWORK_TEST_CONTENT) + "/res/fonts/text.fnt");
        ASSERT_NE(shipped.find("lineHeight=44"), std::string::npos);
        // `BMFont::parse` gets this folder to find the page in, so the picture has to be there
        // before a test parses a font.
        ASSERT_TRUE(dir.write("text.png", readFile(std::string(GLINTWORK_TEST_CONTENT) + "/res/fonts/text.png")));
        ContentReader reader("fonts/text.fnt");
        ASSERT_TRUE(BMFont::describe(shipped, reader, original));
        // The undamaged font must read without a message; otherwise a message in a test could not
        // be put down to the test's own damage. A failed ASSERT in SetUp keeps the test body from
        // running.
        ASSERT_TRUE(reader.problems().empty());
    }

    // The shipped text with the line of character `id` changed by `edit`.
    std::string withGlyphLine(unsigned id, const std::function<std::string(std::string)>& edit) const
    {
        // The space at the end makes the id match as a whole: without it, 6 would also find the
        // line of 65. The character has to be in the shipped text, as the position is used
        // unchecked.
        const std::string start = "char id=" + std::to_string(id) + " ";
        std::size_t at = shipped.find(start);
        std::size_t end = shipped.find('\n', at);
        std::string text = shipped;
        // `edit` gets the line without its line break and must not add one, or the line numbers
        // from `lineOf` would no longer fit the changed text.
        text.replace(at, end - at, edit(shipped.substr(at, end - at)));
        return text;
    }

    // The line number of character `id` in the shipped text.
    int lineOf(unsigned id) const
    {
        std::size_t at = shipped.find("char id=" + std::to_string(id) + " ");
        // Line numbers start at 1, so it is one more than the number of line breaks before the
        // match. It is counted in the shipped text and holds for the damaged one, as the edits
        // stay within a line.
        return 1 + static_cast<int>(std::count(shipped.begin(), shipped.begin() + static_cast<long>(at), '\n'));
    }

    static std::string replaceKey(std::string line, const std::string& key, const std::string& value)
    {
        // The space in front and the "=" behind match the key as a whole, so "x" finds neither
        // "xoffset" nor "xadvance".
        std::size_t at = line.find(" " + key + "=");
        // The search starts one further on because `at` is itself a space. On the last key of a
        // line nothing is found, and the replacement then runs to the end of the line.
        std::size_t end = line.find(' ', at + 1);
        line.replace(at, end - at, " " + key + "=" + value);
        return line;
    }

    std::string shipped;
    // What the undamaged font describes; the tests compare with it instead of with numbers copied
    // from the font.
    BMFont::Description original;
};

// Each case holds a whole font text with one value changed. The font is parsed with its real page,
// the damaged glyph is checked by the case, and glyph B is compared with the undamaged
// description.
TEST_F(DamagedFontTest, FontMembers)
{
    // The start of the messages for glyph A, to which the cases add the key: "line N char." and
    // "width", for example.
    const std::string a = "line " + std::to_string(lineOf('A')) + " char.";
    struct Case {
        std::string text;
        std::string logged;
        std::function<void(const BMFont& font)> check;
    };
    // A reference into the fixture's description, which outlives the cases and their lambdas.
    const BMFont::Glyph& originalA = original.glyphs.at('A');
    // Two cases end with no glyph A: an id out of range is not clamped as other numbers are, since
    // that would give the picture to another character, and a line without an id names none. The
    // latter is made by cutting off "char id=65", 65 being the code of A, and putting "char" back.
    const Case cases[] = {
        {replaced(shipped, "lineHeight=44", "lineHeight=abc"), "line 2 common.lineHeight: \"abc\" is not a whole number above 0, the glyphs' height",
         [](const BMFont& font) { EXPECT_GT(font.getLineHeight(), 0); }},
        {withGlyphLine('A', [](std::string l) { return replaceKey(l, "width", "-5"); }), a + "width: -5 is outside",
         [](const BMFont& font) { EXPECT_EQ(font.getGlyph('A')->width, 0); }},
        {withGlyphLine('A', [](std::string l) { return replaceKey(l, "xadvance", "12q"); }),
         a + "xadvance: \"12q\" is not a whole number, 0 used",
         [&](const BMFont& font) {
             // The advance falls back to 0, but the glyph stays and keeps its width.
             EXPECT_EQ(font.getGlyph('A')->xAdvance, 0);
             EXPECT_EQ(font.getGlyph('A')->width, originalA.width);
         }},
        {withGlyphLine('A', [](std::string l) { return replaceKey(l, "x", "99999999999999999999"); }),
         a + "x: 9.22337204e+18 is outside 0..1000000",
         [&](const BMFont& font) {
             // Twenty nines do not fit 64 bits, which is why the message gives 9.22337204e+18, the
             // largest signed value. The x is then clamped to 1000000, far to the right of the
             // page, so no width is left.
             EXPECT_EQ(font.getGlyph('A')->width, 0) << "cut to the page";
         }},
        {withGlyphLine('A', [](std::string l) { return replaceKey(l, "id", "99999999"); }),
         "line " + std::to_string(lineOf('A')) + " char.id: 99999999 is outside",
         [](const BMFont& font) { EXPECT_EQ(font.getGlyph('A'), nullptr); }},
        {withGlyphLine('A', [](std::string l) { return "char" + l.substr(std::string("char id=65").size()); }),
         a + "id: missing, the glyph left out", [](const BMFont& font) { EXPECT_EQ(font.getGlyph('A'), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        ASSERT_TRUE(dir.write("text.fnt", c.text));
        ContentReader reader("fonts/text.fnt", ContentReader::Echo::KEEP);
        BMFont* font = BMFont::parse(c.text, dir.path(), reader);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(mentions(reader.problems(), "fonts/text.fnt", c.logged)) << joined(reader.problems());
        c.check(*font);
        // The rest of the file is used.
        const BMFont::Glyph* b = font->getGlyph('B');
        // B stands for the glyphs that were not touched: position and advance must equal those of
        // the undamaged font.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, original.glyphs.at('B').x);
        EXPECT_EQ(b->xAdvance, original.glyphs.at('B').xAdvance);
        EXPECT_NE(font->getPage(), nullptr);
        // Gives back the reference got from `parse`, so the font is not used after this.
        font->release();
    }
}

// A font that names no page, or gives no line height and no glyph to take one from, cannot be
// drawn: it is refused with a line naming the file.
TEST_F(DamagedFontTest, FontsThatCannotBeDrawnAreRefused)
{
    // Takes the file name out and leaves the rest of the page line. The second text below has a
    // page, but a line height of 0 and no glyph whose height could stand in for it.
    const std::string noPage = replaced(shipped, "page id=0 file=\"text.png\"", "page id=0");
    for (const std::string& text : {noPage, std::string("common lineHeight=0\npage id=0 file=\"text.png\"\n")}) {
        ContentReader reader("fonts/text.fnt", ContentReader::Echo::KEEP);
        EXPECT_EQ(BMFont::parse(text, dir.path(), reader), nullptr);
        // An ASSERT, because `back()` on an empty list is undefined.
        ASSERT_FALSE(reader.problems().empty());
        EXPECT_EQ(reader.problems().back().rfind("fonts/text.fnt: ", 0), 0u) << reader.problems().back();
    }
}

} // namespace
