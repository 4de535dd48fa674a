/*
 * Creates, places and scales a caption before attaching it; if the label cannot be created, the
 * parent is left untouched and the caller gets null.
 */
#include "desktop/HostOverlayText.hpp"

#include "engine/scene/LabelBMFont.hpp"

namespace HostOverlayText {

eng::LabelBMFont* add(eng::Node* parent, const std::string& text, const std::string& font, float x, float y,
                      float scale)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, font);
    if (!label) return nullptr;
    label->setPosition(x, y);
    label->setScale(scale);
    parent->addChild(label);
    return label;
}

} // namespace HostOverlayText
