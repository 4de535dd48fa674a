#pragma once

#include "dialogs/TipBaseLayer.hpp"

#include <cstdint>

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// The daily sign-in: a seven-day calendar of rewards. Once per calendar day the player signs the
// next day of the calendar and collects its reward; the days must follow each other, so a day
// without a sign-in sends the calendar back to day 1, and after day 7 it starts again at day 1.
//
// Its state lives in the keys "Sign_Index" (days signed in the current cycle, 0 to 6),
// "Today_Sign" (today is signed) and "Today_Stamp" (the midnight that ends the day of the last
// sign-in). The start menu adds it as a child, 0.6 s after it enters, when today is not signed;
// the dialog removes itself when closed. Owned by the scene graph.
class GameDailyDialog : public TipBaseLayer {
public:
    // The calendar's days, numbered 1 to kDays.
    static constexpr int kDays = 7;

    // A new sign-in dialog (autoreleased), or null when the dialog frame cannot be made.
    static GameDailyDialog* create();

    GameDailyDialog() = default;

    // The dialog frame, whose buttons take taps once it has slid in; restarts the cycle (stores
    // "Sign_Index" 0) when the last sign-in was not yesterday and today is not signed, then
    // takes the days signed so far.
    bool init() override;
    // Builds the calendar from "DailyUI.csb" and the daily table, marks the signed days and
    // slides it in. The sign button is disabled when today is signed.
    void onEnter() override;
    // Removes every child and forgets the layout.
    void onExit() override;

    // Puts the signed mark on `day` when it is within the days signed.
    void dailySign(int day);
    // Signs the next day: stores the calendar's keys and credits the day's reward as one save,
    // then marks the day and closes the dialog a second later. A calendar opened before
    // midnight first reads the streak again as of the day of the claim. A claim whose save is
    // refused signs and pays nothing, and the sign button stays for another try.
    void signBtnCallfun(eng::Ref* sender);
    // The close click: the sign button goes dead and the dialog slides out, signing nothing.
    void closeBtnCallback(eng::Ref* sender);

    // The days signed in the current cycle, as the calendar shows them.
    int getSignIndex() const { return m_signIndex; }
    eng::Node* getLayout() const { return m_layout; }
    eng::ui::Button* getSignButton() const { return m_signButton; }

    // The tag of a day's signed mark.
    static constexpr int kSignedMarkTag = 108;
    // The tag of the mark on the day the claim collects, shown until it is claimed.
    static constexpr int kTodayMarkTag = 109;

protected:
    // The back key closes the calendar, as its close button does.
    void onBackKey() override;

private:
    // The calendar node of `day` ("Day_1" to "Day_7"), or null.
    eng::Node* dayNode(int day) const;
    // The streak as of today: restarts the cycle (stores "Sign_Index" 0) when the last sign-in
    // was not yesterday and today is not signed, then takes the days signed so far.
    void readStreak();
    // Marks the day the claim button collects (signIndex + 1) while today is still to claim,
    // and takes the mark off every other day.
    void markToday();

    int m_signIndex = 0;
    // Today's midnight when the streak was read.
    std::int64_t m_readOnDay = 0;
    eng::Node* m_layout = nullptr;
    eng::ui::Button* m_signButton = nullptr;
};
