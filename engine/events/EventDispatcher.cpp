/*
 * Keeps the registered listeners and, for a touch or key, asks those whose nodes are running from
 * the top of the drawing order down. A began touch is offered until a swallowing listener claims
 * it or a handler stops it, and its claimers are remembered per finger; later phases go to those
 * claimers alone. Handlers may add, remove or destroy listeners and nodes, so delivery walks a
 * snapshot, holds references to its members and checks each listener again just before calling it.
 */
#include "engine/events/EventDispatcher.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Numbers every node in drawing order: later (higher) means drawn on top.
// Numbers the nodes of the tree in drawing order and records the numbers of the nodes that
// have listeners (`nodes`, sorted by address; `numbers` at the same index). Only those are
// recorded: a touch is dispatched every frame of a drag, over a tree of hundreds of nodes.
void numberInDrawingOrder(Node* node, const std::vector<const Node*>& nodes, std::vector<int>& numbers, int& next)
{
    // Children with a negative z order are drawn before their parent, so they get lower numbers;
    // the split works only because the list is already in drawing order. A node with one child at
    // -1 and one at 0 numbers them 0 and 2 and itself 1.
    const std::vector<Node*>& children = node->getChildrenInDrawingOrder();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], nodes, numbers, next);
    }
    auto found = std::lower_bound(nodes.begin(), nodes.end(), node);
    if (found != nodes.end() && *found == node) numbers[static_cast<std::size_t>(found - nodes.begin())] = next;
    ++next;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], nodes, numbers, next);
}

// Whether an ancestor of the listener's node blocks the input of the nodes below it.
bool isBlockedByAncestor(const EventListener* listener)
{
    const Node* node = listener->getNode();
    // The walk starts at the parent: a node that blocks input below it still receives its own.
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (n->isInputBlockedBelow()) return true;
    }
    return false;
}

// Keeps a listener and its node alive while a handler runs.
struct DeliveryGuard {
    RefPtr<EventListener> listener;
    RefPtr<Node> node;
};

} // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener that is already registered keeps its node, so it must be removed before it can be
    // attached to another.
    if (!listener || !node || listener->m_registered) return;
    listener->retain();
    listener->m_node = node;
    listener->m_registered = true;
    m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    listener->m_registered = false;
    listener->m_node = nullptr;
    // Released last, because this may destroy the listener whose fields were just reset.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    // Collected first, since removeEventListener erases from m_listeners and would invalidate the
    // iterator of a loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* listener : m_listeners) {
        if (listener->m_node == node) doomed.push_back(listener);
    }
    for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> all = m_listeners;
    for (EventListener* listener : all) removeEventListener(listener);
    // Touches under way are dropped here without a call to their cancelled handlers.
    m_touches.clear();
}

bool EventDispatcher::isActive(const EventListener* listener) const
{
    return listener->m_registered && listener->m_enabled && listener->m_node && listener->m_node->isRunning();
}

