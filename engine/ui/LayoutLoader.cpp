/*
 * Turns a layout's JSON into a tree of nodes, or walks the same JSON to collect picture and font
 * names without creating a node. Loading by filename parses the file first and then hands the root
 * value to a Builder, while already parsed JSON can go to the Builder directly. There, creation by
 * type, the members shared by all types and the children follow in that order, and each child runs
 * through the same steps, so the tree grows depth first. A description that yields no node costs
 * only its own branch. The collecting walk repeats the type names and keys of the building one, so
 * a change to either has to be made in both.
 */
#include "engine/ui/LayoutLoader.hpp"

#include "engine/base/ContentReader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/base/SafeJson.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ListView.hpp"

#include <json/json.h>

#include <algorithm>

namespace eng::ui {

namespace {

// Reads one layout file's node descriptions. A member that cannot be used costs a log line
// naming the node and the member, and its default; a node that cannot be built is left out
// with its children. Node paths name each node by its name, or by its place among its
// siblings when it has none ("Sprite_Panel/children[2].opacity").
class Builder {
public:
    explicit Builder(const std::string& where) : m_reader(where) {}

    // Returns null when `d` is not an object or createOfType gives no node; addChildren then skips
    // that child and goes on with its siblings. Members that only one type understands are read in
    // createOfType, the shared ones here.
    Node* build(const Json::Value& d, const std::string& path)
    {
        if (!d.isObject()) {
            m_reader.problem(path, ContentReader::quote(d) + " is not a node, left out");
            return nullptr;
        }
        const std::string type = text(d, path, "type", "Node");
        Node* node = createOfType(type, d, path);
        if (!node) return nullptr;

        node->setName(text(d, path, "name", ""));
        // These four types never have "size" applied here. A ColorLayer reads its own at creation;
        // for the other three the member is not looked at.
        if (type != "Sprite" && type != "Button" && type != "TextBMFont" && type != "ColorLayer") {
            float size[2] = {0, 0};
            if (!member(d, "size").isNull() && m_reader.numbers(member(d, "size"), at(path, "size"), size, 2, 0, kHuge)) {
                node->setContentSize(Size(size[0], size[1]));
            }
        }
        // The fallback is the new node's own anchor, so a type with an anchor of its own, such as
        // Layout with its bottom-left corner, keeps it when the file gives none.
        node->setAnchorPoint(pair(d, path, "anchor", node->getAnchorPoint()));
        node->setPosition(pair(d, path, "position", Vec2::ZERO));
        const Json::Value& scale = member(d, "scale");
        // The uniform scale has to come before the two axes, which then override it one by one:
        // "scale" 2 with "scaleY" 0.5 ends as 2 across and 0.5 up. In the other order "scale"
        // would wipe out both.
        if (!scale.isNull()) node->setScale(m_reader.number(scale, at(path, "scale"), node->getScaleX()));
        const Json::Value& scaleX = member(d, "scaleX");
        if (!scaleX.isNull()) node->setScaleX(m_reader.number(scaleX, at(path, "scaleX"), node->getScaleX()));
        const Json::Value& scaleY = member(d, "scaleY");
        if (!scaleY.isNull()) node->setScaleY(m_reader.number(scaleY, at(path, "scaleY"), node->getScaleY()));
        // Only what the file gives is set: each kind of node keeps its own defaults.
        const Json::Value& rotation = member(d, "rotation");
        if (!rotation.isNull()) node->setRotation(m_reader.number(rotation, at(path, "rotation"), node->getRotation()));
        const Json::Value& opacity = member(d, "opacity");
        if (!opacity.isNull()) {
            // The narrowing cast counts on the bounds 0 and 255 passed to the reader: a 256 that
            // got through would wrap to 0 and hide the node.
            node->setOpacity(static_cast<std::uint8_t>(
                m_reader.integer(opacity, at(path, "opacity"), node->getOpacity(), 0, 255)));
        }
        const Json::Value& visible = member(d, "visible");
        if (!visible.isNull()) node->setVisible(m_reader.boolean(visible, at(path, "visible"), node->isVisible()));
        const Json::Value& tag = member(d, "tag");
        if (!tag.isNull()) node->setTag(m_reader.integer(tag, at(path, "tag"), node->getTag()));
        // A ColorLayer's "color" has a fourth number, the alpha, and was used up at creation. For
        // the others the cast drops fractions, so 127.9 becomes 127.
        if (type != "ColorLayer") {
            float rgb[3] = {255, 255, 255};
            if (!member(d, "color").isNull() && m_reader.numbers(member(d, "color"), at(path, "color"), rgb, 3, 0, 255)) {
                node->setColor(Color3B(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                                       static_cast<std::uint8_t>(rgb[2])));
            }
        }
        addChildren(d, path, node);
        return node;
    }

private:
    // Sizes and positions stay far inside what the float arithmetic of the scene graph holds.
    static constexpr float kHuge = 1e7f;

