// The list view: where its items go, how it follows the finger (scroll, click, fling, ends),
// what it clips, and how a layout file declares one.
#include "engine/actions/IntervalActions.hpp"
#include "engine/base/Log.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/ListView.hpp"
#include "support/EngineFixture.hpp"

#include <json/json.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;
using testing_support::tickFrames;
using Phase = EventDispatcher::TouchPhase;

namespace {

// A row of the list: a touch-enabled layout with a 70 x 70 button in its middle that counts clicks.
struct Row {
    Layout* layout;
    Button* button;
    // Counted here and not in the button, so a test can tell which row was pressed.
    int clicks = 0;
};

class ListViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the scene below is run on the director it prepares.
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // Under the list: a layer that claims whatever gets past it.
        auto* below = LayerColor::create(Color4B(0, 0, 0, 0));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch. The count therefore shows how many touches the list let
        // through, and tests expect 0 wherever the list should have kept them.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBelow;
            return true;
        };
        // The listener's priority follows its node's place in the scene. This layer is added
        // before any list, so it lies beneath them and is asked after them.
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);
        scene->addChild(below);
    }

    // A vertical list of `count` rows 400 x 100 in a 400 x 300 view at (100, 100).
    ListView* makeList(int count, ScrollView::Direction direction = ScrollView::Direction::VERTICAL)
    {
        // Each call starts a new list and forgets the previous rows, so a test that calls this in
        // a loop takes the old list out of the scene first.
        list = ListView::create();
        list->setDirection(direction);
        // A horizontal list swaps the measures: a 300 x 400 view with rows 100 wide and 400 high.
        // Either way three rows fill the view exactly.
        list->setContentSize(direction == ScrollView::Direction::VERTICAL ? Size(400, 300) : Size(300, 400));
        list->setPosition(100, 100);
        scene->addChild(list);
        rows.clear();
        rows.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Row row{Layout::create(), Button::create("ui/btn_close.png")};
            row.layout->setContentSize(direction == ScrollView::Direction::VERTICAL ? Size(400, 100) : Size(100, 400));
            row.layout->setTouchEnabled(true);
            row.button->setPosition(row.layout->getContentSize().width / 2, row.layout->getContentSize().height / 2);
            row.layout->addChild(row.button);
            list->pushBackCustomItem(row.layout);
            rows.push_back(row);
        }
        // The callbacks look the row up by index, because push_back stored a copy: a reference to
        // the loop's local row would dangle and its count would never be seen.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].button->addClickEventListener([this, i](Ref*) { ++rows[i].clicks; });
        }
        // One frame lets the list place its items before a test reads their positions.
        tickFrames(1);
        return list;
    }

    // The button's centre in world space.
    Vec2 centreOf(Node* node) const
    {
        return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    // All phases use touch id 0, so the tests play a single finger and each Began needs an Ended
    // before the next gesture.
    void touch(Phase phase, const Vec2& at) { Director::getInstance().getEventDispatcher().dispatchTouch(phase, 0, at); }

    // Down at `from`, then one move a frame by `step` for `moves` frames; not released.
    Vec2 dragBy(const Vec2& from, const Vec2& step, int moves)
    {
        // Frames pass between the events so that the movement has a speed, which the fling tests
        // depend on. The last position is returned for the caller to release at.
        touch(Phase::Began, from);
        tickFrames(1);
        Vec2 at = from;
        for (int i = 0; i < moves; ++i) {
            at = at + step;
            touch(Phase::Moved, at);
            tickFrames(1);
        }
        return at;
    }

    // A row whose button the list shows (its centre inside the view).
    std::size_t shownRow() const
    {
        // Returns the first row that qualifies, and 0 if none does.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (Layout::isPointUnclipped(rows[i].button, centreOf(rows[i].button))) return i;
        }
        return 0;
    }

    int totalClicks() const
    {
        int total = 0;
        for (const Row& row : rows) total += row.clicks;
        return total;
    }

    Scene* scene = nullptr;
    ListView* list = nullptr;
    // The pointers don't own the nodes. The vector must not be resized after makeList, since the
    // click callbacks index into it.
    std::vector<Row> rows;
    int touchesBelow = 0;
};

// The bottom-left corner of an item in the list view's space.
Vec2 cornerInView(ListView* list, Widget* item)
{
    // Local zero is the bottom-left corner whatever the anchor, and going through world space
    // takes in the scroll offset, so a scrolled item gives its shifted position.
    Vec2 world = item->convertToWorldSpace(Vec2::ZERO);
    return list->convertToNodeSpace(world);
}

