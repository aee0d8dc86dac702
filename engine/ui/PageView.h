#pragma once
// Pages side by side, one view wide each, that a horizontal drag turns. Every
// page is sized to the view. On release the view settles, in 0.3 s easing
// out, on the next page when the drag moved the pages by more than a quarter
// of the view's width that way, else back on the current page. The Turning
// event comes when a settle or a scrollToPage ends on a page other than the
// current one; setCurrentPageIndex jumps without an event.

#include <functional>
#include <memory>

#include "engine/ui/ListView.h"

namespace engine {

class PageView : public ListView {
public:
    enum class EventType { Turning };
    using EventCallback = std::function<void(PageView* sender, EventType type)>;

    static constexpr float kTurnFraction = 0.25f;
    static constexpr float kSettleSeconds = 0.3f;

    static std::unique_ptr<PageView> create();
    PageView();
    const char* getWidgetType() const override { return "PageView"; }

    Widget* addPage(std::unique_ptr<Widget> page);
    Widget* insertPage(std::unique_ptr<Widget> page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    size_t getPageCount() const { return getItemCount(); }
    Widget* getPage(int index) const { return getItem(index); }

    int getCurrentPageIndex() const { return current_; }
    void setCurrentPageIndex(int index);  // at once, no event
    void scrollToPage(int index, float seconds = kSettleSeconds);

    void addEventListener(EventCallback callback) { pageCallback_ = std::move(callback); }

protected:
    void handleRelease() override;
    void onAutoScrollEnded() override;
    void doLayout() override;
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copyClonedWidgetChildren(const Widget& model) override;

private:
    int clampIndex(int index, const char* what) const;
    float pageOffset(int index) const { return static_cast<float>(index) * getContentSize().width; }

    int current_ = 0;
    EventCallback pageCallback_;
};

}  // namespace engine
