/*
 * Follows a game from the check that finds no fitting piece through the notice to either the
 * relive offer or the game-over dialog, and on to saving, resuming and restarting. Boards are
 * built as snapshots whose full columns leave no room for a five-wide piece, and the recording
 * host decides through videoReady which of the two dialogs comes. Time is stepped by hand, so a
 * test can stop inside a chosen stage. Tests that loop over cases call TearDown and SetUp
 * themselves to give each case a fresh board.
 */
#include "data/GameConfig.hpp"
#include "dialogs/GameOverDialog.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "dialogs/TipBaseLayer.hpp"
#include "engine/anim/Armature.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "services/PlatformHelper.hpp"
#include "support/BoardFixture.hpp"
#include "support/RecordingHost.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace eng;
using testing_support::tickFrames;

namespace {

// Adds a recording platform host to the board fixture, along with boards that block a five-wide
// piece and a lookup for the dialogs hanging on the layer.
class GameOverTest : public testing_support::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        PlatformHelper::getInstance()->setHost(&host);
    }
    void TearDown() override
    {
        // The helper is a singleton that outlives the test while the host is a member of it, so
        // the pointer has to be taken back before the host is destroyed.
        PlatformHelper::getInstance()->setHost(nullptr);
        BoardFixture::TearDown();
    }
    // Rows with cubes at x = 2 and x = 7 only: no five-wide gap anywhere.
    static Snapshot blockedForFiveWide(int kindAt2 = 3, int kindAt7 = 1)
    {
        Snapshot s;
        // The free runs in each row are x 0..1, 3..6 and 8..9, at most four wide. Both columns are
        // full, which makes 20 cubes.
        for (int y = 0; y < 10; ++y) {
            s.cubes[{2, y}] = kindAt2;
            s.cubes[{7, y}] = kindAt7;
        }
        return s;
    }
    // Enters with the board and only a five-wide piece in the tray, and lets the game-over
    // check that follows a resumed game run, half a second after the board appears (a drop
    // would clear the full columns of these boards before its check).
    void checkWithFiveWidePiece(Snapshot s)
    {
        s.trayType[0] = 8;
        s.trayKind[0] = 4;
        storeSnapshot(s);
        audio->clearStartedEffects();
        enterBoard();
        // An ASSERT that fails here only returns from this helper; the calling test goes on.
        ASSERT_TRUE(layer->isGameOverCheckPending());
        // Half a second is 30 frames; the extra one makes sure the check has run.
        tickFrames(31);
        ASSERT_FALSE(layer->isGameOverCheckPending());
    }
    testing_support::RecordingHost host;
    // Finds the first direct child of the layer that is a T or derives from it, and gives null
    // when there is none, so it also serves to show that a dialog has gone.
    template <typename T>
    T* childOf() const
    {
        for (Node* child : layer->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
};

TEST_F(GameOverTest, NoFittingPieceAndNoVideoEndsTheGameWithItsNotice)
{
    checkWithFiveWidePiece(blockedForFiveWide());
    EXPECT_EQ(std::count(log.begin(), log.end(), "game over!"), 1);
    EXPECT_EQ(count("sounds/timeover.mp3"), 1);
    ASSERT_NE(childOf<GameTipDialog>(), nullptr);
    EXPECT_EQ(childOf<GameTipDialog>()->getLocalZOrder(), 999);
    // 1.6 s are 96 frames, so 100 are enough for the notice to close and the dialog behind it to
    // open.
    tickFrames(100);  // the notice's 1.6 s
    EXPECT_EQ(childOf<GameTipDialog>(), nullptr);
    ASSERT_NE(childOf<GameOverDialog>(), nullptr);
    EXPECT_TRUE(layer->isGameEnded());
    // The fallback of -1 tells a stored best score of 0 from no stored score at all.
    EXPECT_EQ(GameConfig::getInstance()->getGameUserDefaultIntForKey("Best_Score", -1), 0);
}

TEST_F(GameOverTest, WithAVideoReadyTheReliveIsOffered)
{
    host.videoReady = true;
    checkWithFiveWidePiece(blockedForFiveWide());
    EXPECT_EQ(count("sounds/opps.mp3"), 1);
    tickFrames(100);
    auto* relive = dynamic_cast<GameReliveDialog*>(layer->getChildByTag(109));
    ASSERT_NE(relive, nullptr);
    EXPECT_EQ(relive->getLocalZOrder(), 999);
    // The game stays open while the offer stands.
    EXPECT_FALSE(layer->isGameEnded());
}

// One board for the relive: the kinds filling columns 2, 4 and 7, and the kinds expected to be
// taken off, in the order in which they are first met.
struct ReliveCase {
    const char* name;
    int kindAt2, kindAt4, kindAt7;
    std::vector<int> removedKinds;
};

TEST_F(GameOverTest, TheReliveRemovesTheFewestKindsInOrderOfFirstAppearance)
{
    const std::vector<ReliveCase> cases = {
        // Kinds met first: 3 at x = 2, then (x = 4 or 7) 1, then 5 at (9, 9). Taking kind 3
        // off leaves x 0..6 free when x = 4 is kind 3 too; otherwise x = 4 still blocks.
        {"the first kind is enough", 3, 3, 1, {3}},
        {"the first two kinds together", 3, 1, 1, {3, 1}},
    };
    for (const ReliveCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.videoReady = true;
        Snapshot s;
        for (int y = 0; y < 10; ++y) {
            s.cubes[{2, y}] = c.kindAt2;
            s.cubes[{4, y}] = c.kindAt4;
            s.cubes[{7, y}] = c.kindAt7;
        }
        // This lone cube of a kind met last must survive, which shows that the relive stops as
        // soon as the piece fits.
        s.cubes[{9, 9}] = 5;
        int removable = 0;
        // Counts the cubes that should go, each worth one point: columns 2 and 4 in the first
        // case, 20 cubes, and all three columns in the second, 30 cubes. In the second case
        // removing kind 3 alone would leave at most x 0..3 free, one short of five.
        for (const auto& [cell, kind] : s.cubes) {
            removable += std::find(c.removedKinds.begin(), c.removedKinds.end(), kind) != c.removedKinds.end();
        }
        checkWithFiveWidePiece(s);
        tickFrames(100);
        ASSERT_NE(layer->getChildByTag(109), nullptr);
        int scoreBefore = layer->getScore();
        audio->clearStartedEffects();
        layer->relive(true);
        tickFrames(31);  // the dialog slides out, then the relive clears
        EXPECT_EQ(layer->getChildByTag(109), nullptr);
        EXPECT_EQ(count("sounds/flash.mp3"), 1);
        EXPECT_EQ(layer->getScore(), scoreBefore + removable);
        for (const auto& column : layer->getBoard()) {
            for (const Cube* cube : column) {
                if (!cube) continue;
                EXPECT_EQ(std::find(c.removedKinds.begin(), c.removedKinds.end(), cube->getIndex()), c.removedKinds.end());
            }
        }
        EXPECT_NE(layer->getBoard()[9][9], nullptr);
        // Rebuilds the fixture between cases. The SetUp after the last case is needed too, because
        // the framework runs its own TearDown when the test returns.
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverTest, AReliveWithoutTheDialogOpenChangesNothing)
{
    checkWithFiveWidePiece(blockedForFiveWide());
    int cubes = 0;
    layer->relive(true);
    // Twice the time a relive needs to clear its cubes, so a delayed removal would show in the
    // count.
    tickFrames(60);
    for (const auto& column : layer->getBoard()) {
        for (const Cube* cube : column) cubes += cube ? 1 : 0;
    }
    // Two full columns of ten, untouched.
    EXPECT_EQ(cubes, 20);
}

TEST_F(GameOverTest, AFinalScoreEqualToTheBestIsStoredAndALowerOneIsNot)
{
    struct Case {
        int storedBest;  // -1: none stored
        int score;
        int expected;
    };
    // A final score below the best leaves it alone, 12 against 40, while 41 replaces it. With
    // nothing stored even 0 becomes the best.
    for (const Case& c : {Case{-1, 0, 0}, Case{40, 40, 40}, Case{40, 12, 40}, Case{40, 41, 41}}) {
        SCOPED_TRACE(c.score);
        // For -1 the key is left unwritten.
        if (c.storedBest >= 0) GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", c.storedBest);
        Snapshot s;
        s.score = c.score;
        s.trayType[0] = 1;
        s.trayKind[0] = 1;
        storeSnapshot(s);
        enterBoard();
        layer->gameOver();
        EXPECT_EQ(GameConfig::getInstance()->getGameUserDefaultIntForKey("Best_Score", -1), c.expected);
        // The fallback is true, so only a stored false passes: ending the game must clear the
        // flag, or the next entry would try to resume it.
        EXPECT_FALSE(GameConfig::getInstance()->getGameUserDefaultBoolForKey("IsSaveData", true));
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverTest, AfterGameOverLeavingSavesNothing)
{
    enterBoard();
    layer->gameOver();
    // Saving is asked for explicitly after the end; neither the flag nor the data file may appear,
    // since a finished game must not be resumed.
    layer->saveData();
    EXPECT_FALSE(GameConfig::getInstance()->getGameUserDefaultBoolForKey("IsSaveData", false));
    EXPECT_FALSE(writable->exists("GameData.dat"));
}

TEST_F(GameOverTest, SaveAndResumeRoundTrip)
{
    enterBoard();
    waitUntilReady();
    dropPiece(0, 0, 0);
    tickFrames(40);
    // Copies the board as plain kinds, with 0 for an empty cell, because the cubes themselves
    // belong to a layer that is about to be replaced.
    std::vector<std::vector<int>> kinds(10, std::vector<int>(10, 0));
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) kinds[x][y] = layer->getBoard()[x][y] ? layer->getBoard()[x][y]->getIndex() : 0;
    }
    // Type and kind per slot, with a pair of zeros for the slot emptied by the drop.
    std::vector<std::pair<int, int>> tray;
    for (CubeGroup* group : layer->getGroups()) tray.emplace_back(group ? group->getType() : 0, group ? group->getKind() : 0);
    int score = layer->getScore();
    layer->saveData();
    EXPECT_TRUE(GameConfig::getInstance()->getGameUserDefaultBoolForKey("IsSaveData", false));

    audio->clearStartedEffects();
    // Seeding sets the draw counter back to zero, so a count of 0 after entering proves that the
    // tray came from the snapshot and not from a deal.
    Random::seed(99);
    enterBoard();
    EXPECT_EQ(Random::drawCount(), 0u);
    EXPECT_EQ(count("sounds/blockboin.mp3"), 0);
    EXPECT_EQ(layer->getScore(), score);
    // Resuming uses up the save: the flag is stored as false, which the fallback of true makes
    // visible.
    EXPECT_FALSE(GameConfig::getInstance()->getGameUserDefaultBoolForKey("IsSaveData", true));
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            const Cube* cube = layer->getBoard()[x][y];
            EXPECT_EQ(cube ? cube->getIndex() : 0, kinds[x][y]) << x << "," << y;
            if (cube) {
                EXPECT_EQ(cube->getPosition(), layer->getCellPosition(x, y));
            }
        }
    }
    for (std::size_t j = 0; j < 3; ++j) {
        const CubeGroup* group = layer->getGroups()[j];
        EXPECT_EQ(group ? group->getType() : 0, tray[j].first) << "slot " << j;
        EXPECT_EQ(group ? group->getKind() : 0, tray[j].second) << "slot " << j;
        if (group) {
            EXPECT_FALSE(group->isReady());  // fading in again
        }
    }
}

