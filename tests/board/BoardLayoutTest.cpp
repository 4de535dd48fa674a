/*
 * Enters the board through the shared fixture and checks what stands on it: the pictures and
 * places of cells and tray slots, a cube's two pictures, the life of the layer's instance, the
 * back key and the first deal. Children are looked up by tag, so the tags are part of what is
 * checked: 500 + 10 * x + y for a cell, 200 to 202 for the tray slots. Cases that read `layer`
 * call enterBoard first; the cube case runs a bare scene of its own instead.
 */
#include "dialogs/GamePauseLayer.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "pieces/Cube.hpp"
#include "services/PlatformHelper.hpp"
#include "support/BoardFixture.hpp"

#include <string>

using namespace eng;
using testing_support::tickFrames;

namespace {

class BoardLayoutTest : public testing_support::BoardFixture {};

std::string pictureOf(const Sprite* sprite)
{
    // Cuts the path down to the part below the resource folder, the 5 being the length of "/res/".
    // The first match counts, so the folders above the content must not hold a "/res/" of their
    // own.
    const std::string& path = sprite->getTexture()->getPath();
    return path.substr(path.find("/res/") + 5);
}

TEST_F(BoardLayoutTest, CellsMakeACheckerboardWithTheirTags)
{
    enterBoard();
    Sprite* board = layer->getBoardNode();
    struct Case {
        int x, y;
        const char* picture;
    };
    // The picture follows the parity of x + y: 9 + 9 = 18 and 3 + 7 = 10 are even and give db_1, 9
    // + 0 = 9 is odd and gives db_2.
    for (const Case& c : {Case{0, 0, "block/db_1.png"}, Case{1, 0, "block/db_2.png"}, Case{1, 1, "block/db_1.png"},
                          Case{9, 9, "block/db_1.png"}, Case{3, 7, "block/db_1.png"}, Case{9, 0, "block/db_2.png"}}) {
        auto* cell = dynamic_cast<Sprite*>(board->getChildByTag(500 + 10 * c.x + c.y));
        ASSERT_NE(cell, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(pictureOf(cell), c.picture) << c.x << "," << c.y;
        EXPECT_EQ(cell->getPosition(), Vec2(70.0f + 50 * c.x, 220.0f + 50 * c.y));
    }
    EXPECT_EQ(board->getChildByTag(537), board->getChildByTag(500 + 30 + 7));
}

TEST_F(BoardLayoutTest, MarginAndTraySlotsFollowTheBoardPicture)
{
    enterBoard();
    EXPECT_EQ(layer->getMargin(), 70);
    // The slots are 175 points apart, in the board node's own coordinates.
    const float xs[3] = {145, 320, 495};
    for (int i = 0; i < 3; ++i) {
        Node* slot = layer->getBoardNode()->getChildByTag(200 + i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->getPosition(), Vec2(xs[i], 125));
    }
    // The board node is centred 50 points below the window centre.
    Size win = Director::getInstance().getWinSize();
    EXPECT_EQ(layer->getBoardNode()->getPosition(), Vec2(win.width / 2, win.height / 2 - 50));
    EXPECT_NE(layer->getChildByTag(121), nullptr);
}

TEST_F(BoardLayoutTest, CubePicturesFollowThemeAndKindAndKeepOneOverlay)
{
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Cube* cube = Cube::create(3, 4);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_FLOAT_EQ(cube->getScale(), 0.5f);
    // The overlay does not come with create: it is null here and there once the cube has been
    // added to the running scene.
    EXPECT_EQ(cube->getOverlay(), nullptr);
    scene->addChild(cube);
    EXPECT_EQ(pictureOf(cube), "block/candy_4_0.png");
    ASSERT_NE(cube->getOverlay(), nullptr);
    EXPECT_EQ(pictureOf(cube->getOverlay()), "block/candy_4.png");
    EXPECT_EQ(cube->getOverlay()->getAnchorPoint(), Vec2::ANCHOR_TOP_LEFT);
    EXPECT_EQ(cube->getOverlay()->getPosition(), Vec2(0, cube->getContentSize().height));

    cube->changeImage(1);
    EXPECT_EQ(pictureOf(cube), "block/fruit_4_0.png");
    EXPECT_EQ(pictureOf(cube->getOverlay()), "block/fruit_4.png");

    // Holds the cube while it has no parent. Entering the scene a second time must neither add a
    // second overlay nor fall back from the fruit pictures to the candy ones.
    RefPtr<Cube> keep(cube);
    cube->removeFromParentAndCleanup(false);
    scene->addChild(cube);
    EXPECT_EQ(cube->getChildrenCount(), 1u);
    EXPECT_EQ(pictureOf(cube->getOverlay()), "block/fruit_4.png");

    cube->setOpacity(50);
    EXPECT_EQ(cube->getOverlay()->getOpacity(), 50);
    EXPECT_EQ(Cube::create(9, 1), nullptr);
}

TEST_F(BoardLayoutTest, InstanceExistsOnlyWhileABoardDoes)
{
    EXPECT_EQ(GameLayer::getInstance(), nullptr);
    enterBoard();
    EXPECT_NE(GameLayer::getInstance(), nullptr);
    Director::getInstance().replaceScene(Scene::create());
    // The scenes are swapped while a frame runs, so the old board goes, and its instance with it,
    // only after this tick.
    tickFrames(1);
    EXPECT_EQ(GameLayer::getInstance(), nullptr);
}

TEST_F(BoardLayoutTest, TheBackKeyTwiceOpensOnePauseDialog)
{
    enterBoard();
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    events.dispatchKey(KeyCode::KEY_BACK, true);
    tickFrames(1);
    events.dispatchKey(KeyCode::KEY_BACK, true);
    tickFrames(1);
    int pauses = 0;
    // Counts by type and not by tag, so a second dialog would show up whatever its tag.
    for (Node* child : layer->getChildren()) pauses += dynamic_cast<GamePauseLayer*>(child) ? 1 : 0;
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(layer->getChildByTag(108)->getLocalZOrder(), 999);
}

TEST_F(BoardLayoutTest, EnteringWithoutASavedGameDealsWithTheDealSound)
{
    enterBoard();
    // One sound for the whole deal, not one for each of the three pieces.
    EXPECT_EQ(count("sounds/blockboin.mp3"), 1);
    for (CubeGroup* group : layer->getGroups()) EXPECT_NE(group, nullptr);
    EXPECT_EQ(PlatformHelper::getInstance()->getHostCalls().front(), "showBanner(false)");
}

} // namespace
