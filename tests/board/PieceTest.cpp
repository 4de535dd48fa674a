/*
 * Checks the pieces of the tray: how a configured shape becomes cubes with places and drawing
 * order, how long a piece takes to appear, which random numbers a deal draws and what happens to
 * the shades on the board. The first two cases put pieces on a bare scene, the other two enter the
 * whole board. Order matters in the setup: shapes have to be read before a piece is created from
 * them, and the random generator seeded before the board is entered.
 */
#include "data/GameConfig.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "pieces/CubeGroup.hpp"
#include "support/BoardFixture.hpp"

#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

class PieceTest : public testing_support::BoardFixture {
protected:
    // Shapes of our own: the configuration is read from a content root of the test's.
    void useShapes(const std::string& groupData)
    {
        // Kept in a member so that the directory object lives as long as the test.
        shapes = std::make_unique<test::TempDir>("shapes");
        shapes->write("config/GroupData.json", groupData);
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(shapes->path());
        // The old search paths go first, so that the configuration is found under the new root.
        // The test content is added back for the other resources, such as the cubes' pictures.
        files.resetSearchPaths();
        files.addSearchPath(std::string(GLINTWORK_TEST_CONTENT) + "/res");
        files.addSearchPath(std::string(GLINTWORK_TEST_CONTENT) + "/res/ui");
        // Has to come after the paths are set, as it reads through them.
        GameConfig::getInstance()->readCubeGroupData();
    }
    CubeGroup* enterPiece(int type, int kind)
    {
        // The scene is made once, so a test that asks for several pieces in a loop gets them all
        // on the same running scene.
        if (!scene) {
            scene = Scene::create();
            Director::getInstance().runWithScene(scene);
        }
        CubeGroup* group = CubeGroup::create(type, kind);
        scene->addChild(group);
        return group;
    }
    std::unique_ptr<test::TempDir> shapes;
    Scene* scene = nullptr;
};

struct CubeExpectation {
    VecInt delta;
    int z;
    Vec2 tray;
    Vec2 full;
};

TEST_F(PieceTest, GeometryOfASingleCubeAndOfAThreeByTwoShape)
{
    useShapes(R"({"GroupData": [
        {"type": 1, "x_cnt": 1, "y_cnt": 1, "data": [1]},
        {"type": 2, "x_cnt": 3, "y_cnt": 2, "data": [1, 1, 1, 0, 1, 0]}]})");
    struct Case {
        int type;
        std::vector<CubeExpectation> cubes;
        Vec2 deltaPos;
    };
    // A cube is 25 wide in the tray and 50 at full size, and the piece is centred across and up.
    // For the 3 by 2 shape the tray places start at x = -3 * 25 / 2 = -37.5 and y = -2 * 25 / 2 =
    // -25. The data begins with the bottom row, so the lone cube of the second row is (1, 1). The
    // z order counts down from 10 over the cubes alone, skipping empty cells: the fourth cube gets
    // 7.
    const std::vector<Case> cases = {
        {1, {{{0, 0}, 10, {-12.5f, -12.5f}, {-25, -25}}}, {0, 25}},
        {2,
         {{{0, 0}, 10, {-37.5f, -25}, {-75, -50}},
          {{1, 0}, 9, {-12.5f, -25}, {-25, -50}},
          {{2, 0}, 8, {12.5f, -25}, {25, -50}},
          {{1, 1}, 7, {-12.5f, 0}, {-25, 0}}},
         {0, 50}},
    };
    for (const Case& c : cases) {
        CubeGroup* group = enterPiece(c.type, 3);
        ASSERT_EQ(group->getCubes().size(), c.cubes.size()) << "type " << c.type;
        EXPECT_EQ(group->getShades().size(), c.cubes.size());
        EXPECT_EQ(group->getScore(), static_cast<int>(c.cubes.size()));
        EXPECT_EQ(group->getDeltaPos(), c.deltaPos);
        for (std::size_t i = 0; i < c.cubes.size(); ++i) {
            const Cube* cube = group->getCubes()[i].get();
            EXPECT_EQ(cube->getDelta(), c.cubes[i].delta) << "type " << c.type << " cube " << i;
            EXPECT_EQ(cube->getLocalZOrder(), c.cubes[i].z);
            EXPECT_EQ(cube->getPosition(), c.cubes[i].tray);
            EXPECT_EQ(cube->getStartPos(), c.cubes[i].tray);
            EXPECT_EQ(cube->getEndPos(), c.cubes[i].full);
            EXPECT_EQ(cube->getIndex(), 3);
        }
        for (const auto& shade : group->getShades()) {
            EXPECT_FALSE(shade->isVisible());
            EXPECT_FLOAT_EQ(shade->getScale(), 1.0f);
        }
    }
}