TEST_F(GameOverTest, DamagedSnapshotsResumeWhatCanBeShownAndDealWhenNothingIsLeft)
{
    // One snapshot with a cube at (4, 4) and a piece in slot 1. A cell that cannot be shown is
    // dropped by itself, and a piece that cannot be built leaves its slot empty; a deal follows
    // only when that leaves the tray without a piece.
    struct Case {
        const char* name;
        int cellKind;
        int trayType, trayKind;
        bool expectCube;
        bool expectDeal;
    };
    const std::vector<Case> cases = {
        {"a cell kind above 8", 12, 4, 2, false, false},
        {"a tray type with no shape", 3, 77, 2, true, true},
        {"a tray kind with no pictures", 3, 4, 9, true, true},
        {"an intact snapshot", 3, 4, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Snapshot s;
        s.cubes[{4, 4}] = c.cellKind;
        s.trayType[1] = c.trayType;
        s.trayKind[1] = c.trayKind;
        storeSnapshot(s);
        enterBoard();
        EXPECT_EQ(layer->getBoard()[4][4] != nullptr, c.expectCube);
        EXPECT_EQ(count("sounds/blockboin.mp3"), c.expectDeal ? 1 : 0);
        int pieces = 0;
        for (CubeGroup* group : layer->getGroups()) pieces += group ? 1 : 0;
        // Either a deal has filled all three slots or the one stored piece is there alone.
        EXPECT_EQ(pieces, c.expectDeal ? 3 : 1);
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverTest, AMissingSnapshotWithTheFlagSetDealsAFreshTray)
{
    // The flag announces a snapshot but none has been written, so the board must fall back to a
    // deal.
    GameConfig::getInstance()->setGameUserDefaultBoolForKey("IsSaveData", true);
    enterBoard();
    EXPECT_EQ(count("sounds/blockboin.mp3"), 1);
    for (CubeGroup* group : layer->getGroups()) EXPECT_NE(group, nullptr);
}

TEST_F(GameOverTest, ARestartLeavesNothingOfTheOldGameRunning)
{
    struct Case {
        const char* name;
        bool videoReady;
        // Brings the old game to the moment of the restart.
        std::function<void()> before;
    };
    // Returns a closure that takes the game past its check and then the given time further. At 0.5
    // s the notice, which lasts 1.6 s, is still showing; at 2.5 s it has given way to the dialog.
    // The seconds are captured by value because the parameter is gone when the closure runs.
    const auto endOfGame = [this](float seconds) {
        return [this, seconds] {
            checkWithFiveWidePiece(blockedForFiveWide());
            testing_support::tickSeconds(seconds);
        };
    };
    // Returns a closure that drops the single cube at (9, 0) and stops the given number of frames
    // later. Landing takes 6 frames, so 0 stops before the piece is down and 10 stops after it,
    // with the check still to come.
    const auto lastDrop = [this](int framesAfterTheDrop) {
        return [this, framesAfterTheDrop] {
            // The single cube ends the game at its check: no five-wide gap is left.
            Snapshot s = blockedForFiveWide();
            s.trayType[0] = 8;
            s.trayKind[0] = 4;
            s.trayType[1] = 1;
            s.trayKind[1] = 6;
            storeSnapshot(s);
            enterBoard();
            waitUntilReady();
            dropPiece(1, 9, 0);
            tickFrames(framesAfterTheDrop);
        };
    };
    const std::vector<Case> cases = {
        {"the notice before the relive offer", true, endOfGame(0.5f)},
        {"the relive offer", true, endOfGame(2.5f)},
        {"the notice before the game-over dialog", false, endOfGame(0.5f)},
        {"the game-over dialog", false, endOfGame(2.5f)},
        {"the pending game-over check", true, lastDrop(10)},
        {"a piece still landing", true, lastDrop(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is a member that SetUp does not reset, so each case sets the flag anew.
        host.videoReady = c.videoReady;
        c.before();
        // Log and sounds are emptied just before the restart, so what is recorded from here on
        // belongs to the new game or is left over from the old one.
        log.clear();
        audio->clearStartedEffects();
        layer->reStart();
        // Five seconds outlast the check, the notice and the dialogs' slides, so a timer left from
        // the old game would have fired by then.
        tickFrames(300);

        for (const Node* child : layer->getChildren()) EXPECT_EQ(dynamic_cast<const TipBaseLayer*>(child), nullptr);
        EXPECT_TRUE(log.empty()) << "no game over in the new game";
        EXPECT_FALSE(layer->isGameEnded());
        EXPECT_EQ(layer->getScore(), 0);
        EXPECT_EQ(count("sounds/blockboin.mp3"), 1) << "one deal, the restart's";
        for (const auto& column : layer->getBoard()) {
            for (const Cube* cube : column) EXPECT_EQ(cube, nullptr);
        }
        // Shade cubes hang directly on the board node, whereas a piece's own cubes hang on the
        // piece. On an empty board the cubes among the node's children must therefore be exactly
        // the new tray's shades.
        int shades = 0;
        for (const CubeGroup* group : layer->getGroups()) {
            ASSERT_NE(group, nullptr);
            shades += static_cast<int>(group->getShades().size());
        }
        int cubes = 0;
        int pieces = 0;
        for (const Node* child : layer->getBoardNode()->getChildren()) {
            cubes += dynamic_cast<const Cube*>(child) ? 1 : 0;
            pieces += dynamic_cast<const CubeGroup*>(child) ? 1 : 0;
        }
        EXPECT_EQ(cubes, shades) << "no cube of the old game is left on the board node";
        EXPECT_EQ(pieces, 3);
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverTest, TheCheckStartsNoSecondFlowWhileOneIsOpen)
{
    // Counted from the end of the first check: 0.5 s falls within the notice and 2.5 s within the
    // relive offer.
    for (float seconds : {0.5f, 2.5f}) {  // the notice, then the relive offer
        SCOPED_TRACE(seconds);
        host.videoReady = true;
        checkWithFiveWidePiece(blockedForFiveWide());
        testing_support::tickSeconds(seconds);
        log.clear();
        layer->checkGameOver();
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(layer->isGameOverCheckPending()) << "the flow under way makes it moot";
        int dialogs = 0;
        for (const Node* child : layer->getChildren()) dialogs += dynamic_cast<const TipBaseLayer*>(child) ? 1 : 0;
        EXPECT_EQ(dialogs, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(GameOverTest, RestartDuringAnExplosionChainEndsTheChainWithTheOldGame)
{
    dropClearingRowZero();
    // 6 frames for the landing and 3 into the chain, so some cubes of the row have yet to explode.
    tickFrames(9);
    // Holds references to the cubes so that they can still be asked for their parent after the
    // restart has taken them off the board.
    std::vector<RefPtr<Cube>> row(layer->getCrushLines().at(0).begin(), layer->getCrushLines().at(0).end());
    ASSERT_NE(row[9]->getParent(), nullptr);  // still waiting for its explosion
    audio->clearStartedEffects();
    layer->reStart();
    EXPECT_EQ(count("sounds/blockboin.mp3"), 1);
    for (const auto& cube : row) EXPECT_EQ(cube->getParent(), nullptr);
    // Looks after each frame, because an explosion started by a leftover of the chain could come
    // and go unseen between two wider checks.
    for (int frame = 0; frame < 30; ++frame) {
        tickFrames(1);
        for (const Armature* anim : layer->getBombAnims()) EXPECT_FALSE(anim->isVisible()) << "frame " << frame;
    }
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_FALSE(layer->isGameOverCheckPending());
    int cubesOnBoardNode = 0;
    for (const Node* child : layer->getBoardNode()->getChildren()) cubesOnBoardNode += dynamic_cast<const Cube*>(child) ? 1 : 0;
    // Only the new tray's shade cubes.
    int shades = 0;
    for (const CubeGroup* group : layer->getGroups()) shades += group ? static_cast<int>(group->getShades().size()) : 0;
    EXPECT_EQ(cubesOnBoardNode, shades);
}

} // namespace
