#include "data/GameConfig.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "support/BoardFixture.hpp"

#include <algorithm>
#include <climits>
#include <string>

namespace {

using testing_support::tickFrames;

class RestoredScoreTest : public testing_support::BoardFixture {
protected:
    std::string label(const char* name) const
    {
        eng::Node* bar = layer->getChildByTag(121);
        auto* text = bar ? dynamic_cast<eng::LabelBMFont*>(bar->getChildByName(name)) : nullptr;
        return text ? text->getString() : "(no label)";
    }
};

// Scores restored from a damaged or edited file: a negative score or best is shown (and
// played on) as 0, and points added to a score near the int limit stop at the limit rather
// than wrap around to a negative number.
TEST_F(RestoredScoreTest, RestoredScoresAreClampedAndPointsNeverOverflow)
{
    struct Case {
        int score;      // stored in the snapshot
        int best;       // stored under "Best_Score"
        int shown;      // the score on entering
        int bestShown;  // the best on entering
        int afterDrop;  // the score after dropping a single cube (1 point)
    };
    const Case cases[] = {
        {120, 300, 120, 300, 121},
        {-50, 300, 0, 300, 1},
        {INT_MIN, -5, 0, 0, 1},
        {INT_MAX - 1, 10, INT_MAX - 1, 10, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", c.best);
        Snapshot s;
        s.score = c.score;
        s.trayType[0] = 1;  // a single cube
        s.trayKind[0] = 5;
        storeSnapshot(s);
        enterBoard();
        EXPECT_EQ(layer->getScore(), c.shown);
        EXPECT_EQ(label("BF_Score"), std::to_string(c.shown));
        EXPECT_EQ(layer->getBestScore(), c.bestShown);
        // The crown shows the best as it stands: a score above it is the best now.
        EXPECT_EQ(label("BF_BestScore"), std::to_string(std::max(c.bestShown, c.shown)));

        waitUntilReady();
        dropPiece(0, 4, 4);
        tickFrames(10);
        ASSERT_NE(layer->getBoard()[4][4], nullptr) << "the cube was placed";
        EXPECT_EQ(layer->getScore(), c.afterDrop);
        EXPECT_EQ(label("BF_Score"), std::to_string(c.afterDrop));
        EXPECT_EQ(label("BF_BestScore"), std::to_string(std::max(c.bestShown, c.afterDrop)));
        TearDown();
        SetUp();
    }
}

} // namespace
