// Every number on every screen fits its place up to 2,147,483,647: each number label of the
// layouts, set to the longest text it can be given, stays inside the pictures it sits on and
// off every other picture, button and label of its screen (and off the icons drawn into the
// pictures it sits on). A number label added to a layout without a place here fails too.
#include "DialogFixture.hpp"

#include "automation/SceneQuery.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Quad = std::array<eng::Vec2, 4>;

// The longest texts the game writes into a number label ("%d" of the int limit, and the forms
// the screens give it).
const char* const kLongest = "2147483647";
const char* const kLongestPlus = "+2147483647";
const char* const kLongestTimes = "x2147483647";
// A price is a float: the int limit reads 2147483648 as one.
const char* const kLongestDollars = "$2147483648.00";

// A part of a picture the number must keep off (an icon drawn into it), in the picture's own
// space (origin at its bottom-left corner).
struct KeepOut {
    const char* picture;  // the name of the sprite or button drawn with the icon
    eng::Rect area;
};

struct Place {
    const char* layout;
    const char* label;  // its name path in the layout ("Day_3/BF_Num")
    const char* longest;
    std::vector<KeepOut> keepOut;
    // A picture the number passes under by design (the wheel's pointer, over a turning slot).
    const char* passesUnder = nullptr;
};

// The coin drawn at the left end of the coin counter, the wheel's and the relive offer's pay
// buttons, a theme's and a prop offer's buy buttons.
const KeepOut kCounterCoin{"Sprite_Bg", eng::Rect(0, 0, 66, 64)};
const KeepOut kRelivePayCoin{"Button_Pay", eng::Rect(0, 0, 70, 84)};
const KeepOut kSpinPayCoin{"Button_Pay", eng::Rect(0, 0, 76, 84)};
const KeepOut kThemeBuyCoin{"Button_Buy", eng::Rect(0, 0, 44, 62)};
const KeepOut kPropBuyCoin{"Button_Buy", eng::Rect(0, 0, 44, 56)};

const std::vector<Place> kPlaces = {
    {"LogoUI.csb", "BF_Score", kLongest, {}},
    {"LogoUI.csb", "BF_BestScore", kLongest, {}},
    {"CoinBar.csb", "BF_Coin", kLongest, {kCounterCoin}},
    {"StartUI.csb", "BF_BestScore", kLongest, {}},
    {"GameOverUI.csb", "BF_Score", kLongest, {}},
    {"GameOverUI.csb", "BF_BestScore", kLongest, {}},
    {"GameOverUI.csb", "BF_Coin", kLongest, {}},
    {"OverUI.csb", "BF_Score", kLongest, {}},
    {"OverUI.csb", "BF_BestScore", kLongest, {}},
    {"OverUI.csb", "BF_Coin", kLongest, {}},
    {"SaveUI.csb", "BF_Score", kLongest, {}},
    {"SaveUI.csb", "Button_Pay/BF_Price", kLongest, {kRelivePayCoin}},
    {"SpinUI.csb", "Button_Pay/BF_Price", kLongest, {kSpinPayCoin}},
    {"Store_CoinBar.csb", "BF_Count", kLongest, {}},
    {"Store_CoinBar.csb", "BF_Bonus", kLongestPlus, {}},
    {"Store_CoinBar.csb", "Button_Buy/BF_Price", kLongestDollars, {}},
    {"Store_CoinBar_Video.csb", "BF_Price", kLongest, {}},
    {"Store_PropBar.csb", "BF_Num", kLongest, {}},
    {"Store_PropBar.csb", "Sp_BonusBg/BF_Bonus", kLongest, {}},
    {"Store_PropBar.csb", "Button_Buy/BF_Price", kLongest, {kPropBuyCoin}},
    {"ThemeBar.csb", "Button_Buy/BF_Price", kLongest, {kThemeBuyCoin}},
    {"DailyUI.csb", "Day_1/BF_Num", kLongest, {}},
    {"DailyUI.csb", "Day_2/BF_Num", kLongest, {}},
    {"DailyUI.csb", "Day_3/BF_Num", kLongest, {}},
    {"DailyUI.csb", "Day_4/BF_Num", kLongest, {}},
    {"DailyUI.csb", "Day_5/BF_Num", kLongest, {}},
    {"DailyUI.csb", "Day_6/BF_Num", kLongest, {}},
    {"DailyUI.csb", "Day_7/BF_Num", kLongest, {}},
    {"PropUI.csb", "Button_Refresh/bg/BF_Num", "99+", {}},
    {"PropUI.csb", "Button_Bomb/bg/BF_Num", "99+", {}},
    {"PropUI.csb", "Button_Switch/bg/BF_Num", "99+", {}},
    {"SpinUI.csb", "spin/spin_item1_num", kLongestTimes, {}, "Sprite_Pointer"},
    {"SpinUI.csb", "spin/spin_item2_num", kLongestTimes, {}, "Sprite_Pointer"},
    {"SpinUI.csb", "spin/spin_item3_num", kLongestTimes, {}, "Sprite_Pointer"},
    {"SpinUI.csb", "spin/spin_item4_num", kLongestTimes, {}, "Sprite_Pointer"},
    {"SpinUI.csb", "spin/spin_item5_num", kLongestTimes, {}, "Sprite_Pointer"},
    {"SpinUI.csb", "spin/spin_item6_num", kLongestTimes, {}, "Sprite_Pointer"},
    {"SpinUI.csb", "spin/spin_item7_num", kLongestTimes, {}, "Sprite_Pointer"},
    {"SpinUI.csb", "spin/spin_item8_num", kLongestTimes, {}, "Sprite_Pointer"},
};

