#pragma once

#include "data/PropType.hpp"
#include "dialogs/TipBaseLayer.hpp"

namespace eng {
class Node;
class Ref;
namespace ui {
class ListView;
}
} // namespace eng

// The coin store and the prop store: a dialog that slides in with its own coin counter and a
// list of rows, the coin packs (`CoinItem`) or the offers of one prop (`PropItem`).
//
// The caller adds the store to its own layer. The last store that initialised and is still alive
// is `getInstance()`; a store being destroyed clears that only if it is still the one it points
// to, so a coin store opened while a prop store closes stays reachable. Once a store starts
// closing, its buttons take no more taps (the dialog frame's rule), and the back key closes it.
class GameShopLayer : public TipBaseLayer {
public:
    enum StoreKind { STORE_COIN = 1, STORE_PROP = 2 };
    // The key-value store's count of free videos watched today, and how many are offered a day.
    static constexpr int kVideosPerDay = 5;

    // A coin store (autoreleased), or null when it cannot be built.
    static GameShopLayer* createCoinStore();
    // A prop store for the prop (1 refresh, 2 bomb, 3 switch), or null.
    static GameShopLayer* createPropStore(PropType prop);
    // The store that initialised last and is still alive, or null.
    static GameShopLayer* getInstance();

    GameShopLayer() = default;
    ~GameShopLayer() override;

    using TipBaseLayer::init;
    // "Store_CoinUI.csb" with its coin counter, and the coin packs in "ListView_Item".
    bool initCoinStore();
    // "Store_PropUI.csb" with its coin counter, the prop's header pictures, and its offers.
    bool initPropStore(PropType prop);

    // The coin store rebuilds its list of packs (the video row only while "Video_Times" is
    // below 5); a prop store does nothing.
    void refreshItemList();
    // The close button: the close click, then the store slides out and is removed.
    void closeCallfun(eng::Ref* sender);

    int getStoreKind() const { return m_storeKind; }
    // The store's layout (a child of the store), or null before it initialised.
    eng::Node* getLayout() const { return m_layout; }
    // The list of rows, or null.
    eng::ui::ListView* getItemList() const;

protected:
    // The back key closes the store, as its close button does.
    void onBackKey() override;

private:
    // The steps both stores share: the frame, the instance, the layout, the counter.
    bool initStore(const std::string& layoutFile, StoreKind kind);
    // Scroll bar off, margin 2.
    eng::ui::ListView* prepareItemList();

    eng::Node* m_layout = nullptr;
    int m_storeKind = 0;

    static GameShopLayer* m_pInstance;
};
