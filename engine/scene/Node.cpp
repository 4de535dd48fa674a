/*
 * Keeps a tree of reference-counted nodes and gives each its place, order of drawing and life in
 * the scene. Additions all end in insertChild and removals in detachChild, which keep the child's
 * reference, its parent pointer and its running state in step. Transforms are worked out on demand
 * from position, scale, rotation and anchor, so moving a node leaves nothing to refresh; only the
 * drawing order is cached, behind a dirty flag. Actions, timed callbacks and event listeners live
 * in the director's managers, filed under the node's address, so the destructor has to withdraw
 * them.
 */
#include "engine/scene/Node.hpp"

#include "engine/actions/Action.hpp"
#include "engine/actions/ActionManager.hpp"
#include "engine/actions/Scheduler.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

namespace {
std::atomic<std::size_t> g_liveNodes{0};
// One counter for the whole process, so no two arrivals are equal, whichever parent they belong
// to. It is a plain integer, unlike the count above, so nodes must be added and reordered on one
// thread.
std::uint64_t g_orderOfArrival = 0;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
} // namespace

Node::Node() { ++g_liveNodes; }

// The managers go by this node's address and would otherwise keep entries for an object that is
// gone.
Node::~Node()
{
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        // A child held by someone else outlives this node, so its parent pointer is cleared before
        // the reference is dropped.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject) m_userObject->release();
    --g_liveNodes;
}

std::size_t Node::liveNodeCount() { return g_liveNodes.load(); }

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // The tag is written before insertChild makes its own null check, so null has to be caught
    // here.
    if (!child) return;
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    child->m_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    // A node has one parent at a time: a child that already has one stays where it is, and must be
    // removed there before it can be added here.
    if (!child || child->m_parent) return;
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = ++g_orderOfArrival;
    m_children.push_back(child);
    m_drawOrderDirty = true;
    // Entering comes last, so the child's onEnter already finds its parent, z-order and place in
    // the list set.
    if (m_running) child->onEnter();
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

// A child's whole subtree is searched before its next sibling. With children A and X, where A
// holds another X, the one inside A is returned.
Node* Node::findDescendantByName(const std::string& name) const
{
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// `index` must be the child's own place in m_children, since the erase goes by it alone.
void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    // Keep the child alive until it has left the scene and been cleaned up.
    child->retain();
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    m_drawOrderDirty = true;
    // The child is already off the list here but still has its parent pointer, so onExit and
    // cleanup can reach the parent.
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    child->release();  // the parent's reference
    child->release();  // the one taken above
}

void Node::removeChild(Node* child, bool cleanup)
{
    // Only the pointer is compared, so null or a node that is not a direct child changes nothing.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Goes straight to detachChild, so an override of removeChild does not see these removals. Taking
// the last child each time shifts no others, and the list is read anew on each turn, so a child
// added by an onExit is removed too.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!m_children.empty()) detachChild(m_children.back(), m_children.size() - 1, cleanup);
}

void Node::setLocalZOrder(int z)
{
    m_localZOrder = z;
    // A fresh number is taken even when z is unchanged. With A and B at z 0 and arrivals 1 and 2,
    // setting A to 0 again gives it 3, and it now draws after B.
    m_orderOfArrival = ++g_orderOfArrival;
    if (m_parent) m_parent->m_drawOrderDirty = true;
}

const std::vector<Node*>& Node::getChildrenInDrawingOrder() const
{
    if (m_drawOrderDirty || m_drawOrder.size() != m_children.size()) {
        m_drawOrder = m_children;
        // std::sort does not keep equal elements in order; the distinct arrival numbers settle
        // every tie.
        std::sort(m_drawOrder.begin(), m_drawOrder.end(), [](const Node* a, const Node* b) {
            if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
            return a->m_orderOfArrival < b->m_orderOfArrival;
        });
        m_drawOrderDirty = false;
    }
    return m_drawOrder;
}

// --- geometry ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const
{
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) { m_contentSize = size; }