// The path of a node inside its layout: the names of its named ancestors below the root and
// its own, joined by "/".
std::string pathIn(const eng::Node* node, const eng::Node* root)
{
    std::string path = node->getName();
    for (const eng::Node* n = node->getParent(); n && n != root; n = n->getParent()) {
        if (!n->getName().empty()) path = n->getName() + "/" + path;
    }
    return path;
}

bool shown(const eng::Node* node)
{
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// A rectangle of a node's own space, as it lies in its layout (the detached tree's root space).
Quad quadOf(const eng::Node* node, const eng::Rect& local)
{
    const eng::AffineTransform t = node->getNodeToWorldTransform();
    return {t.apply(local.origin), t.apply(local.origin + eng::Vec2(local.size.width, 0)),
            t.apply(local.origin + eng::Vec2(local.size.width, local.size.height)),
            t.apply(local.origin + eng::Vec2(0, local.size.height))};
}

Quad quadOf(const eng::Node* node)
{
    return quadOf(node, eng::Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
}

float cross(const eng::Vec2& o, const eng::Vec2& a, const eng::Vec2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether a point lies inside a convex quad, allowing `slack` points outside its edges.
bool inside(const Quad& q, const eng::Vec2& p, float slack)
{
    // The quad's corners go round in one direction: the point is on the same side of each edge.
    const float orientation = cross(q[0], q[1], q[2]) >= 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const eng::Vec2& a = q[i];
        const eng::Vec2& b = q[(i + 1) % 4];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0) continue;
        if (orientation * cross(a, b, p) / length < -slack) return false;
    }
    return true;
}

// Whether two convex quads overlap by more than `slack` points (separating axes).
bool overlap(const Quad& a, const Quad& b, float slack)
{
    for (const Quad* q : {&a, &b}) {
        for (std::size_t i = 0; i < 4; ++i) {
            const eng::Vec2 edge = (*q)[(i + 1) % 4] - (*q)[i];
            const float length = std::hypot(edge.x, edge.y);
            if (length <= 0) continue;
            const eng::Vec2 axis(-edge.y / length, edge.x / length);
            auto span = [&axis](const Quad& r) {
                float lo = 1e30f, hi = -1e30f;
                for (const eng::Vec2& p : r) {
                    const float d = p.x * axis.x + p.y * axis.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair<float, float>(lo, hi);
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            if (std::min(ahi, bhi) - std::max(alo, blo) <= slack) return false;
        }
    }
    return true;
}

eng::Vec2 centreOf(const Quad& q) { return (q[0] + q[2]) * 0.5f; }

// The layout files of the content.
std::vector<std::string> layoutFiles()
{
    std::vector<std::string> files;
    const std::string folder = std::string(GLINTWORK_SOURCE_DIR) + "/content/ui";
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csb") == 0) files.push_back(name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Whether a label's layout text is a number the game fills in ("0", "+0", "x0", "$0.00").
bool showsANumber(const std::string& text)
{
    if (text.empty()) return false;
    std::size_t digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c != '+' && c != 'x' && c != '$' && c != '.') return false;
    }
    return digits > 0;
}

class NumberPlacesTest : public testing_support::DialogFixture {};

TEST_F(NumberPlacesTest, EveryNumberStaysInItsPlaceUpToTheIntLimit)
{
    constexpr float kSlack = 1.5f;
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(std::string(place.layout) + " " + place.label);
        eng::RefPtr<eng::Node> root(eng::ui::LayoutLoader::createNode(place.layout));
        ASSERT_TRUE(root);
        const std::vector<eng::Node*> nodes = SceneQuery::inDrawingOrder(root.get());
        eng::LabelBMFont* label = nullptr;
        for (eng::Node* node : nodes) {
            if (pathIn(node, root.get()) == place.label) label = dynamic_cast<eng::LabelBMFont*>(node);
        }
        if (!label) {
            ADD_FAILURE() << "no such label";
            continue;
        }
        EXPECT_GT(label->getMaxWidth(), 0.0f) << "a number has a width it shrinks to";
        label->setString(place.longest);
        // What the digits draw, outlines and shadows included.
        const Quad box = quadOf(label, label->getDrawnRect());
        const eng::Vec2 centre = centreOf(box);

        // The picture the number is drawn on: the top-most one under its centre, drawn before it.
        eng::Node* backdrop = nullptr;
        for (eng::Node* node : nodes) {
            if (node == label) break;
            const bool picture = dynamic_cast<eng::Sprite*>(node) || dynamic_cast<eng::ui::Button*>(node);
            if (picture && shown(node) && inside(quadOf(node), centre, 0)) backdrop = node;
        }
        if (!backdrop) {
            ADD_FAILURE() << "a number is drawn on a picture";
            continue;
        }
        for (const eng::Vec2& corner : box) {
            EXPECT_TRUE(inside(quadOf(backdrop), corner, kSlack)) << "runs off " << pathIn(backdrop, root.get());
        }
        for (const KeepOut& keep : place.keepOut) {
            for (eng::Node* node : nodes) {
                if (node->getName() == keep.picture && shown(node)) {
                    EXPECT_FALSE(overlap(box, quadOf(node, keep.area), kSlack)) << "covers the icon on " << keep.picture;
                }
            }
        }
        // Everything else of the screen that is not under the number stays clear of it.
        for (eng::Node* other : nodes) {
            if (other == label || other == root.get() || !shown(other)) continue;
            const bool picture = dynamic_cast<eng::Sprite*>(other) || dynamic_cast<eng::ui::Button*>(other);
            auto* text = dynamic_cast<eng::LabelBMFont*>(other);
            if (!picture && !text) continue;
            const Quad area = text ? quadOf(text, text->getDrawnRect()) : quadOf(other);
            if (picture && inside(area, centre, 0)) continue;  // under the number
            if (place.passesUnder && other->getName() == place.passesUnder) continue;
            EXPECT_FALSE(overlap(box, area, kSlack)) << "runs over " << pathIn(other, root.get());
        }
    }
}

TEST_F(NumberPlacesTest, EveryNumberOfTheLayoutsHasAPlaceHere)
{
    std::set<std::string> known;
    for (const Place& place : kPlaces) known.insert(std::string(place.layout) + " " + place.label);
    const std::vector<std::string> files = layoutFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        eng::RefPtr<eng::Node> root(eng::ui::LayoutLoader::createNode(file));
        ASSERT_TRUE(root) << file;
        for (eng::Node* node : SceneQuery::inDrawingOrder(root.get())) {
            auto* label = dynamic_cast<eng::LabelBMFont*>(node);
            if (!label || !showsANumber(label->getString())) continue;
            EXPECT_TRUE(known.count(file + " " + pathIn(node, root.get())))
                << file << " " << pathIn(node, root.get()) << " shows a number but has no place in this test";
        }
    }
}

} // namespace