TEST_F(ListViewTest, ItemsFollowOneAnotherFromTheStartWithTheMarginAndTheGravity)
{
    using D = ScrollView::Direction;
    using G = ListView::Gravity;
    struct Case {
        const char* name;
        D direction;
        G gravity;
        float margin;
        std::vector<Size> items;
        std::vector<Vec2> corners;  // in the view's space, offset 0
        float maxOffset;
    };
    // The view is 300 x 200.
    const std::vector<Case> cases = {
        {"vertical, centred, margin 2", D::VERTICAL, G::CENTER, 2, {{100, 50}, {200, 80}},
         {{100, 150}, {50, 68}}, 0},
        {"vertical, at the left, overflowing", D::VERTICAL, G::START, 10, {{100, 90}, {100, 90}, {100, 90}},
         {{0, 110}, {0, 10}, {0, -90}}, 90},
        {"vertical, at the right", D::VERTICAL, G::END, 0, {{100, 50}}, {{200, 150}}, 0},
        {"horizontal, centred", D::HORIZONTAL, G::CENTER, 5, {{140, 100}, {140, 200}, {140, 50}},
         {{0, 50}, {145, 0}, {290, 75}}, 130},
        {"horizontal, at the top", D::HORIZONTAL, G::START, 0, {{100, 50}}, {{0, 150}}, 0},
        {"horizontal, at the bottom", D::HORIZONTAL, G::END, 0, {{100, 50}}, {{0, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListView* view = ListView::create();
        view->setDirection(c.direction);
        view->setContentSize(Size(300, 200));
        view->setGravity(c.gravity);
        view->setItemsMargin(c.margin);
        scene->addChild(view);
        for (const Size& size : c.items) {
            // Widgets are anchored in their middle: the anchor must not shift the slot.
            Widget* item = Widget::create();
            item->setContentSize(size);
            view->pushBackCustomItem(item);
        }
        // No frame is run here, so the layout has to be asked for before positions are read.
        view->forceDoLayout();
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            Vec2 corner = cornerInView(view, view->getItem(i));
            EXPECT_NEAR(corner.x, c.corners[i].x, 1e-3) << "item " << i;
            EXPECT_NEAR(corner.y, c.corners[i].y, 1e-3) << "item " << i;
        }
        // The furthest offset is the content's length less the view's, never below 0. Three items
        // of 90 with two margins of 10 make 290, so 290 - 200 = 90; across, 3 * 140 + 2 * 5 - 300
        // = 130.
        EXPECT_FLOAT_EQ(view->getMaxScrollOffset(), c.maxOffset);
        view->removeFromParent();
    }
}

TEST_F(ListViewTest, AnItemThatChangesSizeIsLaidOutAgainButAMovedItemStaysWhereItWasMoved)
{
    makeList(3);
    // Rows that size themselves when they enter the scene (as the shop's rows do).
    rows[0].layout->setContentSize(Size(400, 150));
    tickFrames(1);
    // Row 0 now takes 150 points, so row 1 starts lower and its bottom edge is at 50. The content
    // is 350 long, 50 more than the view.
    EXPECT_FLOAT_EQ(cornerInView(list, rows[1].layout).y, 300 - 150 - 100);
    EXPECT_FLOAT_EQ(list->getMaxScrollOffset(), 50);

    // An entrance animation moves a row from where the list put it; the list leaves it there.
    const Vec2 laidOut = rows[2].layout->getPosition();
    // The row starts 445 points to the left and moves back to its slot over half a second. If the
    // list placed its items anew on each frame, the row would jump straight to the slot.
    rows[2].layout->setPosition(laidOut.x - 445, laidOut.y);
    rows[2].layout->runAction(MoveTo::create(0.5f, laidOut));
    // After 15 frames, a quarter of a second, the row must be strictly between both ends. The 16
    // that follow take it past the half second, with one frame to spare.
    tickFrames(15);
    EXPECT_LT(rows[2].layout->getPositionX(), laidOut.x);
    EXPECT_GT(rows[2].layout->getPositionX(), laidOut.x - 445);
    tickFrames(16);
    EXPECT_EQ(rows[2].layout->getPosition(), laidOut);
}

TEST_F(ListViewTest, AShortMovePressesTheButtonAndADragScrollsWithoutPressingIt)
{
    struct Case {
        const char* name;
        int rowCount;
        Vec2 step;
        int moves;
        int clicks;
        bool scrolled;
    };
    // The finger's travel is step times moves: 8, 15, 12 and 12 points. The last two travel
    // equally far but differ in outcome: sideways movement cancels the press, while a list with
    // nothing to scroll (200 points of rows in 300) leaves the button its click.
    const std::vector<Case> cases = {
        {"a wobble of 8 points is a tap", 10, {0, 2}, 4, 1, false},
        {"15 points up scroll", 10, {0, 3}, 5, 0, true},
        {"a sideways slip of 12 points presses nothing", 10, {3, 0}, 4, 0, false},
        {"a list that fits does not scroll: the button is pressed", 2, {0, 3}, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeList(c.rowCount);
        Vec2 at = dragBy(centreOf(rows[0].button), c.step, c.moves);
        touch(Phase::Ended, at);
        tickFrames(1);
        EXPECT_EQ(totalClicks(), c.clicks);
        EXPECT_EQ(list->getScrollOffset() > 0, c.scrolled);
        // The counter is never reset between cases, so one touch that slips through fails this
        // case and those after it.
        EXPECT_EQ(touchesBelow, 0) << "the list keeps its touches";
        list->removeFromParent();
    }
}

TEST_F(ListViewTest, TheContentFollowsTheFingerAndStopsAtEitherEnd)
{
    makeList(10);  // 1000 points of rows in a 300-point view
    ASSERT_FLOAT_EQ(list->getMaxScrollOffset(), 700);
    // Starting on a row, not on its button: the row passes the touch up to the list.
    const Vec2 start = rows[0].layout->convertToWorldSpace(Vec2(20, 50));
    // These 60 points get the drag past the distance at which scrolling begins. The baseline is
    // read only afterwards, so that distance doesn't blur the one-to-one check that follows.
    Vec2 at = dragBy(start, Vec2(0, 20), 3);
    const float before = list->getScrollOffset();
    at = at + Vec2(0, 35);
    touch(Phase::Moved, at);
    tickFrames(1);
    EXPECT_FLOAT_EQ(list->getScrollOffset() - before, 35) << "once scrolling, the content moves with the finger";

    // Far beyond the end: the list stops there.
    for (int i = 0; i < 30; ++i) {
        at = at + Vec2(0, 40);
        touch(Phase::Moved, at);
    }
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 700);
    // And back beyond the start.
    for (int i = 0; i < 60; ++i) {
        at = at + Vec2(0, -40);
        touch(Phase::Moved, at);
    }
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
    touch(Phase::Ended, at);
    tickFrames(1);
    EXPECT_FALSE(list->isGliding()) << "let go at the start: nothing to glide into";
    EXPECT_EQ(totalClicks(), 0);
}

TEST_F(ListViewTest, AFlingGlidesOnSlowingDownUntilItStopsAndAFingerCatchesIt)
{
    makeList(20);
    // Six moves of 25 points, one a frame: the finger leaves at 25 points a frame, the speed
    // against which the first glide step is judged.
    Vec2 at = dragBy(centreOf(rows[0].button), Vec2(0, 25), 6);
    touch(Phase::Ended, at);
    const float released = list->getScrollOffset();
    std::vector<float> steps;
    float last = released;
    // Each entry is the distance covered in one frame, not the offset, so shrinking entries mean a
    // falling speed.
    for (int i = 0; i < 20; ++i) {
        tickFrames(1);
        steps.push_back(list->getScrollOffset() - last);
        last = list->getScrollOffset();
    }
    EXPECT_TRUE(list->isGliding());
    EXPECT_GT(steps.front(), 10) << "it glides on at about the finger's speed";
    // Every step must be strictly shorter than the one before. Twenty frames are few enough that
    // the glide hasn't stopped, which would give equal steps of 0.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << "and slows down";

    // A finger that lands on a button while the list glides stops it and presses nothing.
    Button* shown = rows[shownRow()].button;
    touch(Phase::Began, centreOf(shown));
    tickFrames(1);
    const float caught = list->getScrollOffset();
    EXPECT_FALSE(list->isGliding());
    touch(Phase::Ended, centreOf(shown));
    // These frames would show a glide that resumed after the finger lifted; the offset must stay
    // exactly where it was caught.
    tickFrames(10);
    EXPECT_EQ(list->getScrollOffset(), caught);
    EXPECT_EQ(totalClicks(), 0);

    // Left alone, a glide ends by itself, within the list.
    at = dragBy(centreOf(rows[shownRow()].button), Vec2(0, 30), 5);
    touch(Phase::Ended, at);
    // Ten seconds is ample for the glide to die out or reach the end, at 20 * 100 - 300 = 1700.
    tickFrames(600);
    EXPECT_FALSE(list->isGliding());
    EXPECT_LE(list->getScrollOffset(), list->getMaxScrollOffset());
}

TEST_F(ListViewTest, OneFingerScrollsTheListAndARowLeavingMidPressFreesIt)
{
    makeList(10);
    auto touchOf = [](int finger, Phase phase, const Vec2& at) {
        Director::getInstance().getEventDispatcher().dispatchTouch(phase, finger, at);
    };
    // Finger 0 scrolls; finger 1 lands on a row's button and moves the other way.
    Vec2 first = dragBy(rows[0].layout->convertToWorldSpace(Vec2(20, 50)), Vec2(0, 20), 3);
    const float scrolled = list->getScrollOffset();
    ASSERT_GT(scrolled, 0);
    Vec2 second = centreOf(rows[shownRow()].button);
    touchOf(1, Phase::Began, second);
    for (int i = 0; i < 5; ++i) {
        second = second + Vec2(0, -20);
        touchOf(1, Phase::Moved, second);
    }
    EXPECT_FLOAT_EQ(list->getScrollOffset(), scrolled) << "the second finger does not take the list over";
    first = first + Vec2(0, 30);
    touch(Phase::Moved, first);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), scrolled + 30) << "the first still scrolls it";
    touchOf(1, Phase::Ended, second);
    touch(Phase::Ended, first);
    tickFrames(120);

    // A row whose button is pressed leaves the list: the list is not left waiting for that
    // touch's end, and the next finger scrolls it.
    list->jumpToOffset(0);
    touch(Phase::Began, centreOf(rows[0].button));
    list->removeItem(0);
    tickFrames(1);
    const float before = list->getScrollOffset();
    Vec2 at = rows[1].layout->convertToWorldSpace(Vec2(20, 50));
    touchOf(1, Phase::Began, at);
    for (int i = 0; i < 4; ++i) {
        at = at + Vec2(0, 20);
        touchOf(1, Phase::Moved, at);
    }
    EXPECT_GT(list->getScrollOffset(), before);
    touchOf(1, Phase::Ended, at);
    touch(Phase::Ended, centreOf(rows[1].button));
    EXPECT_EQ(totalClicks(), 0);
}

