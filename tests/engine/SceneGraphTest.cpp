/*
 * Checks how nodes are ordered for drawing, how points pass between a node and the world, and how
 * nodes enter, leave and are freed as scenes change. The scene tests share one path: build a tree,
 * hand its root to the Director, then read back what happened, after some frames where a fade is
 * involved. The fade counts depend on 60 frames a second, with the first frame only putting the
 * transition in place. A test that looks at a scene after its replacement must hold a RefPtr to
 * it.
 */
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "support/EngineFixture.hpp"

#include <string>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

class SceneGraphTest : public testing_support::EngineFixture {};

std::vector<int> drawOrderTags(Node* parent)
{
    std::vector<int> tags;
    for (Node* child : parent->getChildrenInDrawingOrder()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(SceneGraphTest, DrawingOrderIsZOrderThenOrderOfArrival)
{
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 0, 3);
    parent->addChild(Node::create(), 101, 4);
    parent->addChild(Node::create(), 0, 5);
    EXPECT_EQ(drawOrderTags(parent), (std::vector<int>{2, 1, 3, 5, 4}));
    // It is already 0; setting it again still counts as a new arrival, so tag 1 moves behind 3 and
    // 5.
    parent->getChildByTag(1)->setLocalZOrder(0);  // a reorder puts it after its equals
    EXPECT_EQ(drawOrderTags(parent), (std::vector<int>{2, 3, 5, 1, 4}));
}

TEST_F(SceneGraphTest, TransformsConvertBetweenNodeAndWorld)
{
    Node* parent = Node::create();
    parent->setContentSize(Size(640, 780));
    // The middle anchor puts the parent's origin at (320 - 320, 430 - 390) = (0, 40). The child's
    // (50, 50) is halved to (25, 25), moved to (125, 225) by its position and to (125, 265) by the
    // parent.
    parent->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->setPosition(320, 430);
    Node* child = Node::create();
    child->setScale(0.5f);
    child->setPosition(100, 200);
    parent->addChild(child);
    EXPECT_EQ(parent->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 40));
    EXPECT_EQ(child->convertToWorldSpace(Vec2(50, 50)), Vec2(125, 265));
    Vec2 back = child->convertToNodeSpace(Vec2(125, 265));
    EXPECT_FLOAT_EQ(back.x, 50);
    EXPECT_FLOAT_EQ(back.y, 50);
}

TEST_F(SceneGraphTest, EnterAndExitReachTheWholeSubtree)
{
    // Logs after the base call, which passes the event to the children first, so children are
    // logged before their parent. The log pointer must be set before the probe enters a running
    // scene.
    struct Probe : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void onEnter() override
        {
            Node::onEnter();
            log->push_back(name + "+");
        }
        void onExit() override
        {
            Node::onExit();
            log->push_back(name + "-");
        }
    };
    std::vector<std::string> log;
    auto make = [&](const std::string& name) {
        auto* probe = new Probe();
        probe->autorelease();
        probe->log = &log;
        probe->name = name;
        return probe;
    };
    Scene* scene = Scene::create();
    Probe* a = make("a");
    a->addChild(make("b"));
    scene->addChild(a);
    Director::getInstance().runWithScene(scene);
    // The parent is already running, so c enters at once.
    a->addChild(make("c"));
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"b+", "a+", "c+", "b-", "c-", "a-"}));
}

TEST_F(SceneGraphTest, ReplacingASceneLeavesNoNodeOfTheOldOne)
{
    std::size_t before = Node::liveNodeCount();
    Scene* first = Scene::create();
    for (int i = 0; i < 50; ++i) {
        Node* child = Node::create();
        // The endless action and the per-frame callback could each hold on to the child; both must
        // let go when the scene is replaced.
        child->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(1, 1))));
        child->schedule([](float) {}, 0.0f, "frame");
        first->addChild(child);
    }
    Director::getInstance().runWithScene(first);
    tickFrames(2);
    Director::getInstance().replaceScene(TransitionFade::create(0.5f, Scene::create()));
    tickFrames(1);
    EXPECT_TRUE(Director::getInstance().isTransitioning());
    tickFrames(31);
    EXPECT_FALSE(Director::getInstance().isTransitioning());
    // Only the new scene is left.
    EXPECT_EQ(Node::liveNodeCount(), before + 1);
}

TEST_F(SceneGraphTest, TheFadeEntersTheNewSceneAtOnceAndTheOldOneLeavesAtTheEnd)
{
    Scene* oldScene = Scene::create();
    Director::getInstance().runWithScene(oldScene);
    // Without this reference the old scene could be freed when the fade ends, and isRunning below
    // would read a dead object.
    RefPtr<Scene> keepOld(oldScene);
    Scene* newScene = Scene::create();
    RefPtr<Scene> keepNew(newScene);
    Director::getInstance().replaceScene(TransitionFade::create(0.5f, newScene));
    tickFrames(1);
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_FALSE(Director::getInstance().getEventDispatcher().isEnabled());
    // 30 frames so far, of which 29 moved the fade: 29/60 s is still short of 0.5.
    tickFrames(29);
    EXPECT_TRUE(oldScene->isRunning());
    tickFrames(1);  // 0.5 s after the transition began
    EXPECT_EQ(Director::getInstance().getRunningScene(), newScene);
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_TRUE(Director::getInstance().getEventDispatcher().isEnabled());
}

struct PolicyCase {
    float frameW, frameH;
    float visibleW, visibleH;
};

TEST_F(SceneGraphTest, DesignResolutionFollowsTheFrameShape)
{
    // The launch rule: fixed height up to a ratio of 1.5 (included), fixed width above.
    const std::vector<PolicyCase> cases = {
        {640, 960, 640, 960},       // 2:3, fixed height
        {1280, 1920, 640, 960},     // 2:3 at twice the pixels
        {1080, 1920, 640, 1137.78f},// 9:16, fixed width
        {768, 1024, 720, 960},      // 3:4, fixed height, wider than the design
        {480, 800, 640, 1066.67f},  // the desktop default
    };
    for (const PolicyCase& c : cases) {
        auto* view = OffscreenView::create("test", Size(c.frameW, c.frameH));
        ASSERT_NE(view, nullptr);
        Director::getInstance().setView(view);
        float ratio = c.frameH / c.frameW;
        // 1080x1920 has a ratio of 1.78, so the width is fixed: 1080 / 640 = 1.6875 pixels a unit,
        // and 1920 / 1.6875 = 1137.78 units high. 768x1024 fixes the height instead: 768 * 960 /
        // 1024 = 720 units wide.
        Director::getInstance().setDesignResolutionSize(
            640, 960, ratio <= 1.5f ? ResolutionPolicy::FIXED_HEIGHT : ResolutionPolicy::FIXED_WIDTH);
        Size visible = Director::getInstance().getVisibleSize();
        EXPECT_NEAR(visible.width, c.visibleW, 0.01f) << c.frameW << "x" << c.frameH;
        EXPECT_NEAR(visible.height, c.visibleH, 0.01f) << c.frameW << "x" << c.frameH;
    }
}

} // namespace
