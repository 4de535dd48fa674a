#pragma once

#include "data/StoreData.hpp"
#include "engine/ui/Layout.hpp"

namespace eng {
class Ref;
}

// An offer of the prop store ("Store_PropBar.csb", 140 x 220): the prop's icon, how many, a
// bonus badge when the offer gives extra, and a buy button with the price in coins. Buying with
// too few coins closes the prop store and opens the coin store on the board in its place.
class PropItem : public eng::ui::Layout {
public:
    // An offer row (autoreleased), or null when it cannot be made.
    static PropItem* createWithData(const StoreData& row);
    // The same set-up for a row already constructed.
    bool initWithData(const StoreData& row);

    void onEnter() override;
    void onExit() override;

    // The buy button: count + bonus props for the price truncated to whole coins, or, with too
    // few coins, the prop store closes into the coin store. For 0.3 s after a purchase the
    // offer ignores further taps.
    void buyCoinCallfun(eng::Ref* sender);

    const StoreData& getData() const { return m_data; }

protected:
    eng::ui::Widget* createCloneInstance() override;

private:
    StoreData m_data;
};