TEST_F(ListViewTest, AFingerThatStopsBeforeLettingGoLeavesTheListWhereItIs)
{
    makeList(20);
    Vec2 at = dragBy(centreOf(rows[0].button), Vec2(0, 25), 6);
    // Without these frames the release would fling the list, as the same drag does in the test
    // above. Standing still has to wipe out the speed gathered while moving.
    tickFrames(20);  // held still for a third of a second
    const float held = list->getScrollOffset();
    touch(Phase::Ended, at);
    tickFrames(30);
    EXPECT_FALSE(list->isGliding());
    // Compared exactly: even a fraction of a point of glide would fail.
    EXPECT_EQ(list->getScrollOffset(), held);
}

TEST_F(ListViewTest, AHorizontalListScrollsOnWhenTheFingerMovesLeft)
{
    makeList(6, ScrollView::Direction::HORIZONTAL);
    ASSERT_FLOAT_EQ(list->getMaxScrollOffset(), 300);
    // Six rows of 100 in a 300-point view leave 300 to scroll. Leftward movement raises the
    // offset, just as upward movement does in a vertical list.
    Vec2 at = dragBy(centreOf(rows[1].button), Vec2(-20, 0), 4);
    touch(Phase::Ended, at);
    EXPECT_GT(list->getScrollOffset(), 0);
    // The first row's left edge has gone past the view's left edge, so the content really moved
    // and not just the number.
    EXPECT_LT(cornerInView(list, rows[0].layout).x, 0);
    EXPECT_EQ(totalClicks(), 0);
}