std::vector<EventListener*> EventDispatcher::listenersInPriorityOrder(EventListener::Type type) const
{
    std::vector<const Node*> nodes;
    for (EventListener* listener : m_listeners) {
        if (listener->getType() == type && isActive(listener)) nodes.push_back(listener->m_node);
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    // A node that stays at -1 was not reached from a root, and its listeners are left out below.
    std::vector<int> numbers(nodes.size(), -1);
    int next = 0;
    // The counter runs on from root to root, so every node of a later root outranks every node of
    // an earlier one.
    for (Node* root : m_roots) {
        if (root) numberInDrawingOrder(root, nodes, numbers, next);
    }
    std::vector<std::pair<int, EventListener*>> ranked;
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        EventListener* listener = m_listeners[i];
        if (listener->getType() != type || !isActive(listener)) continue;
        auto found = std::lower_bound(nodes.begin(), nodes.end(), listener->m_node);
        const int number = numbers[static_cast<std::size_t>(found - nodes.begin())];
        if (number < 0) continue;
        ranked.emplace_back(number, listener);
    }
    // Top-most node first; listeners of one node in the order they were added.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<EventListener*> result;
    for (auto& entry : ranked) result.push_back(entry.second);
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& location)
{
    // Moves and ends are dropped too while disabled, so a touch can stay recorded after its finger
    // is gone; the next began of that finger then cancels it.
    if (!m_enabled) return;
    if (phase != TouchPhase::Began) {
        deliverToClaimers(phase, touchId, location);
        return;
    }
    // The platform lost this finger's end: its old touch is over before the new one begins.
    if (isTouchUnderWay(touchId)) deliverToClaimers(TouchPhase::Cancelled, touchId, m_touches[touchId].touch->getLocation());

    std::vector<EventListener*> ordered = listenersInPriorityOrder(EventListener::Type::TouchOneByOne);
    // References are taken on the whole snapshot before the first handler runs, since a handler
    // may remove a listener or node that is still to come in `ordered`.
    std::vector<DeliveryGuard> guards;
    for (EventListener* listener : ordered) guards.push_back({listener, listener->getNode()});
    TouchState state;
    state.touch.reset(new Touch(touchId, location));
    state.touch->release();  // the RefPtr holds the only reference
    for (EventListener* listener : ordered) {
        if (!isActive(listener) || isBlockedByAncestor(listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        Event event;
        bool claimed = touchListener->onTouchBegan && touchListener->onTouchBegan(state.touch.get(), &event);
        if (claimed) {
            state.claimedBy.emplace_back(listener);
            if (touchListener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    m_touches[touchId] = std::move(state);
}

void EventDispatcher::deliverToClaimers(TouchPhase phase, int touchId, const Vec2& location)
{
    auto found = m_touches.find(touchId);
    if (found == m_touches.end()) return;
    // The copy keeps the touch and its claimers alive after the erase below, and while a handler
    // changes m_touches.
    TouchState state = found->second;
    if (phase != TouchPhase::Moved) m_touches.erase(found);
    state.touch->setLocation(location);
    // The order comes from the tree as it is now, not from the order of claiming; a claimer whose
    // node has left the running scene is absent and hears nothing.
    std::vector<EventListener*> ordered = listenersInPriorityOrder(EventListener::Type::TouchOneByOne);
    std::vector<DeliveryGuard> guards;
    for (EventListener* listener : ordered) guards.push_back({listener, listener->getNode()});
    for (EventListener* listener : ordered) {
        bool claimed = std::any_of(state.claimedBy.begin(), state.claimedBy.end(),
                                   [listener](const RefPtr<EventListener>& c) { return c.get() == listener; });
        if (!claimed || !isActive(listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        Event event;
        // A listener blocked since it claimed the touch sees no moves, and its end as a cancel.
        const bool blocked = isBlockedByAncestor(listener);
        if (blocked && phase == TouchPhase::Moved) continue;
        // A blocked claimer reaches this point only for an end, so Ended turns into its cancelled
        // handler.
        const auto& handler = phase == TouchPhase::Moved                ? touchListener->onTouchMoved
                              : phase == TouchPhase::Ended && !blocked ? touchListener->onTouchEnded
                                                                        : touchListener->onTouchCancelled;
        if (handler) handler(state.touch.get(), &event);
        if (touchListener->isSwallowTouches() || event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches()
{
    // The ids are copied because each delivery erases its entry from the map. The deliveries
    // bypass dispatchTouch and with it the m_enabled check.
    std::vector<int> fingers;
    for (const auto& entry : m_touches) fingers.push_back(entry.first);
    for (int finger : fingers) {
        auto found = m_touches.find(finger);
        // A handler may have ended another finger's touch meanwhile.
        if (found == m_touches.end()) continue;
        deliverToClaimers(TouchPhase::Cancelled, finger, found->second.touch->getLocation());
    }
}

EventListener* EventDispatcher::touchTakerAt(const Vec2& point) const
{
    if (!m_enabled) return nullptr;
    for (EventListener* listener : listenersInPriorityOrder(EventListener::Type::TouchOneByOne)) {
        if (isBlockedByAncestor(listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!touchListener->onTouchBegan) continue;
        const bool claims = !touchListener->claimsTouchAt || touchListener->claimsTouchAt(point);
        // A listener that claims without swallowing is passed over, since the touch would go on to
        // those below it.
        if (claims && touchListener->isSwallowTouches()) return listener;
    }
    return nullptr;
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    if (!m_enabled) return;
    // Nothing is remembered between a press and its release: a release goes to the listeners
    // active at that moment, whether or not they saw the press.
    std::vector<EventListener*> ordered = listenersInPriorityOrder(EventListener::Type::Keyboard);
    std::vector<DeliveryGuard> guards;
    for (EventListener* listener : ordered) guards.push_back({listener, listener->getNode()});
    for (EventListener* listener : ordered) {
        if (!isActive(listener) || isBlockedByAncestor(listener)) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
        Event event;
        const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

} // namespace eng
