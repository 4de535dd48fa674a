#pragma once

#include "board/ArmedProp.hpp"
#include "data/GameData.hpp"
#include "data/PropType.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/Layer.hpp"
#include "flow/BoardControl.hpp"
#include "pieces/Cube.hpp"
#include "pieces/CubeGroup.hpp"
#include "pieces/VecInt.hpp"

#include <vector>

namespace eng {
class Armature;
class LabelBMFont;
class Ref;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
}
} // namespace eng

// The board scene's layer: the 10 x 10 board, the tray of three pieces, the cubes on the board,
// the score labels, the pause button, the three prop buttons and the pool of explosion
// animations. It turns touches into drags and drops, clears full lines, uses the props, ends,
// revives and restarts games, and saves and resumes a game in progress. The screens over it
// reach it as a BoardControl (getRunningBoard()); the board's own callers, automation and tests
// through getInstance(). The props live in GameLayerProps.cpp.
class GameLayer : public eng::Layer, public BoardControl {
public:
    // board[x][y]: the cube on cell (x, y), or null. The board node owns the cubes.
    using Grid = std::vector<std::vector<Cube*>>;
    // A full line: its cubes in order, each held.
    using Line = std::vector<eng::RefPtr<Cube>>;

    // A new scene holding one board layer.
    static eng::Scene* createScene();
    static GameLayer* create();
    // The board that was initialised last, or null when none exists.
    static GameLayer* getInstance();

    GameLayer() = default;
    ~GameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- building the board ----------------------------------------------------------------
    // The board node, the explosion pool, the tray slots and the cells.
    void initBoard();
    // The top bar layout with the two scores and the pause button.
    void initUI();
    // Deals a fresh tray of three random pieces (callers play the deal sound).
    void initGroup();
    // Draws a fresh tray into the tray slots of `game`: for each slot a shape, then a kind.
    void drawTray(GameData& game) const;
    // Replaces the tray with the pieces of the tray slots of `game`.
    void dealTray(const GameData& game);

    // --- dragging and placing ------------------------------------------------------------------
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyPressed(eng::KeyCode key, eng::Event* event);
    // The cell under a dragged cube, or (-1, -1).
    VecInt getCubeInBoardLoc(Cube* cube);
    // Every cell free and on the board (true for an empty list).
    bool isLegalVecBox(const std::vector<VecInt>& cells);
    // Sends a piece back to its tray slot.
    void groupBack2StartPos(CubeGroup* group);

    // --- line clearing and scoring -----------------------------------------------------------
    // Finds the full rows and columns of the board into crushLines.
    bool canCrush();
    // Frees the cells of the found lines, scores them, starts their explosion chains.
    void goCrush();
    // One step of a line's explosion chain, outward from `origin`.
    void crushWithBox(Line line, int origin, int step);
    // Plays the explosion of one cube at its cell.
    void cubeBomb(Cube* cube);
    // Adds points, shows the score and celebrates a new best once per game.
    void refreshScore(int points);

    // --- game over, relive and resume -----------------------------------------------------------
    // Whether no piece of the tray fits anywhere on the grid.
    bool isGameOver(const Grid& grid) const;
    // Runs the game-over check 0.5 s from now, on the game's steps, replacing a check still
    // pending: after a drop, and after anything else that changes the board or the tray.
    void scheduleGameOverCheck();
    bool isGameOverCheckPending() const;
    // The game-over check: when no piece fits, the end-of-game flow (a notice, then the relive
    // offer or the game-over dialog). It starts no second flow while one is open, and waits
    // for any other dialog over the board to go first.
    void checkGameOver();
    // Whether the end-of-game flow is on screen: its notice, the relive offer or the
    // game-over dialog.
    bool isEndOfGameFlowOpen() const;
    // No piece fits, but a prop the player holds can still make one fit: the board says so
    // ("No room: use a prop", with "Button_GiveUp") and the game goes on. Props held count,
    // coins do not.
    bool isStuck() const { return m_stuck; }
    // Whether a prop the player holds can make a piece of the tray fit: a refresh always can,
    // a bomb when taking one kind away makes room, a switch when another shape of a tray
    // piece's family fits.
    bool canAPropHelp() const;
    // The player gives a stuck game up: the end-of-game flow starts.
    void giveUp();
    void showRelive();
    // The player's answer to the relive offer. Accepted (paid or watched), the relive is
    // pending until the offer has slid out, then onRelive runs once.
    void relive(bool accepted) override;
    // The relive offer paid for: `payment` is saved whole with the game the relive leaves (see
    // SaveAction::leavesGame), then the relive is accepted. False, with nothing paid, when no
    // offer is open, its relive is accepted already, or the save is refused.
    bool payForRelive(const SaveAction& payment) override;
    void onRelive();
    // Whether an accepted relive waits for the offer to slide out.
    bool isRelivePending() const { return m_relivePending; }
    void gameOver();
    // Starts a new game on this board. Nothing of the old game survives: its end-of-game
    // dialogs, its pending check, its explosion chains and every cube and piece it left.
    void reStart() override;
    void saveData() override;
    // The game as the snapshot holds it: the score, the kind on every cell and the tray's
    // shapes and kinds, with a bomb chain still running as its end will leave it (its cubes
    // gone and scored).
    GameData gameRecord() const;
    // Resumes the saved game (on entering, when one waits); the game-over check follows half a
    // second later, as after a drop.
    void initWithSaveData();
    // The app is going to the background, where the phone may end it: a game on screen that
    // has not ended is saved, so the next launch resumes it. That holds at the relive offer
    // too: the position saved is the one with no room, which ends again half a second after the
    // launch and offers the relive again, instead of an older snapshot of the game.
    void saveOnBackground();

