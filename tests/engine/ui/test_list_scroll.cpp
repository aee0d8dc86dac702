/*
 * Checks how lists, scroll views and page views lay out their content and move it by jumps, drags,
 * inertia, bounces and timed scrolls. Content lives in an inner container whose y counts upwards,
 * while the scroll offset counts from the top down: position = offset + view height - inner
 * height. Touches and stepped frames drive the views, at 60 frames a second, so durations are
 * checked as frame counts, 0.3 s being 18 frames. The scroller's listener writes into events_ and
 * lastOffset_, which tests clear when they need to tell new events from old.
 */
#include <tuple>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// Rows keep the default anchor, so the positions checked in the tests are those of their lower
// left corners unless a test sets another anchor.
std::unique_ptr<Layout> row(float w, float h, const std::string& name = "") {
    auto r = Layout::create();
    r->setContentSize({w, h});
    r->setName(name);
    return r;
}

// Values come in item order. As y grows upwards, a vertical list gives falling numbers.
std::vector<float> itemYs(const ListView* list) {
    std::vector<float> ys;
    for (const Widget* w : list->getItems()) ys.push_back(w->getPositionY());
    return ys;
}

// Widgets are handed to the scene through add() and used by raw pointer afterwards. The event
// record is shared by every scroller a test makes, so two of them in one test write into the same
// text.
class Lists : public UiTest {
protected:
    // A 400 x 300 vertical list at the lower left of the screen.
    ListView* list(float margin = 10) {
        auto l = ListView::create();
        l->setContentSize({400, 300});
        l->setItemsMargin(margin);
        return add(std::move(l));
    }
    // A 500 x 200 view onto a 500 x 1200 inner area, at (70, 400).
    ScrollView* scroller() {
        auto s = ScrollView::create();
        s->setPosition(70, 400);
        s->setContentSize({500, 200});
        s->setInnerContainerSize({500, 1200});
        ScrollView* raw = add(std::move(s));
        raw->addEventListener([this](ScrollView*, ScrollView::EventType t, Vec2 offset) {
            // Indexed by the number of the event type, so the names must stand in the same order
            // as ScrollView::EventType.
            static const char* names[] = {"scrolling", "top",       "bottom",     "left",        "right",
                                          "bounceTop", "bounceBot", "bounceLeft", "bounceRight", "ended"};
            // Plain scrolling events would flood the text, so they only update the offset below.
            if (t != ScrollView::EventType::Scrolling)
                events_ += names[static_cast<int>(t)] + std::string(" ");
            lastOffset_ = offset;
        });
        return raw;
    }
    std::string events_;
    // No scroll leads to this value, so finding it unchanged means that no event came.
    Vec2 lastOffset_{-1, -1};
};

}  // namespace

TEST_F(Lists, ItemsStackFromTheTopWithTheirMargin) {
    ListView* l = list();
    l->pushBackCustomItem(row(300, 100, "a"));
    l->pushBackCustomItem(row(300, 100, "b"));
    l->pushBackCustomItem(row(300, 100, "c"));
    // Three rows of 100 and two margins of 10 make 320. The first row starts at 320 - 100 = 220
    // and each next one lies 110 lower. No frame is stepped: the layout must be current as soon as
    // it is read.
    EXPECT_EQ(l->getInnerContainerSize(), Size(400, 320));
    EXPECT_EQ(itemYs(l), (std::vector<float>{220, 110, 0}));
    EXPECT_EQ(l->getItem(0)->getPositionX(), 50) << "centred across";

    l->insertCustomItem(row(300, 50, "new"), 1);
    // The new row adds its 50 and one more margin. It lies at 380 - 100 - 10 - 50 = 220, and the
    // rows after it keep their y because they are placed from the bottom end.
    EXPECT_EQ(l->getInnerContainerSize(), Size(400, 380));
    EXPECT_EQ(itemYs(l), (std::vector<float>{280, 220, 110, 0}));
    EXPECT_EQ(l->getIndex(l->getChildByName<Widget>("new")), 1);

    l->removeItem(0);
    // 250 of items and 20 of margins: shorter than the view, so the inner area is the view's height.
    EXPECT_EQ(l->getInnerContainerSize(), Size(400, 300));
    // Items hang from the top of the 300 high area, so the 30 left over lies under the last one.
    EXPECT_EQ(itemYs(l), (std::vector<float>{250, 140, 30}));
    EXPECT_EQ(l->getItem(0)->getName(), "new");

    l->setItemsMargin(0);
    EXPECT_EQ(itemYs(l), (std::vector<float>{250, 150, 50}));
}

