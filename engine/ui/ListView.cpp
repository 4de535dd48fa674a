/*
 * Stacks widgets along the scroll direction inside the scroll view's inner container and sizes
 * that container to fit. Edits to the list only mark the layout dirty; prepareContent, which the
 * scroll view calls before it draws, scrolls or handles a press, compares the current state with
 * what was last laid out and calls forceDoLayout if they differ. The item vector runs parallel to
 * the container's children, and forgetRemovedItems brings it back in line when an item was taken
 * out by other means.
 */
#include "engine/ui/ListView.hpp"

#include <algorithm>

namespace eng::ui {

namespace {

// An item's extent in the list: its content size at its scale.
Size extentOf(const Widget* item)
{
    const Size& size = item->getContentSize();
    return {size.width * item->getScaleX(), size.height * item->getScaleY()};
}

// Distance from the leading edge across the list. With room 100 and extent 40 it is 0, 30 or 60
// for START, CENTER and END. An item wider than the room gets a negative value for CENTER and END
// and sticks out.
float acrossPosition(ListView::Gravity gravity, float room, float extent)
{
    switch (gravity) {
    case ListView::Gravity::START: return 0.0f;
    case ListView::Gravity::END: return room - extent;
    case ListView::Gravity::CENTER: break;
    }
    return (room - extent) * 0.5f;
}

} // namespace

ListView* ListView::create() { return createAutoreleased<ListView>(); }

Widget* ListView::createCloneInstance() { return ListView::create(); }

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, m_items.size()); }

void ListView::insertCustomItem(Widget* item, std::size_t index)
{
    // An item that already has a parent is refused, which also keeps the same widget from being
    // listed twice.
    if (!item || item->getParent()) return;
    forgetRemovedItems();
    // Clamped after the stale items are dropped, because pushBackCustomItem passes the count from
    // before and that may now be past the end.
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Widget>(item));
    getInnerContainer()->addChild(item);
    setNeedsLayout();
}

void ListView::removeItem(std::size_t index)
{
    // Dropping stale items first makes the index count only widgets still in the list.
    forgetRemovedItems();
    if (index >= m_items.size()) return;
    // This reference keeps the item alive after the erase, until removeChild has finished with it.
    RefPtr<Widget> item = m_items[index];
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    getInnerContainer()->removeChild(item.get(), true);
    setNeedsLayout();
}

void ListView::removeAllItems()
{
    m_items.clear();
    getInnerContainer()->removeAllChildrenWithCleanup(true);
    setNeedsLayout();
}

std::vector<Widget*> ListView::getItems() const
{
    std::vector<Widget*> items;
    for (const RefPtr<Widget>& item : m_items) items.push_back(item.get());
    return items;
}

Widget* ListView::getItem(std::size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

long ListView::getIndex(const Widget* item) const
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [item](const RefPtr<Widget>& held) { return held == item; });
    return found == m_items.end() ? -1 : static_cast<long>(found - m_items.begin());
}

void ListView::setItemsMargin(float margin)
{
    m_margin = margin;
    setNeedsLayout();
}

void ListView::setGravity(Gravity gravity)
{
    m_gravity = gravity;
    setNeedsLayout();
}

void ListView::forgetRemovedItems()
{
    Node* inner = getInnerContainer();
    // The held references keep removed items valid, so asking for their parent works. remove_if
    // preserves the order of the rest.
    auto gone = std::remove_if(m_items.begin(), m_items.end(),
                               [inner](const RefPtr<Widget>& item) { return item->getParent() != inner; });
    if (gone == m_items.end()) return;
    m_items.erase(gone, m_items.end());
    setNeedsLayout();
}

// Margin, gravity and item changes set the dirty flag, but a resized item, a new view size or a
// new direction does not, so those are compared here. The count is checked first because the loop
// indexes both vectors together.
bool ListView::layoutIsCurrent() const
{
    if (m_layoutDirty || m_laidOutView != getContentSize() || m_laidOutDirection != getDirection() ||
        m_laidOutSizes.size() != m_items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (extentOf(m_items[i].get()) != m_laidOutSizes[i]) return false;
    }
    return true;
}

void ListView::prepareContent()
{
    forgetRemovedItems();
    if (!layoutIsCurrent()) forceDoLayout();
}

void ListView::forceDoLayout()
{
    forgetRemovedItems();
    const Size view = getContentSize();
    const bool vertical = getDirection() == Direction::VERTICAL;

    m_laidOutSizes.clear();
    float length = 0.0f;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_laidOutSizes.push_back(extentOf(m_items[i].get()));
        length += vertical ? m_laidOutSizes[i].height : m_laidOutSizes[i].width;
        // Margins lie only between items: three items of 40 with margin 10 make 140, not 150.
        if (i > 0) length += m_margin;
    }
    m_laidOutView = view;
    m_laidOutDirection = getDirection();
    m_layoutDirty = false;
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    // Read back because the container is never smaller than the view. With that length of 140 in a
    // view 200 high, the cursor starts at 200 and the items' bottoms land at 160, 110 and 60, so a
    // short list sits at the top.
    const Size inner = getInnerContainerSize();

    // Items follow one another from the start: downwards from the top, or rightwards.
    float cursor = vertical ? inner.height : 0.0f;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Widget* item = m_items[i].get();
        const Size extent = m_laidOutSizes[i];
        Vec2 corner;  // the item's bottom-left corner in the inner container
        if (vertical) {
            cursor -= extent.height;
            corner = Vec2(acrossPosition(m_gravity, inner.width, extent.width), cursor);
            cursor -= m_margin;
        } else {
            // Gravity measures from the top while y grows upwards, hence the subtraction: in a
            // height of 100, an item 30 high has its bottom at 70 for START and at 0 for END.
            corner = Vec2(cursor, inner.height - extent.height - acrossPosition(m_gravity, inner.height, extent.height));
            cursor += extent.width + m_margin;
        }
        const Vec2& anchor = item->getAnchorPoint();
        // A position refers to the anchor point, so the corner is shifted by the anchor's share of
        // the extent: corner 30, width 40 and anchor 0.5 give 60 - 10 = 50.
        item->setPosition(corner.x + anchor.x * extent.width, corner.y + anchor.y * extent.height);
    }
    placeInnerContainer();
}

void ListView::jumpToItem(std::size_t index)
{
    // Done before the lookup, since it may drop items and shift indexes, and the positions read
    // below must be current.
    prepareContent();
    Widget* item = getItem(index);
    if (!item) return;
    const Size extent = extentOf(item);
    const Vec2& anchor = item->getAnchorPoint();
    // Undoes the anchor shift to find the item's top-left corner. In a vertical list with an inner
    // height of 500, a top at 350 asks for offset 150, which jumpToOffset then limits to the
    // scrollable range.
    const Vec2 topLeft(item->getPositionX() - anchor.x * extent.width,
                       item->getPositionY() + (1.0f - anchor.y) * extent.height);
    jumpToOffset(offsetShowingAtStart(topLeft));
}

} // namespace eng::ui