    // --- the game's time and its dialogs ---------------------------------------------------------
    // The node the game's timed steps run on (the game-over check, explosion chains, and any
    // chain a prop starts): restart stops them all with the old game, and pausing holds them.
    eng::Node* getGameSteps() const { return m_gameSteps; }
    // Holds the play: the actions and callbacks of every node of the board (this layer and all
    // beneath it but the screens over it, dialogs and full-window screens, which run on), and
    // sends back a piece being dragged. Calls nest: play goes on at the resumePlay matching the
    // first pausePlay. The pause dialog, and the settings dialog or the theme list opened from
    // it, pause the board while they are over it.
    void pausePlay() override;
    void resumePlay() override;
    bool isPlayPaused() const { return m_pauseCount > 0; }
    // Ends the drag in progress, if any: the piece goes back to its slot. A prop button tapped
    // and any screen opening over the board do this first.
    void sendHeldPieceBack() override;
    // Whether a finger holds a piece (it owns the drag until it lifts or is cancelled).
    bool isPieceHeld() const { return static_cast<bool>(m_dragTouch); }
    // The pause dialog (the pause button, the back key), unless a dialog is already open.
    void openPauseDialog();

    // --- props (GameLayerProps.cpp) ----------------------------------------------------------
    // Builds "PropUI.csb": the refresh, bomb and switch buttons with their count badges, placed
    // beside the board where the window has room, and follows every change of a count.
    void initPropUI();
    // Shows the three counts on the buttons' badges: "%d" below 100, "99+" from 100 on.
    void refreshPropNum(float dt);
    // The click of the three prop buttons: a tap on another prop's button disarms the armed
    // prop, a tap on the armed prop's button only disarms it, any other tap uses the prop.
    void usePropBtnCallfun(eng::Ref* sender);
    // Deals a new tray for a refresh, or arms the bomb or the switch; with none of the prop
    // left, opens its store instead.
    void useProp(PropType prop);
    // The bomb goes off: every cube of that kind explodes, one every 0.2 s, 1 point each, and
    // one bomb is taken.
    void useBomb(int kind);
    // One step of the bomb's chain: the cube at i explodes (freeing its cell if it still holds
    // it), the step for i + 1 follows 0.2 s later. The list holds each cube until its turn;
    // the board remembers which are still to come, for a save made while the chain runs.
    void bombCrush(std::vector<eng::RefPtr<Cube>> list, int i);
    // Whether a bomb's chain is still clearing cubes (the game-over check waits for its end).
    bool isBombChainRunning() const;
    // Whether what a prop started is still arriving, so that prop is not used again yet: for
    // the refresh and the switch, a tray piece still fading in (a new tray, a switched piece);
    // for the bomb, a bomb going off or its chain still running (one chain at a time).
    bool isPropArriving(PropType prop) const;
    // The piece-type select dialog's answer: the type the selected piece becomes, or 0 when
    // the dialog was dismissed (the switch stays armed).
    void useSwitch(int type) override;
    eng::ui::Button* getRefreshButton() const { return m_refreshButton; }
    eng::ui::Button* getBombButton() const { return m_bombButton; }
    eng::ui::Button* getSwitchButton() const { return m_switchButton; }

    // --- the economy over the board (GameLayerEconomy.cpp) ---------------------------------------
    // Opens a store over the board (z-order 999): the coin store for 0, otherwise the prop
    // store of that prop.
    void showPropStore(PropType prop) override;
    // Re-skins the board in the current theme at once: every cube on it, in the tray and in
    // the shades, and the explosion pool (its set is loaded first).
    void changeTheme() override;

