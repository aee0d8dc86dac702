// The gold room's screen through the driver: what the first answer shows, the
// progress by the store's share of the limit, the 60 s poll, the collect, and
// the room upgrade flow up to a quick finish.

#include "LabTest.h"
#include "controller/item_manager.h"
#include "view/Layer/lab/GoldLabLayer.h"

namespace labtest {
namespace {

// Adds the gold room's screen straight to the scene, without the hub, and compares its labels,
// bar, buttons and requests with the lab state of the local server. A test sets that state through
// lab(), before or after open(); the screen learns of a later change only from its next request.
// The rooms array counts from 0 while a lab type counts from 1, so rooms[1] is lab type 2, the
// gold room.
class GoldLab : public LabTest {
public:
    // level() stays empty until the first answer, so the wait makes the labels ready to read. It
    // uses EXPECT_TRUE because googletest's ASSERT macros need a void function; after a timeout
    // the test therefore goes on with a screen that has no level.
    GoldLabLayer* open() {
        GoldLabLayer* screen = game_.scene()->addChild(GoldLabLayer::create(false), 10, "GoldLab");
        EXPECT_TRUE(runUntil([&] { return screen->level().has_value(); }));
        return screen;
    }
    // The box is searched for, but "num" must be its direct child. Neither pointer is checked, so
    // both names have to exist.
    std::string text(GoldLabLayer* s, const std::string& box) {
        return s->findChildByName(box)->getChildByName<engine::Text>("num")->getString();
    }
};

TEST_F(GoldLab, TheFirstAnswerShowsLevelRateLimitAndAnEmptyStoreAtZeroThenOnePercent) {
    GoldLabLayer* screen = open();
    EXPECT_EQ(text(screen, "title_bg"), "1");
    EXPECT_EQ(text(screen, "speed_bg"), "90/分钟");
    EXPECT_EQ(text(screen, "capa_bg"), "64800枚");
    EXPECT_EQ(text(screen, "label"), "0");
    EXPECT_EQ(screen->progress()->getPercentage(), 0);
    EXPECT_TRUE(screen->isPolling());
    lab().gold_since = server().unixTime() + 3600;  // nothing stored by the next poll
    game_.advance(61);
    EXPECT_EQ(text(screen, "label"), "0");
    EXPECT_EQ(screen->progress()->getPercentage(), 1) << "a poll shows at least 1 %";
}

TEST_F(GoldLab, ThePercentageIsTakenUpToTheNextWholeNumber) {
    // Expected percentages are gold / 64800 rounded up: 648 is exactly 1 %, 649 is 1.0015 % and
    // becomes 2, and 64799 is 99.998 % and becomes 100.
    struct Case {
        int64_t gold;
        float percent;
    } cases[] = {{64800, 100}, {64799, 100}, {648, 1}, {649, 2}};
    for (const Case& c : cases) {
        lab().gold_stored = c.gold;
        // A start in the future keeps new gold from being added, which would push 648 over the
        // edge to 2 %.
        lab().gold_since = server().unixTime() + 3600;
        GoldLabLayer* screen = open();
        EXPECT_EQ(screen->progress()->getPercentage(), c.percent) << c.gold;
        screen->removeFromParent();
    }
}

TEST_F(GoldLab, ACollectCreditsTheStoreAndRestartsThePoll) {
    lab().gold_stored = 1000;
    lab().gold_since = server().unixTime() + 3600;
    GoldLabLayer* screen = open();
    // Collecting halfway through the interval separates the two timings: a poll counted from the
    // opening would come at 60 s, one counted from the collect at about 90 s.
    game_.advance(30);
    const int64_t gold = model().gold;
    const size_t polls = asked("get_gold_lab_info");
    tapIn(screen, "button_colle");
    ASSERT_TRUE(runUntil([&] { return noticeShows("收集成功!"); }));
    EXPECT_EQ(model().gold, gold + 1000);
    EXPECT_EQ(text(screen, "label"), "0");
    EXPECT_EQ(screen->progress()->getPercentage(), 0);
    EXPECT_TRUE(screen->findChildByName<engine::Button>("button_colle")->isBright());
    // About 85 s after the opening, but only 55 s after the collect.
    game_.advance(55);
    EXPECT_EQ(asked("get_gold_lab_info"), polls) << "no poll 60 s after the opening any more";
    game_.advance(6);
    EXPECT_EQ(asked("get_gold_lab_info"), polls + 1) << "the poll comes 60 s after the collect";
}

TEST_F(GoldLab, ARefusedCollectLeavesTheButtonBright) {
    lab().gold_stored = 1000;
    GoldLabLayer* screen = open();
    lab().rooms[1].status = 0;  // the server now refuses the harvest
    const int64_t gold = model().gold;
    tapIn(screen, "button_colle");
    ASSERT_TRUE(runUntil([&] { return asked("harvest_gold_lab") == 1; }));
    // A refusal gives no success notice to wait for, so a second is run to let the answer arrive.
    game_.advance(1);
    EXPECT_TRUE(screen->findChildByName<engine::Button>("button_colle")->isBright());
    EXPECT_EQ(model().gold, gold);
    EXPECT_FALSE(noticeShows("收集成功!"));
}

TEST_F(GoldLab, AnUpgradeStartsFromThePopUpAndAQuickFinishBringsTheNewLevel) {
    lab().rooms[0].level = 3;  // the command centre above the gold room
    fetchLabInfo();
    // The material and the gold are set on both sides: the client checks its own stock before it
    // asks, and the server keeps a separate one.
    item_manager::getInstance().putItem(12, 1200201, 1);
    serverPlayer().items[1200201] = {1200201, 1, {}};
    serverPlayer().gold = model().gold;
    GoldLabLayer* screen = open();
    engine::Node* button = screen->findChildByName("button_upgrade");
    EXPECT_EQ(button->getChildByName<engine::Text>("label")->getString(), "车间升级");
    tapIn(screen, "button_upgrade");
    PopLayer* pop = popIn(screen);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(countTexts(pop, "生产速度"), 1);
    EXPECT_EQ(countTexts(pop, "90/分钟"), 1);
    EXPECT_EQ(countTexts(pop, "100/分钟"), 1);
    EXPECT_FALSE(static_cast<engine::Widget*>(button)->isBright()) << "dimmed while the pop-up is open";
    tapIn(pop, "button_sure");
    ASSERT_TRUE(runUntil([&] { return noticeShows("开始升级~~~"); }));
    EXPECT_EQ(button->getChildByName<engine::Text>("label")->getString(), "正在升级");
    EXPECT_EQ(button->getChildByName("time_left")->getChildByName<engine::Text>("label")->getString(),
              "00:30:00");
    EXPECT_EQ(lab().levelup_lab, 2);

    game_.advance(1);
    tapIn(screen, "button_upgrade");
    EXPECT_TRUE(runUntil([&] { return noticeShows("车间正在升级"); }, 1));
    pop = nullptr;
    // The first pop-up may still be a child of the screen, so the quick-finish one is picked out
    // as the pop-up without a production speed row.
    for (engine::Node* child : screen->getChildren()) {
        if (auto* p = dynamic_cast<PopLayer*>(child); p && countTexts(p, "生产速度") == 0) pop = p;
    }
    ASSERT_NE(pop, nullptr);
    const int64_t diamonds = model().diamond;
    tapIn(pop, "button_sure");
    ASSERT_TRUE(runUntil([&] { return noticeShows("快速完成成功"); }));
    EXPECT_EQ(model().diamond, diamonds - 5) << "1799 s left: five started six-minute spans";
    // The new level reaches the screen after the notice, so the labels below are read only once it
    // has come.
    ASSERT_TRUE(runUntil([&] { return screen->level() == 2; }));
    EXPECT_EQ(text(screen, "speed_bg"), "100/分钟");
    EXPECT_EQ(text(screen, "capa_bg"), "80000枚");
    EXPECT_EQ(button->getChildByName<engine::Text>("label")->getString(), "车间升级");
}

}  // namespace
}  // namespace labtest
