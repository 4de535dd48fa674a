// The best score is stored the moment the score passes it, so a game left or restarted before
// it ends keeps its new best.

#include "data/GameConfig.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "services/GameEffect.hpp"
#include "support/BoardFixture.hpp"

#include <string>

using testing_support::tickFrames;

namespace {

class BestScoreTest : public testing_support::BoardFixture {
protected:
    static int storedBest() { return GameConfig::getInstance()->getGameUserDefaultIntForKey("Best_Score", -1); }
    // What the crown of the top bar shows.
    std::string crown() const
    {
        auto* label = dynamic_cast<eng::LabelBMFont*>(layer->findDescendantByName("BF_BestScore"));
        return label ? label->getString() : "(no label)";
    }

    // A board of three 2 x 2 squares (4 points each) resumed at `score`.
    void enterWithSquares(int score)
    {
        Snapshot s;
        s.score = score;
        for (int j = 0; j < 3; ++j) {
            s.trayType[j] = 10;
            s.trayKind[j] = 1;
        }
        storeSnapshot(s);
        enterBoard();
        waitUntilReady();
    }
};

TEST_F(BestScoreTest, PassingTheBestStoresItAtOnceAndARestartKeepsIt)
{
    struct Case {
        int storedBest;  // -1: none stored yet (a first game)
        int score;       // the score the game resumes at
        int afterDrop;   // what is stored after one 4-point drop
    };
    for (const Case c : {Case{-1, 0, 4}, Case{10, 5, 10}, Case{10, 7, 11}, Case{10, 10, 14}}) {
        SCOPED_TRACE(testing::Message() << c.storedBest << " " << c.score);
        if (c.storedBest >= 0) GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", c.storedBest);
        enterWithSquares(c.score);
        dropPiece(0, 0, 0);
        tickFrames(10);
        ASSERT_FALSE(layer->isGameEnded());
        EXPECT_EQ(storedBest(), c.afterDrop);
        EXPECT_EQ(crown(), std::to_string(c.afterDrop)) << "the crown follows the score once it passes";

        // The pause dialog's replay: the new game starts from the best just reached.
        layer->reStart();
        EXPECT_EQ(layer->getBestScore(), c.afterDrop);
        TearDown();
        SetUp();
    }
}

TEST_F(BestScoreTest, TheCelebrationStillMeasuresAgainstTheBestTheGameStartedFrom)
{
    GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", 6);
    enterWithSquares(0);
    dropPiece(0, 0, 0);
    tickFrames(10);
    EXPECT_EQ(count("sounds/newscore.mp3"), 0);  // 4 is below 6
    EXPECT_EQ(crown(), "6") << "not passed yet";
    dropPiece(1, 4, 4);
    tickFrames(10);
    EXPECT_EQ(count("sounds/newscore.mp3"), 1);  // 8 passes 6, once
    EXPECT_EQ(crown(), "8");
    dropPiece(2, 0, 6);
    tickFrames(10);
    EXPECT_EQ(count("sounds/newscore.mp3"), 1);
    // Stored once, when the old best was first passed, and not again for every point after.
    EXPECT_EQ(storedBest(), 8);
    EXPECT_EQ(layer->getBestScore(), 6);
    EXPECT_EQ(crown(), "12");
    // The way to a menu stores the best this game reached.
    layer->saveData();
    EXPECT_EQ(storedBest(), 12);
}

TEST_F(BestScoreTest, ARestartEndsTheOldGamesCelebration)
{
    const auto celebrating = [this] {
        for (eng::Node* child : layer->getChildren()) {
            if (dynamic_cast<GameEffect*>(child)) return true;
        }
        return false;
    };
    GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", 3);
    enterWithSquares(0);
    dropPiece(0, 0, 0);
    tickFrames(10);
    ASSERT_TRUE(celebrating());
    // The pause dialog's replay: "new best" is not shown over the new game's empty board.
    layer->reStart();
    EXPECT_FALSE(celebrating());
}

TEST_F(BestScoreTest, AGameResumedAtTheBestItSetDoesNotCelebrateAgain)
{
    struct Case {
        int storedBest;
        int savedScore;
        bool celebrates;
    };
    // Saved at the best it had reached (the best is stored at once), below it, and above it (a
    // snapshot written before the best was stored at once).
    for (const Case c : {Case{16, 16, false}, Case{16, 9, false}, Case{16, 20, true}}) {
        SCOPED_TRACE(testing::Message() << c.storedBest << " " << c.savedScore);
        GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", c.storedBest);
        enterWithSquares(c.savedScore);
        tickFrames(10);
        EXPECT_EQ(count("sounds/newscore.mp3"), c.celebrates ? 1 : 0);
        // Scoring on never celebrates what this game has already reached.
        if (c.savedScore >= c.storedBest) {
            dropPiece(0, 0, 0);
            tickFrames(10);
            EXPECT_EQ(count("sounds/newscore.mp3"), c.celebrates ? 1 : 0);
        }
        TearDown();
        SetUp();
    }
}

} // namespace