    // --- read access for dialogs, automation and tests -----------------------------------------
    eng::Sprite* getBoardNode() const { return m_boardNode; }
    const Grid& getBoard() const { return m_board; }
    const std::vector<CubeGroup*>& getGroups() const { return m_groups; }
    CubeGroup* getSelectedGroup() const { return m_selectedGroup; }
    const std::vector<Line>& getCrushLines() const { return m_crushLines; }
    const std::vector<eng::Armature*>& getBombAnims() const { return m_bombAnims; }
    int getScore() const { return m_score; }
    int getBestScore() const { return m_bestScore; }
    bool isBestReached() const { return m_bestReached; }
    bool isGameEnded() const { return m_gameEnded; }
    // Lines cleared and relives taken in this game (since the board was built or restarted).
    int getLinesCleared() const { return m_linesCleared; }
    int getRelives() const { return m_relives; }
    ArmedProp getArmedProp() const { return m_armedProp; }
    // g: the cells' left margin inside the board node.
    int getMargin() const { return m_margin; }
    // The position of cell (x, y) (its bottom-left corner) in the board node.
    eng::Vec2 getCellPosition(int x, int y) const;

private:
    // The game with every cube of these kinds gone, each scored 1 (what a bomb or a relive
    // leaves).
    GameData gameWithout(const std::vector<int>& kinds) const;
    // The game the relive offered now would leave.
    GameData gameAfterRelive() const;
    // Closes the relive offer; the relive clear follows once it has slid out.
    void acceptRelive();
    void landGroup(CubeGroup* group);
    // Puts a tray piece at rest in its slot at once (half size, shade hidden, its moves stopped).
    void settleInSlot(CubeGroup* group);
    // Removes every tray piece with its shade cubes; the slots become empty.
    void discardTray();
    eng::Armature* createBombAnim();
    void addShadesToBoard(CubeGroup* group);
    CubeGroup* placeGroup(int slot, int type, int kind);
    std::vector<VecInt> landingList(CubeGroup* group);
    // The ready tray piece whose slot holds the board-node point, or null.
    CubeGroup* readyPieceAt(const eng::Vec2& boardPoint) const;

    // Props (GameLayerProps.cpp).
    void placePropButtons();
    // The line that says what an armed prop waits for ("PropHint"), placed in a band of the
    // window the board, the tray and the prop buttons leave free; hidden while nothing is armed.
    void initPropHint();
    // The band's centre: above the board when the buttons stand beside it, else below the
    // tray above the banner, else over the top of the cells (windows with no room to spare).
    eng::Vec2 freeBandCentre() const;
    // What is armed; the hint line follows.
    void setArmedProp(ArmedProp armed);
    // The stuck board's notice ("StuckUI.csb"), over the middle of the cells.
    void initStuckNotice();
    // Marks the board stuck or not; the notice shows while it is stuck and nothing is armed.
    void setStuck(bool stuck);
    // The end of the game, once no prop can help or the player gives up: the log line, a
    // notice, then the relive offer (a video ready or the coins to pay) or the game-over dialog.
    void startEndOfGame();
    void setArmedHighlight(eng::ui::Button* button, bool shown);
    // Nothing armed any more, and no highlight: a prop armed is only taken when it is used.
    void disarmProp();
    // A touch while the bomb is armed, at a board-node point.
    void bombTouchBegan(const eng::Vec2& boardPoint);
    // A ready piece touched while the switch is armed.
    void switchPieceTouched(CubeGroup* group);
    void stopFollowingProps();

    // Removes every cube and piece from the board node: the board's, the tray's, those still
    // landing or waiting for their explosion.
    void clearBoardNode();

    eng::Sprite* m_boardNode = nullptr;
    eng::Node* m_gameSteps = nullptr;
    int m_pauseCount = 0;
    Grid m_board;
    std::vector<CubeGroup*> m_groups;
    std::vector<Line> m_crushLines;
    std::vector<eng::Armature*> m_bombAnims;
    CubeGroup* m_selectedGroup = nullptr;
    // The touch that drags m_selectedGroup (null when no piece is held).
    eng::RefPtr<eng::Touch> m_dragTouch;
    int m_score = 0;
    int m_bestScore = 0;
    eng::LabelBMFont* m_scoreLabel = nullptr;
    eng::LabelBMFont* m_bestScoreLabel = nullptr;
    bool m_bestReached = false;
    // This game has passed the best it started from and stored its score then.
    bool m_bestStored = false;
    bool m_gameEnded = false;
    int m_linesCleared = 0;
    int m_relives = 0;
    // An accepted relive waits for the offer's slide-out (see relive).
    bool m_relivePending = false;
    eng::ui::Button* m_refreshButton = nullptr;
    eng::ui::Button* m_bombButton = nullptr;
    eng::ui::Button* m_switchButton = nullptr;
    ArmedProp m_armedProp = ArmedProp::NONE;
    // The armed prop's hint line, or null.
    eng::Node* m_propHint = nullptr;
    // The stuck board's notice, or null; and whether the board is stuck.
    eng::Node* m_stuckNotice = nullptr;
    bool m_stuck = false;
    // The cubes the running bomb chain has still to explode, in their order (empty when no
    // chain runs). The bomb is paid when it goes off, so a game saved meanwhile is saved as
    // the chain will leave it.
    std::vector<eng::RefPtr<Cube>> m_bombPending;
    // A bomb has hit its cube and explodes on its mask; its chain has not begun yet.
    bool m_bombGoingOff = false;
    // The id of this board's prop listener in GameConfig (0: none).
    int m_propListener = 0;

    // Cached node lookups of the board node's fixed children.
    int m_margin = 0;
    std::vector<eng::Sprite*> m_traySlots;

    static GameLayer* m_pInstance;
};