// Only the content size counts: children reaching beyond it do not widen the box.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// A node at 128 under a passing parent at 128 gives about 0.502 * 0.502 = 0.25. The node's own
// passesOpacityToChildren is not asked, only its ancestors', and the walk stops once the product
// is 0.
float Node::getDisplayedOpacity() const
{
    float opacity = static_cast<float>(m_opacity) / 255.0f;
    for (const Node* n = m_parent; n && opacity > 0.0f; n = n->m_parent) {
        if (n->passesOpacityToChildren()) opacity *= static_cast<float>(n->m_opacity) / 255.0f;
    }
    return opacity;
}

bool Node::isVisibleWithAncestors() const
{
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_visible) return false;
    }
    return true;
}

void Node::holdInputBelow(float seconds)
{
    // At time 10, a hold of 0.5 lasts while the clock is below 10.5. A shorter new hold cuts a
    // longer one short, and 0 ends it.
    m_inputHeldUntil = Director::getInstance().getTotalTime() + static_cast<double>(seconds);
}

bool Node::isInputHeldBelow() const { return Director::getInstance().getTotalTime() < m_inputHeldUntil; }

void Node::setUserObject(Ref* object)
{
    // Retaining first matters when the same object is set again: releasing first could destroy it.
    // Null just drops the old object.
    if (object) object->retain();
    if (m_userObject) m_userObject->release();
    m_userObject = object;
}

// --- transforms -------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const
{
    // parent <- translate(position) * rotate * scale * translate(-anchor)
    Vec2 anchor = getAnchorPointInPoints();
    // At 90 degrees the sine is -1, so the x axis (1, 0) turns to (0, -1), pointing down.
    float radians = -m_rotation * kDegreesToRadians;  // clockwise in a y-up space
    float cosR = std::cos(radians);
    float sinR = std::sin(radians);
    AffineTransform t;
    t.a = cosR * m_scaleX;
    t.b = sinR * m_scaleX;
    t.c = -sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    // The offset makes the anchor land on the position. At scale 2 without rotation, position x
    // 100 and anchor x 20 give tx = 100 - 40 = 60, and the anchor maps to 2 * 20 + 60 = 100.
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is applied outside what has been gathered so far, so the parent goes on the
    // left.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

// Every call walks to the root and inverts the result; for many points, take
// getWorldToNodeTransform once and apply it to each.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// --- life in the scene ----------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children enter, so that a child added to this node meanwhile is entered by
    // insertChild.
    m_running = true;
    // Children added by a child's onEnter enter through addChild; iterate over a copy.
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        // A child that a sibling's onEnter took out and added again is already running, and must
        // not enter twice.
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onExit()
{
    // Cleared first, so a child added while the others exit is not entered.
    m_running = false;
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
}

// Event listeners are left in place; the destructor withdraws them. The loop runs over the live
// list, so a child's override must not add or remove children of this node.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : m_children) child->cleanup();
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    Director::getInstance().getActionManager().addAction(action, this);
    return action;
}

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduled callbacks ------------------------------------------------------------------------

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, Scheduler::REPEAT_FOREVER,
                                                    0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    // The wait goes in as the delay, with no interval and 0 repeats. Keys are shared with
    // schedule, so unschedule and isScheduled work for both kinds.
    Director::getInstance().getScheduler().schedule(std::move(callback), this, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate()
{
    // The callback holds a bare `this`, which the destructor's unscheduling covers. The key is
    // taken: another callback scheduled on this node as "__update" would displace it.
    schedule([this](float dt) { update(dt); }, 0.0f, "__update");
}

void Node::unscheduleUpdate() { unschedule("__update"); }

// --- drawing ----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    // Hiding a node skips its whole subtree, whatever the children's own flags.
    if (!m_visible) return;
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    // Drawing never changes the tree, so the cached order stays valid throughout.
    const std::vector<Node*>& children = getChildrenInDrawingOrder();
    // Both loops share the index, relying on the sort to put negative z-orders first: children at
    // -1, 0 and 3 draw as -1, this node, 0, 3.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld);
}

} // namespace eng