TEST_F(Lists, BadIndicesAreReportedAndChangeNothing) {
    ListView* l = list();
    l->pushBackCustomItem(row(300, 100, "a"));
    LogCapture log;
    EXPECT_EQ(l->getItem(1), nullptr);
    EXPECT_EQ(l->getItem(-1), nullptr);
    l->removeItem(5);
    EXPECT_EQ(l->getItemCount(), 1u);
    // A bad index for an insert does not lose the row: it goes to the end. The end itself, 1 here,
    // is a valid place, which is why the report gives the range as 0..1.
    l->insertCustomItem(row(300, 100, "far"), 9);
    EXPECT_EQ(l->getItem(1)->getName(), "far") << "put at the end";
    EXPECT_EQ(l->getIndex(nullptr), -1);
    EXPECT_TRUE(log.contains("no item 1 of 1"));
    EXPECT_TRUE(log.contains("insert at 9 outside 0..1"));
}

TEST_F(Lists, ItemRemovedBehindTheListsBackLeavesIt) {
    ListView* l = list();
    l->pushBackCustomItem(row(300, 100, "a"));
    Widget* b = l->pushBackCustomItem(row(300, 100, "b"));
    l->pushBackCustomItem(row(300, 100, "c"));
    // This goes past the list's own removeItem, yet the item must leave the list's count too, or
    // the list would hold a pointer to a row it no longer has.
    b->removeFromParent();
    EXPECT_EQ(l->getItemCount(), 2u);
    l->refreshView();
    // Two rows and one margin make 210, less than the view's 300, so they are placed from the top:
    // 300 - 100 = 200, then 90.
    EXPECT_EQ(itemYs(l), (std::vector<float>{200, 90}));
    l->removeAllItems();
    EXPECT_EQ(l->getItemCount(), 0u);
    EXPECT_EQ(l->getChildrenCount(), 0u);
}

TEST_F(Lists, GravityPlacesItemsAcrossTheLine) {
    struct Row {
        ListView::Gravity gravity;
        float x;  // of an item 200 wide, anchored at its centre, scaled by 0.5 (so 100 wide)
    };
    // The anchor is the centre, so x is an edge plus or minus half the scaled width: 0 + 50 at the
    // left, 400 - 50 at the right. Top has no meaning across a vertical list and falls back to the
    // centre.
    const Row rows[] = {{ListView::Gravity::Left, 50},
                        {ListView::Gravity::Right, 350},
                        {ListView::Gravity::CenterHorizontal, 200},
                        {ListView::Gravity::Top, 200}};
    ListView* l = list();
    auto item = row(200, 100);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setScale(0.5f);
    Widget* w = l->pushBackCustomItem(std::move(item));
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.gravity));
        l->setGravity(r.gravity);
        EXPECT_EQ(w->getPositionX(), r.x);
        EXPECT_EQ(w->getPositionY(), 275) << "top of the 50 high box at the top";
    }
}

TEST_F(Lists, HorizontalListRunsFromTheLeft) {
    ListView* l = list(5);
    l->setDirection(ScrollView::Direction::Horizontal);
    l->setGravity(ListView::Gravity::Bottom);
    l->pushBackCustomItem(row(150, 100));
    l->pushBackCustomItem(row(150, 200));
    l->pushBackCustomItem(row(150, 100));
    // 3 * 150 + 2 * 5 = 460. The height stays that of the view, and Bottom puts rows of both
    // heights at y 0.
    EXPECT_EQ(l->getInnerContainerSize(), Size(460, 300));
    std::vector<Vec2> at;
    for (const Widget* w : l->getItems()) at.push_back(w->getPosition());
    EXPECT_EQ(at, (std::vector<Vec2>{{0, 0}, {155, 0}, {310, 0}}));
    l->jumpToRight();
    // The right end shows when the container has moved left by what does not fit: 400 - 460 = -60.
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(-60, 0));
}

