/*
 * Finds a notice among a screen's direct children and returns its text, or a bracketed placeholder
 * that a test can compare like any text.
 */
#include "support/Notices.hpp"

#include "dialogs/GameTipDialog.hpp"
#include "engine/scene/LabelBMFont.hpp"

namespace testing_support {

std::string noticeOver(eng::Node* screen)
{
    if (!screen) return "(none)";
    for (eng::Node* child : screen->getChildren()) {
        if (!dynamic_cast<GameTipDialog*>(child)) continue;
        auto* label = dynamic_cast<eng::LabelBMFont*>(child->findDescendantByName("BF_Text"));
        // The first notice found decides; one lacking the label gets its own placeholder, so it is
        // not mistaken for no notice.
        return label ? label->getString() : "(a notice without text)";
    }
    return "(none)";
}

} // namespace testing_support
