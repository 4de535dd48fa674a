#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/ui/ScrollView.hpp"

#include <cstddef>
#include <vector>

namespace eng {
namespace ui {

// A scroll view whose content is a row (or column) of items: widgets laid out one after another
// from the start of the list (top or left), `itemsMargin` points apart, and aligned across the
// list by the gravity. The list owns its items through its inner container.
//
// The layout follows the items: pushing, inserting or removing an item, changing the margin,
// the direction or the view's size, or an item changing its size, lays the list out again
// before it is next drawn, touched or scrolled and at the next frame; `forceDoLayout` does it
// at once (so that code can read the items' final positions). An item keeps its position
// between layouts, so actions may move it.
class ListView : public ScrollView {
public:
    // Where items sit across the list: a vertical list's items at its left edge, centred or at
    // its right edge; a horizontal list's at its top, centred or at its bottom.
    enum class Gravity { START, CENTER, END };

    static ListView* create();

    // Adds the item at the end (the list keeps it).
    void pushBackCustomItem(Widget* item);
    // Adds the item before the one at `index` (at the end when `index` is past it).
    void insertCustomItem(Widget* item, std::size_t index);
    // Removes the item at `index` with cleanup; nothing when there is none.
    void removeItem(std::size_t index);
    // Removes every item with cleanup.
    void removeAllItems();
    // The items in list order.
    std::vector<Widget*> getItems() const;
    std::size_t getItemCount() const { return m_items.size(); }
    // The item at `index`, or null.
    Widget* getItem(std::size_t index) const;
    // The item's place in the list, or -1 when it is not an item of this list.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }

    // Lays the items out now.
    void forceDoLayout();
    // Scrolls at once so that the item at `index` starts at the view's leading edge (top or
    // left), as far as the list's ends allow.
    void jumpToItem(std::size_t index);

protected:
    void prepareContent() override;
    Widget* createCloneInstance() override;

private:
    void setNeedsLayout() { m_layoutDirty = true; }
    bool layoutIsCurrent() const;
    // Drops items that something else took out of the list.
    void forgetRemovedItems();

    // Held, so that an item something else removes (and frees) is still safe to ask about.
    std::vector<RefPtr<Widget>> m_items;
    // What the layout was made for: item sizes and scales, and the view's size.
    std::vector<Size> m_laidOutSizes;
    Size m_laidOutView;
    Direction m_laidOutDirection = Direction::VERTICAL;
    bool m_layoutDirty = true;
    float m_margin = 0.0f;
    Gravity m_gravity = Gravity::CENTER;
};

} // namespace ui
} // namespace eng
