#pragma once

#include "dialogs/GameDefaultBg.hpp"
#include "economy/ItemProbabilityRange.hpp"
#include "services/VideoRequest.hpp"

#include <vector>

namespace eng {
class Ref;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

class CoinBar;

// The lucky-spin wheel, a full-window screen over the menu that opens it: eight prize slots
// from the spin table, a turn paid with coins (the price of the shop row of kind 5) and, twice
// a day, a free turn for a watched rewarded video. The slot is drawn by weight before the wheel
// moves; the wheel then turns ten rounds and an angle inside the drawn slot's sector over 10 s,
// and a RewardShow presents the prize. The price, the prize and a free turn's count are one save
// made as the turn starts; the wheel's coin bar keeps a coin prize back until it is presented.
//
// A drawn prize is never lost: closing the wheel (or leaving its scene) while it turns ends the
// turn without the presentation; what it paid was saved when it started.
//
// The menus add it as a child; it removes itself when closed. Owned by the scene graph.
class GameLuckySpinLayer : public GameDefaultBg {
public:
    // The wheel's slots, numbered 1 to kSlotCount.
    static constexpr int kSlotCount = 8;

    static GameLuckySpinLayer* create();
    // The wheel that initialised last and is still alive, or null.
    static GameLuckySpinLayer* getInstance();
    // Whether a free turn is still offered today ("Spin_State" 0 or 1).
    static bool isFreeTurnLeft();

    GameLuckySpinLayer();
    // Clears getInstance() when it points to this wheel.
    ~GameLuckySpinLayer() override;

    using GameDefaultBg::init;
    // The backdrop with the title, darkened to opacity 130 over 0.3 s.
    bool init() override;
    // Builds the wheel from "SpinUI.csb" and the spin table, with the coin bar at "Node_Pos",
    // connects the buttons and puts the free button in the state of the day.
    void onEnter() override;
    // Ends a turn still under way (its prize was saved as it started), removes every child and
    // stops every sound effect.
    void onExit() override;

    // The close click: the wheel goes at once.
    void closeBtnCallback(eng::Ref* sender);
    // The back key, which the wheel listens for itself and keeps from the menu under it: a
    // dialog open over the wheel (the coin store, a notice) is given the key; otherwise a prize
    // on show closes, or else the wheel closes as by its close button.
    void backKey();
    // A turn for coins: with enough coins, turns (goSpin takes the price); with too few, opens
    // the coin store over the wheel.
    void coinBtnCallback(eng::Ref* sender);
    // The free turn: while the day's free turns last, starts a rewarded video whose completion
    // turns the wheel; otherwise shows why not.
    void freeBtnCallback(eng::Ref* sender);
    // Puts the free button in the state of "Spin_State": offered (0, 1; the picture follows
    // whether a video is ready) or used up for today (2).
    void refreshBtnState();
    // The periodic check of the free button while free turns are offered: the ready picture
    // once a video is ready (and the check stops), the not-ready picture until then.
    void updateVideoState(float dt);
    // One turn: `mode` 1 paid with coins, 0 free. Draws the slot, then pays the turn, credits
    // its prize and (free) counts the free turn, as one save; then starts the 10 s turn. A save
    // that is refused starts no turn.
    void goSpin(int mode);
    // The slot whose range holds `value`, or 0 when none does.
    int getItemId(int value) const;
    // The end of a free turn: the free button follows "Spin_State" (raised when the turn
    // began). The slot is not used.
    void showReward(int slot);

    // The application goes to the background, where a phone may end it without a word: a turn
    // in progress stops at once where it would have come to rest, and its prize (credited when
    // the turn began) is presented now.
    void finishTurnNow();

    // The largest value the draw takes: the sum of the weights, but at most 100.
    int getDrawLimit() const;
    // The ranges of the draw, in slot order (rebuilt each time the wheel enters the scene).
    const std::vector<ItemProbabilityRange>& getRanges() const { return m_ranges; }
    // The slot drawn for the turn in progress, or 0 when the wheel is at rest.
    int getTurningSlot() const { return m_turningSlot; }
    eng::Node* getLayout() const { return m_layout; }
    eng::Sprite* getWheel() const { return m_wheel; }
    eng::ui::Button* getPayButton() const { return m_payButton; }
    eng::ui::Button* getFreeButton() const { return m_freeButton; }

    // The key under which updateVideoState is scheduled.
    static const char* const kVideoStateKey;
    // Free turns a day ("Spin_State" stops there).
    static constexpr int kFreeTurnsPerDay = 2;

private:
    // Fills the slots of the wheel and the ranges of the draw from the spin table.
    void buildSlots();
    // The end of a turn: the buttons come back and the prize is presented.
    void stopSpin();
    // Ends a turn that has not stopped, without presenting its prize.
    void settleTurn();
    void showNotice(int kind);

    eng::Node* m_layout = nullptr;
    // The balance over the wheel: it keeps a coin prize back while the wheel turns.
    CoinBar* m_coinBar = nullptr;
    eng::Sprite* m_wheel = nullptr;
    eng::ui::Button* m_payButton = nullptr;
    eng::ui::Button* m_freeButton = nullptr;
    std::vector<ItemProbabilityRange> m_ranges;
    int m_turningSlot = 0;
    int m_turningMode = 0;
    // Where the turn in progress comes to rest, in degrees clockwise from the start.
    float m_turningAngle = 0.0f;
    // What a watched video pays: a free turn of this wheel.
    VideoRequest m_videoRequest;

    static GameLuckySpinLayer* m_pInstance;
};
