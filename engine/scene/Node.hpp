#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;

// A node of the scene tree. The tree owns its nodes: a parent holds one reference on each
// child, so a node created with `create` (autoreleased) lives as long as it has a parent.
// Children draw in order of their local z-order, then in the order they were added; children
// with a negative z-order draw before their parent, the others after it.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Nodes are made by `create` factories and destroyed by their last release; the
    // constructor and destructor are public only so that factory templates can reach them.
    Node();
    ~Node() override;

    static Node* create();
    virtual bool init();

    // --- tree -------------------------------------------------------------------------------
    // Adds a child (retained). A child added to a running node enters the scene at once.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    // The first direct child with that name, or null.
    Node* getChildByName(const std::string& name) const;
    // The first node with that name in the subtree (depth first, this node excluded).
    Node* findDescendantByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Removes this node from its parent; with cleanup its actions and callbacks stop for good.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Changing the z-order puts the node after its equals in drawing order.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // --- geometry (design points, y up) ---------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // The anchor as a fraction of the content size; the position places the anchor.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    void setScale(float scale) { m_scaleX = m_scaleY = scale; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; }
    void setScaleX(float sx) { m_scaleX = sx; }
    void setScaleY(float sy) { m_scaleY = sy; }
    // The horizontal scale (scale x and y are asked for separately when they differ).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    // The rectangle the node covers in its parent's space.
    Rect getBoundingBox() const;

    // --- look --------------------------------------------------------------------------------
    // 0 transparent .. 255 opaque. Only this node: subclasses that want their children to fade
    // with them override it.
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    // 0..1: this node's opacity times that of every ancestor that passes its opacity on. It is
    // what the finger goes by (a panel faded out takes no tap, whatever its children's own
    // opacities); drawing uses each node's own opacity only.
    float getDisplayedOpacity() const;
    // Whether this node's opacity is that of everything on it (the default), or only that of a
    // fill of its own, as a colour layer's: a dimming mask at opacity 0 says nothing of the
    // panel drawn on it.
    virtual bool passesOpacityToChildren() const { return true; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Visible itself and every ancestor.
    bool isVisibleWithAncestors() const;

    // An object the node keeps alive for its owner (retained; replaced objects are released).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }

    // --- transforms ------------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- life in the scene -------------------------------------------------------------------
    // Called when the node (or an ancestor) joins the running scene; overrides call the base first.
    virtual void onEnter();
    // Called when it leaves the running scene; overrides call the base first.
    virtual void onExit();
    // Stops every action and scheduled callback of the node and its subtree for good.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- actions -------------------------------------------------------------------------------
    // Starts an action on this node (the action manager keeps it); it advances from the next
    // frame on, while the node is in the running scene.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    std::size_t getNumberOfRunningActions() const;
    // The first running action of this node with that tag, or null.
    Action* getActionByTag(int tag) const;

    // --- pausing -------------------------------------------------------------------------------
    // Holds this node's actions and scheduled callbacks (not its children's) where they are:
    // they keep their progress and go on from there after resume(). Actions and callbacks
    // started while the node is paused wait too. Its event listeners are not affected.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // --- scheduled callbacks ---------------------------------------------------------------------
    // Calls `callback(dt)` every `interval` seconds (every frame for 0) while the node runs.
    // A callback scheduled again under the same key replaces the old one.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls the virtual update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- input -------------------------------------------------------------------------------------
    // While set, the event listeners of every node below this one (not this node's own) receive
    // nothing: no touch begins for them, a touch one of them claimed earlier ends for it as
    // cancelled, and no key reaches them. A closing dialog sets it so its buttons take no taps.
    void setInputBlockedBelow(bool blocked) { m_inputBlockedBelow = blocked; }
    // Blocks the input below this node as setInputBlockedBelow does, for `seconds` of game time
    // from now (the director's clock: a stopped frame loop holds it): a screen still arriving, a
    // row that has just sold something. A new hold replaces one still running; the flag of
    // setInputBlockedBelow is separate, and clearing it does not end a hold.
    void holdInputBelow(float seconds);
    bool isInputHeldBelow() const;
    // Set, or held.
    bool isInputBlockedBelow() const { return m_inputBlockedBelow || isInputHeldBelow(); }

    // --- drawing ---------------------------------------------------------------------------------
    // Draws the node and its subtree in drawing order.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws the node itself; `toWorld` is its node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld) {}
    // The children in drawing order (stable: z-order, then order of arrival).
    const std::vector<Node*>& getChildrenInDrawingOrder() const;

    // Number of Node objects alive in the process (tests count them).
    static std::size_t liveNodeCount();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    std::vector<Node*> m_children;
    // The children sorted for drawing; rebuilt when a child is added, removed or reordered.
    mutable std::vector<Node*> m_drawOrder;
    mutable bool m_drawOrderDirty = false;
    Node* m_parent = nullptr;
    int m_localZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_visible = true;
    bool m_running = false;
    bool m_paused = false;
    bool m_inputBlockedBelow = false;
    // The director's time at which holdInputBelow's hold ends.
    double m_inputHeldUntil = 0.0;
    Ref* m_userObject = nullptr;
};

} // namespace eng
