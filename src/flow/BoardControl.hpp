#pragma once

#include "data/PropType.hpp"

class SaveAction;

// The board as the screens opened over it see it: what a dialog, a store or a menu asks of the
// game in play. The board layer (GameLayer) implements it; the screens reach the running board
// through getRunningBoard() and never see the board's own class, so they build below it.
class BoardControl {
public:
    // Holds the play (the board's actions and callbacks; a piece being dragged goes back).
    // Calls nest: play goes on at the resumePlay matching the first pausePlay.
    virtual void pausePlay() = 0;
    virtual void resumePlay() = 0;
    // Opens a store over the board: the coin store for PROP_COIN, otherwise that prop's store.
    virtual void showPropStore(PropType prop) = 0;
    // Re-skins the board in the current theme.
    virtual void changeTheme() = 0;
    // The player's answer to the relive offer: accepted (paid or watched) or declined.
    virtual void relive(bool accepted) = 0;
    // The relive offer paid for with `payment` (what the player pays for it), saved whole with
    // the game the relive leaves, then accepted. False, with nothing paid, when no offer is
    // open or the save is refused.
    virtual bool payForRelive(const SaveAction& payment) = 0;
    // The piece-type select dialog's answer: the type the selected piece becomes, or 0 when it
    // was dismissed.
    virtual void useSwitch(int type) = 0;
    // Starts a new game on the board.
    virtual void reStart() = 0;
    // Saves the game in progress (nothing once it has ended).
    virtual void saveData() = 0;
    // A screen is opening over the board: a piece a finger holds goes back to its slot, and
    // that finger's drag is over.
    virtual void sendHeldPieceBack() = 0;

protected:
    // Not deleted through this interface: the board is a node of the scene graph.
    ~BoardControl() = default;
};

// The board that is running (the one that initialised last and still exists), or null.
BoardControl* getRunningBoard();