TEST_F(ListViewTest, ARowScrolledOutOfTheViewCanNeitherBeTouchedNorSeen)
{
    makeList(10);
    // Row 3 lies below the view's bottom edge at offset 0: a tap there reaches what is under the list.
    const Vec2 hidden = centreOf(rows[3].button);
    // The view's top is at y 400, so row 3's centre is at 400 - 350 = 50, below the bottom edge at
    // 100. The check guards the rest of the test against a change of layout.
    ASSERT_LT(hidden.y, 100);
    touch(Phase::Began, hidden);
    touch(Phase::Ended, hidden);
    EXPECT_EQ(rows[3].clicks, 0);
    // Only Began is counted, so one tap adds 1. The row's button still exists at this point, but
    // its clipped part must not claim the touch.
    EXPECT_EQ(touchesBelow, 1);
    EXPECT_FALSE(Layout::isPointUnclipped(rows[3].button, hidden));
    EXPECT_TRUE(Layout::isPointUnclipped(rows[0].button, centreOf(rows[0].button)));

    // Drawn into a 640 x 960 picture (one pixel per point): the rows are cut at the view's
    // edge, and rows wholly outside it cost nothing.
    Director::getInstance().setView(OffscreenView::create("list", Size(640, 960)));
    // Even rows are blue and odd ones red. Rows 0 and 2, which touch the view's edges, are both
    // blue, and z order -1 keeps each fill behind its button.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* fill = LayerColor::create(i % 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255), 400, 100);
        rows[i].layout->addChild(fill, -1);
    }
    View* view = Director::getInstance().getView();
    view->renderFrame();
    // The view spans y 100..400, i.e. pixel rows 560..859 from the top; x 120 is left of the buttons.
    EXPECT_EQ(view->readPixel(120, 859).b, 255) << "row 2 reaches the view's bottom edge";
    // One pixel further down is outside the clip; had row 3 been drawn there, its red would show
    // up in the sum.
    Color4B below = view->readPixel(120, 860);
    EXPECT_EQ(below.r + below.g + below.b, 0) << "and is cut there";
    EXPECT_EQ(view->readPixel(120, 560).b, 255) << "row 0 reaches the top edge";
    Color4B above = view->readPixel(120, 559);
    EXPECT_EQ(above.r + above.g + above.b, 0);
    // Rows 0 to 2, each its colour and its button: 6 quads.
    EXPECT_EQ(view->lastFrameQuads(), 6u);
}