TEST_F(Lists, JumpToBottomAndPercentJumpsMoveTheInnerContainer) {
    ListView* l = list();
    for (int i = 0; i < 4; ++i) l->pushBackCustomItem(row(300, 100));  // 430 high, 130 to scroll
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(0, -130)) << "a new list shows its top";
    l->jumpToBottom();
    EXPECT_EQ(l->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_EQ(l->getScrolledPercentVertical(), 100);
    // Pushing keeps the distance from the top: a chat list scrolls to its newest row itself.
    l->pushBackCustomItem(row(300, 100));
    // Five rows are 540 high, so the range grows from 130 to 240 while the offset stays at 130.
    // The view is therefore no longer at the bottom until it jumps again.
    EXPECT_EQ(l->getScrollOffset(), Vec2(0, 130));
    l->jumpToBottom();
    EXPECT_EQ(l->getScrollOffset(), Vec2(0, 240));

    ScrollView* s = scroller();
    struct Row {
        float percent;
        float offset;
    };
    // The range is 1200 - 200 = 1000, so 25 percent is 250 and the container lies at 250 + 200 -
    // 1200 = -750. Percentages outside 0..100 are cut to the nearer end.
    const Row rows[] = {{0, 0}, {25, 250}, {100, 1000}, {150, 1000}, {-10, 0}, {50, 500}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.percent);
        s->jumpToPercentVertical(r.percent);
        EXPECT_EQ(s->getScrollOffset().y, r.offset);
        EXPECT_EQ(s->getInnerContainerPosition().y, r.offset + 200 - 1200);
    }
}

TEST_F(Lists, ScrollEventsCarryTheOffsetAndEdgeArrivals) {
    ScrollView* s = scroller();
    s->jumpToBottom();
    EXPECT_EQ(events_, "bottom ");
    EXPECT_EQ(lastOffset_, Vec2(0, 1000));
    s->jumpToPercentVertical(40);
    s->jumpToPercentVertical(40);
    EXPECT_EQ(lastOffset_, Vec2(0, 400));
    s->jumpToTop();
    // The two jumps to 40 percent end between the edges, so they add nothing to the text.
    EXPECT_EQ(events_, "bottom top ");
    lastOffset_ = {-1, -1};
    s->jumpToTop();
    EXPECT_EQ(lastOffset_, Vec2(-1, -1)) << "no change, no event";
}

TEST_F(Lists, ChildrenLiveInTheInnerContainer) {
    ScrollView* s = scroller();
    Widget* image = s->addChild(row(50, 50, "image_role"));
    EXPECT_EQ(image->getParent(), s->getInnerContainer());
    EXPECT_EQ(s->getChildByName("image_role"), image);
    EXPECT_EQ(s->findByPath("image_role"), image);
    image->setPosition(0, 1150);  // at the top of the inner area
    // At the top the container lies at 200 - 1200 = -1000 within the view, so the image is at 400
    // - 1000 + 1150 = 550. At the bottom the container is at 0 and nothing is taken off.
    EXPECT_EQ(image->convertToWorldSpace({0, 0}), Vec2(70, 400 + 150));
    s->jumpToBottom();
    EXPECT_EQ(image->convertToWorldSpace({0, 0}), Vec2(70, 400 + 1150));
}

TEST_F(Lists, DragThatBeginsOnAButtonScrollsTheListAndCancelsTheButton) {
    ListView* l = list(0);
    // Without this the release would leave the list gliding, and the position of the middle button
    // read later would no longer hold.
    l->setInertiaScrollEnabled(false);
    for (int i = 0; i < 5; ++i) {
        Layout* r = static_cast<Layout*>(l->pushBackCustomItem(row(400, 100)));
        auto b = Button::create("images/button_normal.png");
        b->setPosition(200, 50);
        r->addChild(std::move(b));
    }
    // 500 high in a 300 high view; the first row (top) is at y 200..300 on screen.
    Button* first = static_cast<Button*>(l->getItem(0)->getChildren()[0]);
    TouchLog log;
    log.attach(first);
    tap({200, 250});
    EXPECT_EQ(log.text, "B E click ") << "a tap still clicks";

    log.text.clear();
    down({200, 250});
    move({200, 255});  // within the take-over distance: the button keeps the touch
    EXPECT_TRUE(first->isHighlighted());
    EXPECT_EQ(l->getScrollOffset(), Vec2(0, 0));
    // 80 from the press at 250, not 75 from the last move: the distance held back while the button
    // had the touch is made up at once.
    move({200, 330});
    EXPECT_EQ(l->getScrollOffset(), Vec2(0, 80)) << "the whole way from the press";
    EXPECT_FALSE(first->isHighlighted());
    up({200, 330});
    EXPECT_EQ(log.text, "B M C ") << "cancelled when the list took over; nothing at the end";

    // Across the scroll direction nothing is taken over.
    log.text.clear();
    Button* middle = static_cast<Button*>(l->getItem(2)->getChildren()[0]);
    log.attach(middle);
    const Vec2 at = centreOf(middle);
    down(at);
    // 40 is well past the 5 that was tolerated above, but sideways it does not count for a
    // vertical list. The button keeps the touch and, still under the finger, clicks.
    move(at + Vec2(40, 0));
    up(at + Vec2(40, 0));
    EXPECT_EQ(log.text, "B M E click ");
}

