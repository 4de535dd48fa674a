#pragma once

#include "engine/base/Geometry.hpp"

#include <string>
#include <vector>

namespace eng {
class Node;
class Scene;
namespace ui {
class Button;
}
} // namespace eng

// Looks at the running scene the way the automation contract describes it: by class names.
namespace SceneQuery {

// The class of a node as the code names it ("GameLayer", "eng::Sprite").
std::string className(const eng::Node* node);
// The running scene as a node (null when none runs).
eng::Node* runningRoot();
// The root layer of the running scene (of the incoming scene during a transition), or null.
eng::Node* rootLayer();
// Every node of the subtree in drawing order (the node itself first... as drawn).
std::vector<eng::Node*> inDrawingOrder(eng::Node* root);
// Whether a node is shown: it and every ancestor are visible, and its centre lies inside the
// window (edges included). This is the one visibility test of the automation: taps, the dump's
// widgets and checks all use it.
bool isShown(const eng::Node* node);
// The centre of a node's content rectangle in design points (where a finger taps it).
eng::Vec2 centreOf(const eng::Node* node);
// The names of a node's named ancestors, outermost first, and its own name, joined with "/":
// "StartUI/Button_Spin". Nodes without a name are left out.
std::string pathOf(const eng::Node* node);
// Whether a node matches a name path "A/B/C": its own name is the last name, and the others name
// ancestors of it in that order, outermost first, not necessarily adjacent.
bool matchesPath(const eng::Node* node, const std::string& path);
// The visible, enabled buttons of the running scene that match `path`, in drawing order.
std::vector<eng::ui::Button*> findButtons(const std::string& path);
// The top-most visible, enabled button matching that name path in the running scene, or null.
eng::ui::Button* findButton(const std::string& path);
// Whether a tap at the button's centre would reach it now: it and its ancestors are visible
// with a displayed opacity above 0, its screen takes taps, and nothing above it takes the
// touch first (the engine's dispatch answers, as it would for a finger).
bool isHit(const eng::ui::Button* button);
// The buttons of findButtons(path) that a tap at their centre reaches, in drawing order.
std::vector<eng::ui::Button*> findHitButtons(const std::string& path);
// Why a tap at the button's centre does not reach it, for a message: what takes the touch
// there instead ("GameThemeLayer"), or what keeps the button itself from taking it.
std::string whatCovers(const eng::ui::Button* button);

} // namespace SceneQuery
