#pragma once

#include "data/StoreData.hpp"
#include "engine/ui/Layout.hpp"
#include "services/VideoRequest.hpp"

namespace eng {
class Ref;
namespace ui {
class Button;
}
} // namespace eng

// A row of the coin store. A priced pack ("Store_CoinBar.csb": icon, coins, bonus and a buy
// button with the price in dollars) only clicks: there is no payment here. The free row (id 0,
// "Store_CoinBar_Video.csb") asks the host for a rewarded video; a video watched to the end
// while the row exists pays the row's coins and counts one more video today.
//
// The row builds its layout each time it enters the scene and drops it when it leaves.
class CoinItem : public eng::ui::Layout {
public:
    // A row for the pack (autoreleased), 437 x 87 until its layout gives it its size; null
    // when it cannot be made.
    static CoinItem* createWithData(const StoreData& row);
    CoinItem();
    // The same set-up for a row already constructed.
    bool initWithData(const StoreData& row);

    void onEnter() override;
    void onExit() override;

    // The row button: the click; then a video if the free row has one ready, or the
    // video-not-ready notice over the store.
    void buyCoinCallfun(eng::Ref* sender);
    // The free row's button shows whether a video is ready (every 0.2 s while in the scene).
    void updateVideoState(float dt);

    const StoreData& getData() const { return m_data; }
    // The buy or video button of the row's layout (a child of the row), or null.
    eng::ui::Button* getButton() const { return m_button; }

protected:
    eng::ui::Widget* createCloneInstance() override;

private:
    // What a watched video pays: the row's coins, one more video counted today.
    void payForVideo();

    StoreData m_data;
    eng::ui::Button* m_button = nullptr;
    VideoRequest m_videoRequest;
};