TEST_F(Lists, InertiaCarriesOnDeceleratesAndStopsTheSameWayEveryTime) {
    // Each call uses a new scroller and takes it out again, so the next one meets the touch at the
    // same place with nothing in front. The frame limit ends the loop even if the view never came
    // to rest.
    auto fling = [this](bool inertia) {
        ScrollView* s = scroller();
        s->setInertiaScrollEnabled(inertia);
        drag({300, 450}, {300, 550});
        const float released = s->getScrollOffset().y;
        std::vector<float> steps;
        for (int frame = 0; frame < 200 && s->isAutoScrolling(); ++frame) {
            const float before = s->getScrollOffset().y;
            director()->step();
            steps.push_back(s->getScrollOffset().y - before);
        }
        const float end = s->getScrollOffset().y;
        s->removeFromParent();
        return std::make_tuple(released, steps, end);
    };
    auto [released, steps, end] = fling(true);
    EXPECT_EQ(released, 100);
    ASSERT_GT(steps.size(), 10u);
    EXPECT_LT(steps.size(), 200u) << "it stops by itself";
    // The release speed is 100 / (4 / 60) = 1500 points a second, so the first frame moves 25.
    EXPECT_NEAR(steps[0], 1500.0f / 60, 0.01f) << "100 points in 4 frames";
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]);
    EXPECT_GT(end, 400);
    EXPECT_LE(end, 1000);

    auto [released2, steps2, end2] = fling(true);
    // Compared exactly, not nearly: the same touches and frame times must give the same floats.
    EXPECT_EQ(steps2, steps);
    EXPECT_EQ(end2, end);

    auto [released3, steps3, end3] = fling(false);
    EXPECT_TRUE(steps3.empty());
    EXPECT_EQ(end3, 100);
}

TEST_F(Lists, InertiaStopsAtTheEdgeWithoutBounce) {
    ScrollView* s = scroller();
    s->jumpToPercentVertical(95);  // 950 of 1000
    events_.clear();
    // The drag reaches 990 and inertia has only 10 left to run. It must stop dead at 1000 and
    // report the edge once, with no bounce event.
    drag({300, 450}, {300, 490});  // 40 more, then a fast release
    director()->stepFrames(10);
    EXPECT_EQ(s->getScrollOffset().y, 1000);
    EXPECT_FALSE(s->isAutoScrolling());
    EXPECT_EQ(events_, "bottom ");
}

TEST_F(Lists, OverscrollBouncesBackToTheEdge) {
    ScrollView* s = scroller();
    s->setBounceEnabled(true);
    // Inertia is off so that after the release only the bounce moves the view.
    s->setInertiaScrollEnabled(false);
    drag({300, 550}, {300, 450});  // pull the top down by 100
    EXPECT_EQ(s->getScrollOffset().y, -50) << "past the edge at half speed";
    EXPECT_TRUE(s->getVerticalScrollBar().visible);
    director()->stepFrames(17);
    EXPECT_LT(s->getScrollOffset().y, 0);
    // Neither going past the edge nor the way back counts as an arrival; the event comes when the
    // bounce is over.
    EXPECT_EQ(events_, "");
    director()->step();  // 0.3 s: frame 18
    EXPECT_EQ(s->getScrollOffset().y, 0);
    EXPECT_EQ(events_, "bounceTop ");
    EXPECT_FALSE(s->getVerticalScrollBar().visible) << "hidden again when still";

    s->setBounceEnabled(false);
    drag({300, 550}, {300, 450});
    EXPECT_EQ(s->getScrollOffset().y, 0) << "without bounce the edge holds";
}

