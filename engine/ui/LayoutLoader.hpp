#pragma once

#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace eng {

class Node;

namespace ui {

// Builds node trees from layout files (".csb"): JSON documents of nested nodes, described in
// content/README.md. Widgets are found afterwards by name (`getChildByName`).
class LayoutLoader {
public:
    // The root node of the layout (autoreleased), or null when the file cannot be read or
    // parsed. Pictures or fonts it names that cannot be loaded are reported as missing
    // content and leave their node empty.
    static Node* createNode(const std::string& filename);
    // Builds one node description (and its children).
    static Node* createFromJson(const Json::Value& description, const std::string& where);
    // Adds the pictures and the fonts that the layout's nodes name (sprites, the three states
    // of buttons, labels and button titles) to the lists, each once; false when the file cannot
    // be read or parsed (reported as createNode reports it).
    static bool listContent(const std::string& filename, std::vector<std::string>& pictures,
                            std::vector<std::string>& fonts);
};

} // namespace ui
} // namespace eng
