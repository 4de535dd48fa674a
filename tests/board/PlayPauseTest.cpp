// The pause dialog over the board holds the play: the check after a drop, explosion chains,
// the cubes' and pieces' actions and the explosion animations wait while it is open (also
// while the settings opened from it are) and go on when it has gone; the dialogs themselves
// keep moving.
#include "dialogs/GamePauseLayer.hpp"
#include "dialogs/GameSettingLayer.hpp"
#include "engine/anim/Armature.hpp"
#include "engine/anim/ArmatureAnimation.hpp"
#include "engine/scene/Director.hpp"
#include "support/BoardFixture.hpp"

#include <vector>

using namespace eng;
using testing_support::tickFrames;
using testing_support::tickSeconds;

namespace {

class PlayPauseTest : public testing_support::BoardFixture {
protected:
    void pressBack() { Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::KEY_BACK, true); }
    // Null when nothing has the tag 108 or when what has it is not a pause dialog, so it also
    // tells whether the dialog is open.
    GamePauseLayer* pauseDialog() const { return dynamic_cast<GamePauseLayer*>(layer->getChildByTag(108)); }
    template <typename T>
    T* dialogOf() const
    {
        for (Node* child : layer->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // The cubes of the line being cleared that are still waiting for their explosion.
    static int waitingIn(const std::vector<RefPtr<Cube>>& line)
    {
        int n = 0;
        // A cube leaves its parent when its turn in the chain comes, so those that still have one
        // are waiting. The caller's references keep the others alive to be counted.
        for (const auto& cube : line) n += cube->getParent() ? 1 : 0;
        return n;
    }
    Armature* playingExplosion() const
    {
        for (Armature* anim : layer->getBombAnims()) {
            // An animation that is not playing is hidden, so the first visible one is an explosion
            // under way.
            if (anim->isVisible()) return anim;
        }
        return nullptr;
    }
};

TEST_F(PlayPauseTest, TheBoardWaitsUnderThePauseDialogWhileTheDialogSlidesInAndOut)
{
    dropClearingRowZero();
    tickFrames(9);  // landed; the row's explosion chain is under way
    // Copied into references because the cubes leave the board one by one; the test still has to
    // ask for their parents at the end.
    const std::vector<RefPtr<Cube>> row(layer->getCrushLines().at(0).begin(), layer->getCrushLines().at(0).end());
    const int waiting = waitingIn(row);
    // Some cubes must still wait and one explosion must already run, or the checks under the pause
    // would pass without showing anything.
    ASSERT_GT(waiting, 0);
    Armature* explosion = playingExplosion();
    ASSERT_NE(explosion, nullptr);
    const float explosionTime = explosion->getAnimation()->getCurrentTime();
    ASSERT_TRUE(layer->isGameOverCheckPending());

    pressBack();
    GamePauseLayer* pause = pauseDialog();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(layer->isPlayPaused());
    // Longer than the 1.5 seconds that are enough for the rest of the row after the close, so a
    // chain or check that ran on would be noticed.
    tickSeconds(2.0f);
    EXPECT_EQ(waitingIn(row), waiting) << "the chain waits";
    EXPECT_EQ(explosion->getAnimation()->getCurrentTime(), explosionTime) << "the explosion waits";
    EXPECT_TRUE(layer->isGameOverCheckPending()) << "the check waits";
    const Size win = Director::getInstance().getWinSize();
    EXPECT_FLOAT_EQ(pause->getContentNode()->getPositionX(), win.width / 2) << "the dialog slid in";
    EXPECT_EQ(pause->getOpacity(), 120) << "its mask darkened";

    pause->closeBtnCallBack(nullptr);
    // The play goes on only when the dialog has slid out and left the layer, not at the moment of
    // the close.
    tickSeconds(0.5f);
    EXPECT_EQ(pauseDialog(), nullptr) << "the dialog slid out";
    EXPECT_FALSE(layer->isPlayPaused());
    tickSeconds(1.0f);
    EXPECT_EQ(waitingIn(row), 0) << "the rest of the row exploded";
    EXPECT_FALSE(layer->isGameOverCheckPending()) << "the check has run";
}

TEST_F(PlayPauseTest, APieceHeldWhenThePauseDialogOpensGoesBackAndIsNotDropped)
{
    enterBoard();
    waitUntilReady();
    CubeGroup* piece = layer->getGroups()[0];
    ASSERT_NE(piece, nullptr);
    const Vec2 start = piece->getStartPos();
    using Phase = EventDispatcher::TouchPhase;
    EventDispatcher& events = Director::getInstance().getEventDispatcher();
    // Touches are given in world coordinates, while cells and tray places are in those of the
    // board node.
    const Vec2 over = layer->getBoardNode()->convertToWorldSpace(layer->getCellPosition(4, 4));
    events.dispatchTouch(Phase::Began, 0, layer->getBoardNode()->convertToWorldSpace(start));
    tickFrames(7);
    events.dispatchTouch(Phase::Moved, 0, over);
    tickFrames(1);
    // Without a piece in hand the rest of the test would prove nothing.
    ASSERT_EQ(layer->getSelectedGroup(), piece);

    pressBack();
    // Asked before any frame has passed: opening the dialog lets go of the piece at once, so the
    // end of the touch over the free cell (4, 4) finds nothing to drop.
    EXPECT_EQ(layer->getSelectedGroup(), nullptr);
    events.dispatchTouch(Phase::Ended, 0, over);
    tickFrames(1);
    EXPECT_EQ(layer->getGroups()[0], piece) << "still in the tray";
    EXPECT_EQ(layer->getScore(), 0);

    pauseDialog()->closeBtnCallBack(nullptr);
    // The way back to the tray is one of the piece's actions and waits with the play, so the place
    // is checked only after the close.
    tickSeconds(1.0f);
    EXPECT_EQ(piece->getPosition(), start);
}

TEST_F(PlayPauseTest, TheSettingsOpenedFromThePauseDialogKeepThePlayPausedUntilThePauseDialogCloses)
{
    dropClearingRowZero();
    pressBack();
    pauseDialog()->settingBtnCallBack(nullptr);
    tickSeconds(0.5f);
    auto* settings = dialogOf<GameSettingLayer>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(pauseDialog(), nullptr);
    // The pause dialog has left the layer by now, so the pause must not depend on that dialog
    // being there.
    EXPECT_TRUE(layer->isPlayPaused());
    tickSeconds(2.0f);
    EXPECT_TRUE(layer->isGameOverCheckPending()) << "the check still waits";

    pressBack();  // the settings' close
    EXPECT_TRUE(settings->isClosing());
    // Asked right after the key press: one press closes the settings and must not open a pause
    // dialog as well.
    EXPECT_EQ(pauseDialog(), nullptr) << "no pause dialog over the settings";
    tickSeconds(0.5f);
    EXPECT_EQ(dialogOf<GameSettingLayer>(), nullptr);
    // The pause dialog returns only once the settings have slid out, and the play stays paused in
    // between.
    ASSERT_NE(pauseDialog(), nullptr) << "back to the pause dialog";
    EXPECT_TRUE(layer->isPlayPaused()) << "the game waits on";
    tickSeconds(2.0f);
    EXPECT_TRUE(layer->isGameOverCheckPending());

    pressBack();  // the pause dialog's close
    tickSeconds(0.5f);
    EXPECT_EQ(pauseDialog(), nullptr);
    EXPECT_FALSE(layer->isPlayPaused());
    tickSeconds(1.0f);
    EXPECT_FALSE(layer->isGameOverCheckPending());
}

} // namespace
