#include "automation/SceneQuery.hpp"

#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "engine/ui/Button.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace SceneQuery {

std::string className(const eng::Node* node)
{
    if (!node) return "";
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

eng::Node* runningRoot() { return eng::Director::getInstance().getRunningScene(); }

eng::Node* rootLayer()
{
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

namespace {
void collect(eng::Node* node, std::vector<eng::Node*>& out)
{
    const std::vector<eng::Node*>& children = node->getChildrenInDrawingOrder();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], out);
}
} // namespace

std::vector<eng::Node*> inDrawingOrder(eng::Node* root)
{
    std::vector<eng::Node*> nodes;
    if (root) collect(root, nodes);
    return nodes;
}

eng::ui::Button* findButton(const std::string& name)
{
    eng::ui::Button* found = nullptr;
    for (eng::Node* node : inDrawingOrder(eng::Director::getInstance().getRunningScene())) {
        auto* button = dynamic_cast<eng::ui::Button*>(node);
        if (button && button->getName() == name && button->isShownOnScreen() && button->isEnabled() &&
            button->isRunning()) {
            found = button;  // later in drawing order is higher up
        }
    }
    return found;
}

} // namespace SceneQuery