    static const Json::Value& member(const Json::Value& d, const char* key) { return SafeJson::member(d, key); }
    static std::string at(const std::string& path, const char* key) { return path + "." + key; }

    std::string text(const Json::Value& d, const std::string& path, const char* key, const char* fallback)
    {
        return m_reader.string(member(d, key), at(path, key), fallback);
    }

    bool flag(const Json::Value& d, const std::string& path, const char* key, bool fallback)
    {
        return m_reader.boolean(member(d, key), at(path, key), fallback);
    }

    // The array starts out holding the fallback, so the result of `numbers` can be ignored here,
    // unlike for "size" and "color", where a setter must run only on success.
    Vec2 pair(const Json::Value& d, const std::string& path, const char* key, const Vec2& fallback)
    {
        float xy[2] = {fallback.x, fallback.y};
        m_reader.numbers(member(d, key), at(path, key), xy, 2, -kHuge, kHuge);
        return {xy[0], xy[1]};
    }

    // "vertical" and "center" call no setter because a new list already has both. An unknown word
    // is reported and ends in the same state, so the list is still built.
    ListView* createListView(const Json::Value& d, const std::string& path)
    {
        ListView* list = ListView::create();
        if (!list) return nullptr;
        const std::string direction = text(d, path, "direction", "vertical");
        if (direction == "horizontal") {
            list->setDirection(ScrollView::Direction::HORIZONTAL);
        } else if (direction != "vertical") {
            m_reader.problem(at(path, "direction"), "\"" + direction + "\" is not vertical or horizontal, vertical used");
        }
        const std::string gravity = text(d, path, "gravity", "center");
        if (gravity == "start") {
            list->setGravity(ListView::Gravity::START);
        } else if (gravity == "end") {
            list->setGravity(ListView::Gravity::END);
        } else if (gravity != "center") {
            m_reader.problem(at(path, "gravity"), "\"" + gravity + "\" is not start, center or end, center used");
        }
        // The lower bound is negative on purpose of range: a margin of -10 makes neighbouring
        // items overlap by 10 points.
        list->setItemsMargin(m_reader.number(member(d, "itemsMargin"), at(path, "itemsMargin"), 0.0f, -kHuge, kHuge));
        list->setScrollBarEnabled(flag(d, path, "scrollBar", true));
        // The default is true here but false for a plain Layout, matching what each class sets up
        // for itself. A false default would switch off the clipping that ScrollView::init turned
        // on.
        list->setClippingEnabled(flag(d, path, "clipping", true));
        return list;
    }

    // Type names are compared exactly, so "sprite" is not "Sprite" and ends in the report at the
    // bottom. A null result makes build drop the node together with its children.
    Node* createOfType(const std::string& type, const Json::Value& d, const std::string& path)
    {
        if (type == "Node") return Node::create();
        if (type == "Sprite") {
            // A missing picture is reported by the texture cache; the node stays, empty.
            Sprite* sprite = Sprite::create(text(d, path, "file", ""));
            // An empty sprite stands in for a failed one, since a null here would also cost the
            // node's children and its name.
            return sprite ? sprite : Sprite::create();
        }
        if (type == "Button") {
            Button* button = Button::create(text(d, path, "normal", ""), text(d, path, "pressed", ""),
                                            text(d, path, "disabled", ""));
            // The font is read only when there is a title to draw with it; listContentOf applies
            // the same condition.
            if (button && !member(d, "title").isNull()) {
                button->setTitle(text(d, path, "title", ""), text(d, path, "font", ""));
            }
            return button;
        }
        if (type == "TextBMFont") {
            const std::string font = text(d, path, "font", "");
            LabelBMFont* label = LabelBMFont::create(text(d, path, "text", ""), font);
            if (!label) {
                reportMissingContent(font, m_reader.file());
            } else if (!member(d, "maxWidth").isNull()) {
                label->setMaxWidth(m_reader.number(member(d, "maxWidth"), at(path, "maxWidth"), 0.0f, 0.0f, kHuge));
            }
            return label;
        }
        if (type == "Layout") {
            Layout* layout = Layout::create();
            if (layout) layout->setClippingEnabled(flag(d, path, "clipping", false));
            return layout;
        }
        if (type == "ListView") return createListView(d, path);
        if (type == "ColorLayer") {
            // Colour and size are read before the node exists because create takes both. With
            // neither given, the layer is opaque black, 100 by 100.
            float rgba[4] = {0, 0, 0, 255};
            m_reader.numbers(member(d, "color"), at(path, "color"), rgba, 4, 0, 255);
            float size[2] = {100, 100};
            m_reader.numbers(member(d, "size"), at(path, "size"), size, 2, 0, kHuge);
            return LayerColor::create(Color4B(static_cast<std::uint8_t>(rgba[0]), static_cast<std::uint8_t>(rgba[1]),
                                              static_cast<std::uint8_t>(rgba[2]), static_cast<std::uint8_t>(rgba[3])),
                                      size[0], size[1]);
        }
        m_reader.problem(at(path, "type"), "\"" + type + "\" is not a node type, the node left out");
        return nullptr;
    }

