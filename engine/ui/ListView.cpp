/*
 * Lines widgets up in a scrollable row or column. The scroll view's content parent holds the
 * widgets, while items_ keeps references that fix their order, so an entry counts as an item only
 * while its widget exists and still has that parent. Changes to the items, margin, gravity,
 * direction or size go through doLayout, which first sizes the inner container to fit the items
 * and then positions them inside it.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// How far along an axis the node's box starts before its position, as a fraction of its
// extent: the anchor, mirrored by a negative scale.
float leadFraction(float anchor, float scale) {
    // With anchor 0.25 and scale -1 the result is 0.75: a box 100 wide then starts 75 before its
    // position.
    return scale >= 0 ? anchor : 1 - anchor;
}

}  // namespace

std::unique_ptr<ListView> ListView::create() {
    return std::make_unique<ListView>();
}

ListView::ListView() = default;

// ---- Items

void ListView::prune() {
    const Node* inner = getContentParent();
    // Widgets can be destroyed or reparented without passing through removeChild here, so stale
    // entries are dropped before items_ is indexed.
    std::erase_if(items_, [&](const NodeRef<Widget>& r) {
        Widget* w = r.get();
        return !w || w->getParent() != inner;
    });
}

std::vector<Widget*> ListView::getItems() const {
    // Being const, this filters into a copy instead of pruning, yet yields the same items in the
    // same order as prune would leave.
    const Node* inner = getContentParent();
    std::vector<Widget*> out;
    out.reserve(items_.size());
    for (const NodeRef<Widget>& r : items_) {
        Widget* w = r.get();
        if (w && w->getParent() == inner) out.push_back(w);
    }
    return out;
}

Widget* ListView::addItem(std::unique_ptr<Widget> item, size_t index) {
    if (!item) {
        logf("ListView \"%s\": null item", getName().c_str());
        return nullptr;
    }
    prune();
    // Read before the move below empties `item`.
    const int z = item->getLocalZOrder();
    Widget* raw = ScrollView::addChild(std::move(item), z);
    // An index past the end appends: with 3 items, index 9 inserts at 3.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())),
                  NodeRef<Widget>(raw));
    doLayout();
    return raw;
}

Widget* ListView::pushBackCustomItem(std::unique_ptr<Widget> item) {
    prune();
    return addItem(std::move(item), items_.size());
}

Widget* ListView::insertCustomItem(std::unique_ptr<Widget> item, int index) {
    prune();
    const int count = static_cast<int>(items_.size());
    // An index equal to count is valid and appends. Others are logged and clamped, so the item is
    // still inserted: with 3 items, -2 becomes 0 and 9 becomes 3.
    if (index < 0 || index > count) {
        logf("ListView \"%s\": insert at %d outside 0..%d", getName().c_str(), index, count);
        index = std::clamp(index, 0, count);
    }
    return addItem(std::move(item), static_cast<size_t>(index));
}

Widget* ListView::getItem(int index) const {
    std::vector<Widget*> items = getItems();
    if (index < 0 || index >= static_cast<int>(items.size())) {
        logf("ListView \"%s\": no item %d of %zu", getName().c_str(), index, items.size());
        return nullptr;
    }
    return items[static_cast<size_t>(index)];
}

int ListView::getIndex(const Widget* item) const {
    std::vector<Widget*> items = getItems();
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) return;
    prune();
    std::erase_if(items_, [&](const NodeRef<Widget>& r) { return r.get() == item; });
    // The qualified call bypasses the override below, which would look the item up and lay out a
    // second time.
    ScrollView::removeChild(item, true);
    doLayout();
}

void ListView::removeLastItem() {
    // A count of 0 gives index -1, which getItem logs and rejects.
    removeItem(static_cast<int>(getItemCount()) - 1);
}

void ListView::removeAllItems() {
    // The copy keeps the pointers available after items_ is cleared, and the layout runs once at
    // the end rather than per item.
    std::vector<Widget*> items = getItems();
    items_.clear();
    for (Widget* item : items) ScrollView::removeChild(item, true);
    doLayout();
}

void ListView::removeChild(Node* child, bool cleanup) {
    auto* w = dynamic_cast<Widget*>(child);
    // Children that are not items go straight to the base class and cause no layout.
    if (w && getIndex(w) >= 0) {
        std::erase_if(items_, [&](const NodeRef<Widget>& r) { return r.get() == w; });
        ScrollView::removeChild(child, cleanup);
        doLayout();
        return;
    }
    ScrollView::removeChild(child, cleanup);
}

// ---- Layout

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

void ListView::doLayout() {
    // A nested call, such as one from a size change raised below, is dropped rather than queued.
    if (laying_) return;
    laying_ = true;
    prune();
    const std::vector<Widget*> items = getItems();
    const bool horizontal = getDirection() == Direction::Horizontal;
    const Size view = getContentSize();

    auto extentOf = [](const Widget* w) {
        const Size s = w->getContentSize();
        return Size(s.width * std::fabs(w->getScaleX()), s.height * std::fabs(w->getScaleY()));
    };
    float total = 0;
    for (const Widget* w : items) total += horizontal ? extentOf(w).width : extentOf(w).height;
    // The margin goes only between items: three of 40 with margin 10 make 140. The empty check
    // matters because size() - 1 is unsigned and would wrap.
    if (!items.empty()) total += margin_ * static_cast<float>(items.size() - 1);
    setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    // Read back so that positions follow the size the container really took, which need not equal
    // the one requested.
    const Size inner = getInnerContainerSize();

    // Y grows upwards, so a column starts at the top edge and works down: in a height of 140,
    // three items of 40 with margin 10 get their bottoms at 100, 50 and 0.
    float cursor = horizontal ? 0 : inner.height;
    for (Widget* w : items) {
        const Size e = extentOf(w);
        const Vec2 a = w->isIgnoreAnchorPointForPosition() ? Vec2() : w->getAnchorPoint();
        const float leadX = e.width * leadFraction(a.x, w->getScaleX());
        const float leadY = e.height * leadFraction(a.y, w->getScaleY());
        if (horizontal) {
            // Centring is the fallback, so a gravity meant for the other axis, such as Left in a
            // row, also centres.
            float bottom = (inner.height - e.height) / 2;
            if (gravity_ == Gravity::Top) bottom = inner.height - e.height;
            if (gravity_ == Gravity::Bottom) bottom = 0;
            w->setPosition(cursor + leadX, bottom + leadY);
            cursor += e.width + margin_;
        } else {
            float left = (inner.width - e.width) / 2;
            if (gravity_ == Gravity::Left) left = 0;
            if (gravity_ == Gravity::Right) left = inner.width - e.width;
            w->setPosition(left + leadX, cursor - e.height + leadY);
            cursor -= e.height + margin_;
        }
    }
    laying_ = false;
}

// ---- Cloning

std::unique_ptr<Widget> ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copySpecialProperties(const Widget& model) {
    ScrollView::copySpecialProperties(model);
    auto* m = dynamic_cast<const ListView*>(&model);
    if (!m) return;
    // Assigned directly instead of through the setters, so no layout runs here.
    margin_ = m->margin_;
    gravity_ = m->gravity_;
}

void ListView::copyClonedWidgetChildren(const Widget& model) {
    auto* m = dynamic_cast<const ListView*>(&model);
    if (!m) {
        ScrollView::copyClonedWidgetChildren(model);
        return;
    }
    for (Widget* item : m->getItems()) pushBackCustomItem(item->clone());
    // Comes last because the scroll range depends on the inner size that adding the clones has
    // set.
    jumpToOffset(m->getScrollOffset());
}

}  // namespace engine
