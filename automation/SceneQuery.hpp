#pragma once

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
// The top-most visible, enabled button of that name in the running scene, or null.
eng::ui::Button* findButton(const std::string& name);

} // namespace SceneQuery