TEST_F(PieceTest, APieceIsReadyOnlyAfterATenthOfASecondPerCube)
{
    for (int type : {1, 8, 11}) {  // one, five and nine cubes
        CubeGroup* group = enterPiece(type, 2);
        group->show();
        // A tenth of a second is 6 frames, so nine cubes take 54: after 53 the piece must not be
        // ready yet and its last cube still be fading in.
        int frames = static_cast<int>(group->getCubes().size()) * 6;
        tickFrames(frames - 1);
        EXPECT_FALSE(group->isReady()) << "type " << type;
        EXPECT_EQ(group->getCubes().back()->getOpacity() < 255, true);
        tickFrames(1);
        EXPECT_TRUE(group->isReady()) << "type " << type;
        EXPECT_EQ(group->getCubes().back()->getOpacity(), 255);
    }
}

TEST_F(PieceTest, ADealMakesSixDrawsTypeThenKindPerSlot)
{
    Random::seed(42);
    std::vector<int> expected;
    // A second generator with the same seed predicts the draws. Type and kind have to be drawn in
    // turn, slot by slot, since another order would hand each number to the wrong use.
    std::mt19937 reference(42);
    const int n = GameConfig::getInstance()->getGroupTypeNum();
    for (int i = 0; i < 3; ++i) {
        expected.push_back(std::uniform_int_distribution<int>(1, n)(reference));
        expected.push_back(std::uniform_int_distribution<int>(1, 8)(reference));
    }
    // Seeded right before the board is entered, so that the deal starts from the same state as the
    // reference.
    Random::seed(42);
    enterBoard();
    EXPECT_EQ(Random::drawCount(), 6u);
    for (int i = 0; i < 3; ++i) {
        CubeGroup* group = layer->getGroups()[static_cast<std::size_t>(i)];
        EXPECT_EQ(group->getType(), expected[static_cast<std::size_t>(2 * i)]) << "slot " << i;
        EXPECT_EQ(group->getKind(), expected[static_cast<std::size_t>(2 * i + 1)]) << "slot " << i;
        EXPECT_EQ(group->getIndex(), i);
        EXPECT_EQ(group->getLocalZOrder(), 100);
        EXPECT_EQ(group->getPosition(), layer->getBoardNode()->getChildByTag(200 + i)->getPosition());
        for (const auto& shade : group->getShades()) {
            // The shades hang on the board node and not on their piece, so they do not go away
            // with the piece by themselves.
            EXPECT_EQ(shade->getParent(), layer->getBoardNode());
            // Faint, under a light veil that keeps its own opacity.
            EXPECT_EQ(shade->getOpacity(), 110);
            EXPECT_TRUE(shade->isLandingShade());
        }
    }
}

TEST_F(PieceTest, ANewDealLeavesNoShadeOfTheOldPieces)
{
    enterBoard();
    // The references keep the old shades alive through the new deal, so that their parents can
    // still be asked for afterwards.
    std::vector<RefPtr<Cube>> oldShades;
    for (CubeGroup* group : layer->getGroups()) {
        for (const auto& shade : group->getShades()) oldShades.push_back(shade);
    }
    layer->initGroup();
    for (const auto& shade : oldShades) EXPECT_EQ(shade->getParent(), nullptr);
    std::size_t shadesOnBoard = 0;
    for (Node* child : layer->getBoardNode()->getChildren()) {
        auto* cube = dynamic_cast<Cube*>(child);
        // No piece is being dragged, so all the shades are hidden, and a hidden cube on the board
        // can be counted as one.
        if (cube && !cube->isVisible()) ++shadesOnBoard;
    }
    std::size_t expected = 0;
    for (CubeGroup* group : layer->getGroups()) expected += group->getShades().size();
    EXPECT_EQ(shadesOnBoard, expected);
}

} // namespace
