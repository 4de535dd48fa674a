#include "engine/ui/LayoutLoader.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ListView.hpp"

#include <json/json.h>

#include <algorithm>
#include <memory>

namespace eng::ui {

namespace {

Vec2 readVec2(const Json::Value& value, const Vec2& fallback)
{
    if (!value.isArray() || value.size() != 2 || !value[0].isNumeric() || !value[1].isNumeric()) return fallback;
    return {value[0].asFloat(), value[1].asFloat()};
}

std::string readString(const Json::Value& description, const char* key)
{
    const Json::Value& value = description[key];
    return value.isString() ? value.asString() : std::string();
}

bool readBool(const Json::Value& description, const char* key, bool fallback)
{
    const Json::Value& value = description[key];
    return value.isBool() ? value.asBool() : fallback;
}

ListView* createListView(const Json::Value& d, const std::string& where)
{
    ListView* list = ListView::create();
    if (!list) return nullptr;
    const std::string direction = readString(d, "direction");
    if (direction == "horizontal") {
        list->setDirection(ScrollView::Direction::HORIZONTAL);
    } else if (!direction.empty() && direction != "vertical") {
        Log::write("layout %s: unknown list direction \"%s\"", where.c_str(), direction.c_str());
    }
    const std::string gravity = readString(d, "gravity");
    if (gravity == "start") {
        list->setGravity(ListView::Gravity::START);
    } else if (gravity == "end") {
        list->setGravity(ListView::Gravity::END);
    } else if (!gravity.empty() && gravity != "center") {
        Log::write("layout %s: unknown list gravity \"%s\"", where.c_str(), gravity.c_str());
    }
    if (d["itemsMargin"].isNumeric()) list->setItemsMargin(d["itemsMargin"].asFloat());
    list->setScrollBarEnabled(readBool(d, "scrollBar", true));
    list->setClippingEnabled(readBool(d, "clipping", true));
    return list;
}

Node* createOfType(const std::string& type, const Json::Value& d, const std::string& where)
{
    if (type == "Node") return Node::create();
    if (type == "Sprite") {
        std::string file = readString(d, "file");
        // A missing picture is reported by the texture cache; the node stays, empty.
        Sprite* sprite = Sprite::create(file);
        return sprite ? sprite : Sprite::create();
    }
    if (type == "Button") {
        std::string normal = readString(d, "normal");
        Button* button = Button::create(normal, readString(d, "pressed"), readString(d, "disabled"));
        if (button && d.isMember("title")) button->setTitle(readString(d, "title"), readString(d, "font"));
        return button;
    }
    if (type == "TextBMFont") {
        std::string font = readString(d, "font");
        LabelBMFont* label = LabelBMFont::create(readString(d, "text"), font);
        if (!label) reportMissingContent(font, where);
        else if (d["maxWidth"].isNumeric()) label->setMaxWidth(d["maxWidth"].asFloat());
        return label;
    }
    if (type == "Layout") {
        Layout* layout = Layout::create();
        if (layout) layout->setClippingEnabled(readBool(d, "clipping", false));
        return layout;
    }
    if (type == "ListView") return createListView(d, where);
    if (type == "ColorLayer") {
        const Json::Value& c = d["color"];
        Color4B color(0, 0, 0, 255);
        if (c.isArray() && c.size() == 4) {
            color = Color4B(static_cast<std::uint8_t>(c[0].asUInt()), static_cast<std::uint8_t>(c[1].asUInt()),
                            static_cast<std::uint8_t>(c[2].asUInt()), static_cast<std::uint8_t>(c[3].asUInt()));
        }
        Vec2 size = readVec2(d["size"], Vec2(100, 100));
        return LayerColor::create(color, size.x, size.y);
    }
    Log::write("layout %s: unknown node type \"%s\"", where.c_str(), type.c_str());
    return nullptr;
}

} // namespace

Node* LayoutLoader::createFromJson(const Json::Value& d, const std::string& where)
{
    if (!d.isObject()) return nullptr;
    std::string type = d.isMember("type") ? readString(d, "type") : "Node";
    Node* node = createOfType(type, d, where);
    if (!node) return nullptr;

    node->setName(readString(d, "name"));
    if (d.isMember("size") && type != "Sprite" && type != "Button" && type != "TextBMFont") {
        Vec2 size = readVec2(d["size"], Vec2::ZERO);
        node->setContentSize(Size(size.x, size.y));
    }
    node->setAnchorPoint(readVec2(d["anchor"], node->getAnchorPoint()));
    node->setPosition(readVec2(d["position"], Vec2::ZERO));
    if (d["scale"].isNumeric()) node->setScale(d["scale"].asFloat());
    if (d["scaleX"].isNumeric()) node->setScaleX(d["scaleX"].asFloat());
    if (d["scaleY"].isNumeric()) node->setScaleY(d["scaleY"].asFloat());
    if (d["rotation"].isNumeric()) node->setRotation(d["rotation"].asFloat());
    if (d["opacity"].isNumeric()) node->setOpacity(static_cast<std::uint8_t>(d["opacity"].asUInt()));
    if (d["visible"].isBool()) node->setVisible(d["visible"].asBool());
    if (d["tag"].isInt()) node->setTag(d["tag"].asInt());
    const Json::Value& color = d["color"];
    if (type != "ColorLayer" && color.isArray() && color.size() == 3) {
        node->setColor(Color3B(static_cast<std::uint8_t>(color[0].asUInt()), static_cast<std::uint8_t>(color[1].asUInt()),
                               static_cast<std::uint8_t>(color[2].asUInt())));
    }

    const Json::Value& children = d["children"];
    auto* list = dynamic_cast<ListView*>(node);
    if (children.isArray()) {
        for (const Json::Value& childDescription : children) {
            Node* child = createFromJson(childDescription, where);
            if (!child) continue;
            if (list) {
                // A list's children are its items, in order.
                if (auto* item = dynamic_cast<Widget*>(child)) {
                    list->pushBackCustomItem(item);
                } else {
                    Log::write("layout %s: the items of list \"%s\" must be widgets (Layout, ListView or Button)",
                               where.c_str(), list->getName().c_str());
                }
                continue;
            }
            int z = childDescription["z"].isInt() ? childDescription["z"].asInt() : 0;
            node->addChild(child, z);
        }
    }
    return node;
}

namespace {

// The layout file's description; false (reported) when it cannot be read or parsed.
bool readLayout(const std::string& filename, Json::Value& root)
{
    std::string text = FileUtils::getInstance().getStringFromFile(filename);
    if (text.empty()) {
        reportMissingContent(filename, "layout");
        return false;
    }
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
        Log::write("layout %s cannot be parsed: %s", filename.c_str(), errors.c_str());
        return false;
    }
    return true;
}

void addOnce(std::vector<std::string>& list, const std::string& name)
{
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// The keys under which createOfType finds pictures and fonts.
void listContentOf(const Json::Value& d, std::vector<std::string>& pictures, std::vector<std::string>& fonts)
{
    if (!d.isObject()) return;
    const std::string type = d.isMember("type") ? readString(d, "type") : "Node";
    if (type == "Sprite") addOnce(pictures, readString(d, "file"));
    if (type == "Button") {
        for (const char* state : {"normal", "pressed", "disabled"}) addOnce(pictures, readString(d, state));
        if (d.isMember("title")) addOnce(fonts, readString(d, "font"));
    }
    if (type == "TextBMFont") addOnce(fonts, readString(d, "font"));
    const Json::Value& children = d["children"];
    if (!children.isArray()) return;
    for (const Json::Value& child : children) listContentOf(child, pictures, fonts);
}

} // namespace

Node* LayoutLoader::createNode(const std::string& filename)
{
    Json::Value root;
    if (!readLayout(filename, root)) return nullptr;
    return createFromJson(root, filename);
}

bool LayoutLoader::listContent(const std::string& filename, std::vector<std::string>& pictures,
                               std::vector<std::string>& fonts)
{
    Json::Value root;
    if (!readLayout(filename, root)) return false;
    listContentOf(root, pictures, fonts);
    return true;
}

} // namespace eng::ui
