/*
 * Turns a list into pages by tying scroll offsets to page numbers: page n sits at n times the
 * view's width. A release or scrollToPage only starts an automatic scroll; current_ changes in
 * onAutoScrollEnded, where the offset reached is turned back into a page and the listener is told.
 * Layout and setCurrentPageIndex set current_ themselves and then jump, so they raise no Turning
 * event.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeRef.h"

namespace engine {

std::unique_ptr<PageView> PageView::create() {
    return std::make_unique<PageView>();
}

PageView::PageView() {
    setDirection(Direction::Horizontal);
    setInertiaScrollEnabled(false);
    setBounceEnabled(true);
}

int PageView::clampIndex(int index, const char* what) const {
    const int count = static_cast<int>(getPageCount());
    if (count == 0) return 0;
    if (index < 0 || index >= count) {
        logf("PageView \"%s\": %s page %d outside 0..%d", getName().c_str(), what, index, count - 1);
        return std::clamp(index, 0, count - 1);
    }
    return index;
}

Widget* PageView::addPage(std::unique_ptr<Widget> page) {
    return pushBackCustomItem(std::move(page));
}

Widget* PageView::insertPage(std::unique_ptr<Widget> page, int index) {
    return insertCustomItem(std::move(page), index);
}

void PageView::removePage(Widget* page) {
    const int index = getIndex(page);
    if (index < 0) {
        logf("PageView \"%s\": not a page", getName().c_str());
        return;
    }
    removeItem(index);
}

void PageView::removePageAtIndex(int index) {
    removeItem(index);
}

void PageView::removeAllPages() {
    removeAllItems();
}

void PageView::doLayout() {
    // Pages take the view's size before the base class lays them out, because the list places
    // items by their sizes.
    for (Widget* page : getItems()) page->setContentSize(getContentSize());
    ListView::doLayout();
    const int count = static_cast<int>(getPageCount());
    current_ = count == 0 ? 0 : std::clamp(current_, 0, count - 1);
    // A jump would stop a running settle, so the current page is lined up again only while nothing
    // scrolls.
    if (!isScrolling()) jumpToOffset({pageOffset(current_), 0});
}

void PageView::setCurrentPageIndex(int index) {
    current_ = clampIndex(index, "current");
    jumpToOffset({pageOffset(current_), 0});
}

void PageView::scrollToPage(int index, float seconds) {
    const int target = clampIndex(index, "scroll to");
    startAutoScroll(clampOffset({pageOffset(target), 0}), seconds, true, Motion::Auto);
}

void PageView::handleRelease() {
    const float width = getContentSize().width;
    const float moved = getScrollOffset().x - getPressOffset().x;
    int target = current_;
    // In a view 400 wide the offset must have moved more than 100 points since the press; exactly
    // 100 goes back.
    if (width > 0 && moved > width * kTurnFraction) target = current_ + 1;
    if (width > 0 && moved < -width * kTurnFraction) target = current_ - 1;
    const int count = static_cast<int>(getPageCount());
    target = count == 0 ? 0 : std::clamp(target, 0, count - 1);
    startAutoScroll(clampOffset({pageOffset(target), 0}), kSettleSeconds, true, Motion::Auto);
}

void PageView::onAutoScrollEnded() {
    const float width = getContentSize().width;
    const int count = static_cast<int>(getPageCount());
    if (width <= 0 || count == 0) return;
    // Rounds to the nearest page: offset 500 in a view 320 wide is 1.56, so page 2.
    const int page = std::clamp(static_cast<int>(std::lround(getScrollOffset().x / width)), 0, count - 1);
    if (page == current_) return;
    current_ = page;
    if (!pageCallback_) return;
    EventCallback callback = pageCallback_;
    guard([&] { callback(this, EventType::Turning); });
}

std::unique_ptr<Widget> PageView::createCloneInstance() const {
    return PageView::create();
}

void PageView::copyClonedWidgetChildren(const Widget& model) {
    // The pages must be there first, or the index would be cut to 0 in an empty view.
    ListView::copyClonedWidgetChildren(model);
    if (auto* m = dynamic_cast<const PageView*>(&model)) setCurrentPageIndex(m->current_);
}

}  // namespace engine