TEST_F(Lists, ScrollToPercentTakesItsTimeAndEnds) {
    ScrollView* s = scroller();
    s->scrollToPercentVertical(50, 1.0f, false);
    director()->stepFrames(30);
    // Half the time gives half the way, so with false as the last argument the speed is even.
    EXPECT_NEAR(s->getScrollOffset().y, 250, 0.01);
    EXPECT_EQ(events_, "");
    director()->stepFrames(30);
    EXPECT_EQ(s->getScrollOffset().y, 500);
    // 500 lies between the edges, so the end of the scroll is the only event.
    EXPECT_EQ(events_, "ended ");
    EXPECT_FALSE(s->isAutoScrolling());

    // A touch on the view stops it where it is.
    s->scrollToTop(1.0f, true);
    director()->stepFrames(10);
    const float at = s->getScrollOffset().y;
    down({300, 500});
    director()->stepFrames(10);
    EXPECT_EQ(s->getScrollOffset().y, at);
    up({300, 500});
}

TEST_F(Lists, InnerContainerIsNeverSmallerThanTheViewAndKeepsItsOffset) {
    ScrollView* s = scroller();
    s->jumpToPercentVertical(30);
    s->setInnerContainerSize({100, 50});
    // Each side is raised to at least the view's. Nothing is left to scroll then, which forces the
    // offset to 0.
    EXPECT_EQ(s->getInnerContainerSize(), Size(500, 200));
    EXPECT_EQ(s->getScrollOffset(), Vec2(0, 0));
    s->setInnerContainerSize({500, 2000});
    s->jumpToPercentVertical(50);
    s->setInnerContainerSize({500, 1200});
    // 50 percent of 2000 - 200 is 900, which still fits the new range of 1000. The taller view
    // below shrinks the range to 1200 - 400 = 800, and there the offset is cut.
    EXPECT_EQ(s->getScrollOffset(), Vec2(0, 900)) << "kept, then cut to the new range";
    s->setContentSize({500, 400});
    EXPECT_EQ(s->getScrollOffset(), Vec2(0, 800));
}

TEST_F(Lists, PageViewTurnsOnADragPastAQuarter) {
    auto p = PageView::create();
    p->setPosition(100, 400);
    p->setContentSize({400, 200});
    PageView* pages = add(std::move(p));
    for (int i = 0; i < 3; ++i) pages->addPage(row(10, 10, "page_" + std::to_string(i + 1)));
    // The page was made 10 by 10: addPage stretches it to the view and places it at its index
    // times the width.
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(400, 200));
    EXPECT_EQ(pages->getPage(1)->getPosition(), Vec2(400, 0));
    int turns = 0;
    pages->addEventListener([&](PageView*, PageView::EventType) { ++turns; });

    drag({450, 500}, {300, 500});  // 150 of 400
    director()->stepFrames(17);
    // The index changes when the page has arrived, not on release, so it is still the old one a
    // frame before the end.
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    director()->step();
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getScrollOffset(), Vec2(400, 0));
    EXPECT_EQ(turns, 1);

    // A quarter of 400 is 100. The first drag of 150 passes it; this one does not, so the page
    // slides back and no turn is reported.
    drag({300, 500}, {380, 500});  // 80 back: not enough
    director()->stepFrames(18);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getScrollOffset(), Vec2(400, 0));
    EXPECT_EQ(turns, 1);

    pages->setCurrentPageIndex(2);
    EXPECT_EQ(pages->getScrollOffset(), Vec2(800, 0));
    EXPECT_EQ(turns, 1) << "jumps raise no event";
    pages->scrollToPage(0);
    director()->stepFrames(18);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(turns, 2);
}

TEST_F(Lists, ViewTakenOutWithCleanupStopsWhereItIs) {
    ScrollView* s = scroller();
    s->setBounceEnabled(true);
    drag({300, 550}, {300, 450});  // past the top, bouncing back
    ASSERT_TRUE(s->isAutoScrolling());
    // detachChild hands ownership back, which keeps the view alive outside the scene while
    // cleanupTree stops its running bounce.
    std::unique_ptr<Node> taken = scene_->detachChild(s);
    taken->cleanupTree();
    ScrollView* back =
        scene_->addChild(std::unique_ptr<ScrollView>(static_cast<ScrollView*>(taken.release())));
    EXPECT_FALSE(back->isAutoScrolling());
    // The drag had left the view past the edge; back in the scene it rests on the edge itself.
    EXPECT_EQ(back->getScrollOffset(), Vec2(0, 0));
    back->scrollToBottom(0.5f, false);
    director()->stepFrames(30);
    EXPECT_EQ(back->getScrollOffset(), Vec2(0, 1000)) << "its timer works again";
}