TEST_F(ListViewTest, JumpingToAnItemPutsItAtTheTopAsFarAsTheEndsAllow)
{
    makeList(10);
    struct Case {
        std::size_t index;
        float offset;
    };
    // Item 4 starts at 4 * 100 = 400. Item 9 would start at 900 but is held to 1000 - 300 = 700,
    // and index 42, past the last item, ends up there too.
    for (const Case& c : {Case{4, 400}, Case{0, 0}, Case{9, 700}, Case{42, 700}}) {
        SCOPED_TRACE(c.index);
        list->jumpToItem(c.index);
        EXPECT_FLOAT_EQ(list->getScrollOffset(), c.offset);
    }
    // Emptied and refilled with fewer rows, the offset is held within the new content.
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    for (int i = 0; i < 4; ++i) {
        Layout* row = Layout::create();
        row->setContentSize(Size(400, 100));
        list->pushBackCustomItem(row);
    }
    list->forceDoLayout();
    // Four rows make 400 points, which leaves 400 - 300 = 100 to scroll. At that offset the last
    // row sits on the view's bottom edge.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 100);
    EXPECT_FLOAT_EQ(cornerInView(list, list->getItem(3)).y, 0);
}

TEST_F(ListViewTest, AnItemTakenOutBySomethingElseLeavesTheList)
{
    makeList(3);
    // The row is removed through the node and not through the list, which has to notice for itself
    // by the next frame.
    rows[1].layout->removeFromParent();
    tickFrames(1);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getIndex(rows[2].layout), 1);
    EXPECT_EQ(list->getIndex(rows[1].layout), -1);
    // The gap closes: row 2 moves up into the second slot, whose bottom edge is at 300 - 200 =
    // 100. A widget that isn't in the list has index -1.
    EXPECT_FLOAT_EQ(cornerInView(list, rows[2].layout).y, 100);
}

