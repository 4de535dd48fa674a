/*
 * Answers questions about the live scene tree for the automation: which nodes are drawn, which
 * buttons match a name path and which of them a tap would reach. Button searches flatten the tree
 * in drawing order, filter it by state and path, and then ask the event dispatcher who takes a
 * touch at the button's centre. Nothing is cached, so an answer holds for the moment of the call,
 * and the returned pointers stay owned by the scene.
 */
#include "automation/SceneQuery.hpp"

#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Layout.hpp"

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
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

eng::Node* runningRoot() { return eng::Director::getInstance().getRunningScene(); }

eng::Node* rootLayer()
{
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // During a transition the running scene is the transition itself, so the incoming scene is
    // taken from it.
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

namespace {
void collect(eng::Node* node, std::vector<eng::Node*>& out)
{
    const std::vector<eng::Node*>& children = node->getChildrenInDrawingOrder();
    std::size_t i = 0;
    // Children with a negative z order are drawn behind their parent and so come before it. With
    // children at -1, 0 and 2 the result is the -1 subtree, the node, then the 0 and 2 subtrees.
    // The split relies on the list being sorted by z order.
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

eng::Vec2 centreOf(const eng::Node* node)
{
    const eng::Size& size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

bool isShown(const eng::Node* node)
{
    if (!node || !node->isRunning() || !node->isVisibleWithAncestors()) return false;
    const eng::Size window = eng::Director::getInstance().getVisibleSize();
    const eng::Vec2 centre = centreOf(node);
    // A list row scrolled out of its view is cut away there: a tap on it would reach no row.
    return eng::Rect(0, 0, window.width, window.height).containsPoint(centre) &&
           eng::ui::Layout::isPointUnclipped(node, centre);
}

namespace {

std::vector<std::string> splitPath(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        // An empty path still yields one empty name, so the result has at least one element and
        // callers may use back().
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return names;
}

} // namespace

std::string pathOf(const eng::Node* node)
{
    std::string path;
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (n->getName().empty()) continue;
        // The walk goes from the node outwards, so each further name is put in front.
        path = path.empty() ? n->getName() : n->getName() + "/" + path;
    }
    return path;
}

bool matchesPath(const eng::Node* node, const std::string& path)
{
    const std::vector<std::string> names = splitPath(path);
    if (!node || names.back() != node->getName()) return false;
    // The other names, innermost first, each matched by the nearest ancestor that bears it.
    std::size_t next = names.size() - 1;
    // Taking the nearest match leaves the most ancestors for the remaining names, so no
    // backtracking is needed. For "A/B/C" on a C inside X inside B inside A, X is skipped, B
    // lowers `next` from 2 to 1 and A lowers it to 0.
    for (const eng::Node* n = node->getParent(); n && next > 0; n = n->getParent()) {
        if (n->getName() == names[next - 1]) --next;
    }
    return next == 0;
}

std::vector<eng::ui::Button*> findButtons(const std::string& path)
{
    std::vector<eng::ui::Button*> found;
    // The drawing order is kept in the result, which is what lets callers take back() as the
    // top-most button.
    for (eng::Node* node : inDrawingOrder(eng::Director::getInstance().getRunningScene())) {
        auto* button = dynamic_cast<eng::ui::Button*>(node);
        if (button && button->isEnabled() && isShown(button) && matchesPath(button, path)) found.push_back(button);
    }
    return found;
}

eng::ui::Button* findButton(const std::string& path)
{
    std::vector<eng::ui::Button*> found = findButtons(path);
    return found.empty() ? nullptr : found.back();  // later in drawing order is higher up
}

namespace {

// What takes a touch beginning at the button's centre now (null: nothing would).
const eng::Node* takerAtCentreOf(const eng::ui::Button* button)
{
    const eng::EventListener* taker =
        eng::Director::getInstance().getEventDispatcher().touchTakerAt(centreOf(button));
    return taker ? taker->getNode() : nullptr;
}

// A node as a message names it: its class, and its name path when it has one.
std::string describe(const eng::Node* node)
{
    const std::string path = pathOf(node);
    return path.empty() ? className(node) : className(node) + " \"" + path + "\"";
}

// The nearest ancestor of the node that blocks the input below it, or null.
const eng::Node* blockingAncestor(const eng::Node* node)
{
    for (const eng::Node* n = node->getParent(); n; n = n->getParent()) {
        if (n->isInputBlockedBelow()) return n;
    }
    return nullptr;
}

} // namespace

bool isHit(const eng::ui::Button* button)
{
    // The button must both accept the point itself and be the node the dispatcher picks. The first
    // test comes first because it also guards against asking about a button that is hidden or
    // disabled for touch.
    return button && button->acceptsTouchAt(centreOf(button)) && takerAtCentreOf(button) == button;
}

std::vector<eng::ui::Button*> findHitButtons(const std::string& path)
{
    std::vector<eng::ui::Button*> hit;
    for (eng::ui::Button* button : findButtons(path)) {
        if (isHit(button)) hit.push_back(button);
    }
    return hit;
}

std::string whatCovers(const eng::ui::Button* button)
{
    if (!button) return "there is no such button";
    // The causes are tried from the widest to the narrowest: the dispatcher as a whole, then a
    // blocking screen, then the button's own state, and last another node on top. A wider cause
    // would otherwise be reported as a misleading narrower one.
    if (!eng::Director::getInstance().getEventDispatcher().isEnabled()) return "no tap is taken during a scene transition";
    if (const eng::Node* screen = blockingAncestor(button)) {
        return describe(screen) + ", which holds it, takes no taps now (arriving, closing or just used)";
    }
    const eng::Node* taker = takerAtCentreOf(button);
    std::string reason;
    if (!button->isVisibleWithAncestors()) {
        reason = "it is hidden";
    } else if (button->getDisplayedOpacity() <= 0.0f) {
        reason = "it is fully transparent";
    } else if (!button->acceptsTouchAt(centreOf(button))) {
        reason = "it takes no touch";
    }
    // A button that takes its own touch has no cover to name, so just its own state, if that gave
    // a reason, is reported.
    if (taker == button) return reason.empty() ? "nothing covers it" : reason;
    const std::string below = taker ? describe(taker) : "nothing";
    if (!reason.empty()) return reason + "; a tap there reaches " + below;
    return "covered by " + below;
}

} // namespace SceneQuery
