/*
 * Builds panels from layout files and fills in their named widgets. Each lookup ends in a
 * dynamic_cast, so a missing name and a node of another type both give null. onClick, setText and
 * setScore then do nothing, which lets a layout leave a widget out.
 */
#include "dialogs/DialogLayout.hpp"

#include "dialogs/TipBaseLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"

#include <cstdio>
#include <utility>

namespace DialogLayout {

eng::Node* addCentredLayout(eng::Node* parent, const std::string& layoutFile)
{
    eng::Node* layout = eng::ui::LayoutLoader::createNode(layoutFile);
    if (!layout) return nullptr;
    eng::Size win = eng::Director::getInstance().getWinSize();
    // With the anchor at its middle, the layout's centre lands on the position set next: 360, 640
    // in a 720 by 1280 window.
    layout->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    layout->setPosition(win.width * 0.5f, win.height * 0.5f);
    parent->addChild(layout);
    return layout;
}

eng::Node* addCentred(TipBaseLayer* dialog, const std::string& layoutFile)
{
    eng::Node* layout = addCentredLayout(dialog, layoutFile);
    // The layout is already a child of the dialog here; a failed load starts no slide and returns
    // null.
    if (layout) dialog->showDialog(layout, ACTION_SLIDE);
    return layout;
}

eng::ui::Button* findButton(eng::Node* layout, const std::string& name)
{
    if (!layout) return nullptr;
    return dynamic_cast<eng::ui::Button*>(layout->findDescendantByName(name));
}

void onClick(eng::Node* layout, const std::string& name, std::function<void(eng::Ref*)> handler)
{
    if (eng::ui::Button* button = findButton(layout, name)) button->addClickEventListener(std::move(handler));
}

eng::LabelBMFont* findLabel(eng::Node* root, const std::string& name)
{
    return root ? dynamic_cast<eng::LabelBMFont*>(root->findDescendantByName(name)) : nullptr;
}

eng::Sprite* findSprite(eng::Node* root, const std::string& name)
{
    return root ? dynamic_cast<eng::Sprite*>(root->findDescendantByName(name)) : nullptr;
}

void setText(eng::Node* root, const std::string& name, const std::string& text)
{
    if (eng::LabelBMFont* label = findLabel(root, name)) label->setString(text);
}

void setScore(eng::Node* layout, const std::string& labelName, int score) { setText(layout, labelName, decimal(score)); }

std::string decimal(int value)
{
    // Sixteen bytes hold the longest 32-bit int, -2147483648: 11 characters plus the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string plusDecimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "+%d", value);
    return text;
}

std::string dollars(float amount)
{
    // Fits even the largest float: sign, dollar, 39 digits, point, two decimals and the terminator
    // make 45 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(amount));
    return text;
}

} // namespace DialogLayout