TEST_F(ListViewTest, NestedClipsCutToTheirCommonPartAndDropQuadsOutsideIt)
{
    Director::getInstance().setView(OffscreenView::create("clips", Size(640, 960)));
    Renderer& renderer = Director::getInstance().getView()->getRenderer();
    renderer.beginFrame(Color4B(0, 0, 0, 255));
    Rect clip;
    // The return value says whether any clip is active, so the rectangle is to be read only after
    // a true result.
    EXPECT_FALSE(renderer.getClip(clip));
    renderer.pushClip(Rect(100, 100, 300, 300));
    // The first clip spans 100 to 400 both ways, the second x 300 to 600 and y 0 to 200. What they
    // share is x 300 to 400 and y 100 to 200.
    renderer.pushClip(Rect(300, 0, 300, 200));
    ASSERT_TRUE(renderer.getClip(clip));
    EXPECT_EQ(clip.origin, Vec2(300, 100));
    EXPECT_EQ(clip.size, Size(100, 100));
    renderer.drawSolidRect(AffineTransform::IDENTITY, Rect(0, 0, 50, 50), Color4B(255, 255, 255, 255));
    EXPECT_EQ(renderer.getQuads(), 0u) << "wholly outside: dropped";
    // This one spans x 350 to 450, so it is only partly inside, and it still counts as one quad.
    renderer.drawSolidRect(AffineTransform::IDENTITY, Rect(350, 150, 100, 100), Color4B(255, 255, 255, 255));
    EXPECT_EQ(renderer.getQuads(), 1u);
    // The sizes must come out as 0 and not negative, and even a rectangle that covers the whole
    // picture adds no quad under such a clip.
    renderer.pushClip(Rect(0, 0, 50, 50));
    ASSERT_TRUE(renderer.getClip(clip));
    EXPECT_EQ(clip.size, Size(0, 0)) << "disjoint clips leave nothing";
    renderer.drawSolidRect(AffineTransform::IDENTITY, Rect(0, 0, 640, 960), Color4B(255, 255, 255, 255));
    EXPECT_EQ(renderer.getQuads(), 1u);
    // Each pop restores the clip in force before its push: two pops bring back the first rectangle
    // at full size, and the third leaves no clip at all.
    renderer.popClip();
    renderer.popClip();
    ASSERT_TRUE(renderer.getClip(clip));
    EXPECT_EQ(clip.size, Size(300, 300));
    renderer.popClip();
    EXPECT_FALSE(renderer.getClip(clip));
    renderer.endFrame();
}

TEST_F(ListViewTest, ALayoutFileDeclaresAListWithItsItems)
{
    std::vector<std::string> log;
    // The lambda writes to the local log by reference, so the listener is taken off again before
    // the function returns.
    const int listener = Log::addListener([&](const std::string& line) { log.push_back(line); });
    Json::Value d;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::string text = R"({
        "type": "Node", "children": [
          {"type": "ListView", "name": "ListView_Item", "size": [300, 200], "position": [10, 20],
           "direction": "horizontal", "itemsMargin": 4, "gravity": "end", "scrollBar": false,
           "children": [
             {"type": "Layout", "name": "Row_A", "size": [140, 120], "clipping": true},
             {"type": "Sprite", "name": "Not_An_Item", "file": "ui/btn_close.png"},
             {"type": "Layout", "name": "Row_B", "size": [140, 150]}
           ]}
        ]})";
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &d, &errors)) << errors;
    Node* root = LayoutLoader::createFromJson(d, "test");
    ASSERT_NE(root, nullptr);
    // The cast gives null if the loader made another kind of node or found no child by that name,
    // and the assert then stops before it is used.
    auto* view = dynamic_cast<ListView*>(root->getChildByName("ListView_Item"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(view->getGravity(), ListView::Gravity::END);
    EXPECT_FLOAT_EQ(view->getItemsMargin(), 4);
    EXPECT_FALSE(view->isScrollBarEnabled());
    // The file doesn't ask for clipping or an anchor: a list clips by itself, and its anchor is
    // the bottom-left corner, so "position" places that corner.
    EXPECT_TRUE(view->isClippingEnabled());
    EXPECT_EQ(view->getAnchorPoint(), Vec2::ZERO);
    // The sprite between the rows isn't a widget and takes no slot, so Row_B is item 1.
    ASSERT_EQ(view->getItems().size(), 2u);
    EXPECT_EQ(view->getItem(0)->getName(), "Row_A");
    EXPECT_TRUE(dynamic_cast<Layout*>(view->getItem(0))->isClippingEnabled());
    EXPECT_EQ(view->getItem(1)->getName(), "Row_B");
    view->forceDoLayout();
    // Row_B starts after Row_A's 140 points and the margin of 4. Gravity "end" in a horizontal
    // list means the bottom, hence y 0.
    EXPECT_EQ(cornerInView(view, view->getItem(1)), Vec2(144, 0));
    EXPECT_EQ(log.size(), 1u) << "the sprite is refused as an item";
    Log::removeListener(listener);
}

} // namespace