    void addChildren(const Json::Value& d, const std::string& path, Node* node)
    {
        const Json::Value& children = member(d, "children");
        if (children.isNull()) return;
        if (!children.isArray()) {
            m_reader.problem(at(path, "children"), ContentReader::quote(children) + " is not an array, no children");
            return;
        }
        // Null for every node that is not a list, which sends the children through plain addChild
        // below.
        auto* list = dynamic_cast<ListView*>(node);
        for (int i = 0; i < SafeJson::size(children); ++i) {
            const Json::Value& description = SafeJson::element(children, i);
            // Read without the reader, so a damaged name is not reported here; build reads it
            // again and can report it under the finished path.
            const std::string name = SafeJson::toString(member(description, "name"), "");
            // The "root" prefix is dropped: a child "Panel" of the root has the path "Panel", and
            // its third child, if nameless, "Panel/children[2]". The index is the place in the
            // file, so it stays right when earlier siblings were left out.
            const std::string childPath =
                (path == "root" ? std::string() : path + "/") + (name.empty() ? "children[" + std::to_string(i) + "]" : name);
            Node* child = build(description, childPath);
            if (!child) continue;
            if (list) {
                // A list's children are its items, in order.
                if (auto* item = dynamic_cast<Widget*>(child)) {
                    // Items must go in through the list's own method, because the list lays out
                    // what it keeps in its item vector. Their "z" is not read, as order alone
                    // places them.
                    list->pushBackCustomItem(item);
                } else {
                    // The check comes after build, so a rejected item's whole branch has been
                    // built by then and its own problems are logged as well.
                    m_reader.problem(childPath, "the items of a list must be widgets (Layout, ListView or Button), left out");
                }
                continue;
            }
            node->addChild(child, m_reader.integer(member(description, "z"), at(childPath, "z"), 0));
        }
    }

    ContentReader m_reader;
};

} // namespace

Node* LayoutLoader::createFromJson(const Json::Value& d, const std::string& where)
{
    Builder builder(where);
    return builder.build(d, "root");
}

namespace {

// The layout file's description; false (reported) when it cannot be read or parsed.
bool readLayout(const std::string& filename, Json::Value& root)
{
    std::string text = FileUtils::getInstance().getStringFromFile(filename);
    // An empty string counts as a missing file, so a layout file of zero bytes is reported that
    // way too and never reaches the parser.
    if (text.empty()) {
        reportMissingContent(filename, "layout");
        return false;
    }
    std::string errors;
    if (!SafeJson::parse(text.data(), text.data() + text.size(), root, errors)) {
        Log::write("layout %s cannot be parsed: %s", filename.c_str(), errors.c_str());
        return false;
    }
    return true;
}

// Keeps the order of first appearance. The search covers what the caller's list already held, and
// is linear in its length.
void addOnce(std::vector<std::string>& list, const std::string& name)
{
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// A string member as the builder reads it (a number as its text), "" when it is none.
std::string textOf(const Json::Value& d, const char* key)
{
    return SafeJson::toString(SafeJson::member(d, key), "");
}

// The keys under which createOfType finds pictures and fonts. Damaged members are the
// builder's to report: here they only name nothing.
void listContentOf(const Json::Value& d, std::vector<std::string>& pictures, std::vector<std::string>& fonts)
{
    if (!d.isObject()) return;
    // The default type has to be the one build uses, or a node without "type" would be treated
    // differently by the two walks.
    const std::string type = SafeJson::toString(SafeJson::member(d, "type"), "Node");
    if (type == "Sprite") addOnce(pictures, textOf(d, "file"));
    if (type == "Button") {
        for (const char* state : {"normal", "pressed", "disabled"}) addOnce(pictures, textOf(d, state));
        if (!SafeJson::member(d, "title").isNull()) addOnce(fonts, textOf(d, "font"));
    }
    if (type == "TextBMFont") addOnce(fonts, textOf(d, "font"));
    const Json::Value& children = SafeJson::member(d, "children");
    // Children are walked whatever the type, so a Sprite under a node of unknown type is listed
    // although the builder leaves that branch out.
    for (int i = 0; i < SafeJson::size(children); ++i) listContentOf(SafeJson::element(children, i), pictures, fonts);
}

} // namespace

// The filename doubles as the name under which the Builder reports problems. The result is also
// null when the file parses but its root is not a usable node.
Node* LayoutLoader::createNode(const std::string& filename)
{
    Json::Value root;
    if (!readLayout(filename, root)) return nullptr;
    return createFromJson(root, filename);
}

// The lists are added to, not cleared, so one pair can gather the content of several layouts. When
// the file cannot be read or parsed they stay as they were.
bool LayoutLoader::listContent(const std::string& filename, std::vector<std::string>& pictures,
                               std::vector<std::string>& fonts)
{
    Json::Value root;
    if (!readLayout(filename, root)) return false;
    listContentOf(root, pictures, fonts);
    return true;
}

} // namespace eng::ui
