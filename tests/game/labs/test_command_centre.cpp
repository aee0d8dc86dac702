// The command centre through the driver, on a scripted assist-job service: the
// board's order, count and row states, the quick finish priced from the list as
// received, the paid refresh, and the refresh hint by the hour.

#include "LabTest.h"
#include "data/HelpGirlTables.h"
#include "view/Layer/lab/CommandLayer.h"

namespace labtest {
namespace {

class CommandCentre : public LabTest {
public:
    void SetUp() override {
        LabTest::SetUp();
        hour_ = CommandLayer::localHour;
        adventure_jobs::getAdventureList = [this](adventure_jobs::ListCallback cb) {
            ++lists;
            cb(jobs, 1);
        };
    }
    CommandLayer* open() {
        // Under the pop-ups the screen opens on the running scene, as inside the switcher.
        CommandLayer* screen = game_.scene()->addChild(CommandLayer::create(false), 0, "CenterLab");
        game_.stepFrames(2);
        return screen;
    }
    engine::Node* row(CommandLayer* screen, int64_t order) {
        return screen->findChildByName("job_" + std::to_string(order));
    }
    std::string rowText(engine::Node* row, const std::string& box) {
        return row->getChildByName(box)->getChildByName<engine::Text>("label")->getString();
    }

    void TearDown() override {
        CommandLayer::localHour = hour_;
        LabTest::TearDown();
    }

    std::vector<adventure_job> jobs;
    int lists = 0;
    std::function<int()> hour_;
};

TEST_F(CommandCentre, TheBoardShowsFinishedThenWorkingThenFreeJobsWithTheirCount) {
    jobs = {{1, 4, 0, 0, {}}, {2, 3, 1, 359, {}}, {3, 6, 0, 0, {}},
            {4, 5, 2, 0, {}}, {5, 2, 1, 2, {}},   {6, 1, 0, 0, {}}};
    CommandLayer* screen = open();
    std::vector<int64_t> ids;
    for (const adventure_job& job : screen->rows()) ids.push_back(job.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{5, 2, 3, 1, 4, 6}));
    EXPECT_EQ(screen->findChildByName("label_num")->getChildByName<engine::Text>("num")->getString(), "3/6");
    EXPECT_TRUE(screen->findChildByName("panel_back")->isVisible());

    EXPECT_EQ(rowText(row(screen, 4), "timeleft_bg"), "任务完成");
    EXPECT_EQ(rowText(row(screen, 4), "button_gainawards"), "打工归来");
    EXPECT_EQ(rowText(row(screen, 2), "timeleft_bg"), "00:05:59");
    EXPECT_EQ(rowText(row(screen, 6), "timeleft_bg"), "30 min") << "task 1 takes half an hour";
    EXPECT_EQ(rowText(row(screen, 6), "title"), data::adventure_task_data().find(1)->name);

    // A working row counts down on its own and keeps its button until the list comes again.
    game_.advance(3);
    EXPECT_EQ(rowText(row(screen, 5), "timeleft_bg"), "打工归来");
    EXPECT_EQ(rowText(row(screen, 5), "button_gainawards"), "加速打工");
}

TEST_F(CommandCentre, AnEmptyListCountsZero) {
    CommandLayer* screen = open();
    EXPECT_EQ(screen->findChildByName("label_num")->getChildByName<engine::Text>("num")->getString(), "0/0");
}

TEST_F(CommandCentre, AQuickFinishIsPricedFromTheListAsReceived) {
    struct Case {
        int64_t seconds;
        bool sent;  // with one diamond held
    } cases[] = {{359, true}, {361, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        jobs = {{1, 2, 1, c.seconds, {}}};
        int finishes = 0;
        adventure_jobs::quick_get_adventure_awards = [&](int64_t order, adventure_jobs::AwardCallback cb) {
            EXPECT_EQ(order, 1);
            ++finishes;
            cb(1, {{{1100001, 3}}, {10, 20}});
        };
        model().diamond = 1;
        CommandLayer* screen = open();
        game_.advance(30);  // the row's own count moves on; the price does not
        tapIn(row(screen, 1), "button_gainawards");
        PopLayer* pop = popIn(game_.scene());
        ASSERT_NE(pop, nullptr);
        const int before = lists;
        tapIn(pop, "button_sure");
        game_.stepFrames(30);
        EXPECT_EQ(finishes, c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(lists, before + 1) << "the list is asked for again";
            const data::HelpGirlLevelRow* l10 = data::HelpGirl_level_data().find(10);
            const data::HelpGirlLevelRow* l20 = data::HelpGirl_level_data().find(20);
            EXPECT_EQ(countTexts(game_.scene(), data::jobFinishedNotice({l10->gainexp, l20->gainexp}, 1)), 1);
        }
        game_.scene()->removeAllChildren();
        game_.stepFrames(2);
    }
}

TEST_F(CommandCentre, APaidRefreshIsOfferedWhileRefreshesRemain) {
    int used = 10;
    int refreshes = 0;
    adventure_jobs::getAdventureRefreshTime = [&](std::function<void(int, int)> cb) { cb(1, used); };
    adventure_jobs::refreshAdventureList = [&](adventure_jobs::ListCallback cb) {
        ++refreshes;
        cb({}, 1);
    };
    CommandLayer* screen = open();
    tapIn(screen, "button_refresh");
    EXPECT_TRUE(runUntil([&] { return noticeShows("刷新次数已用完"); }, 1));
    EXPECT_EQ(popIn(game_.scene()), nullptr);

    // Nine used: the last one at the price of row 8010 (150 diamonds).
    used = 9;
    game_.advance(4);
    struct Case {
        int64_t diamonds;
        int refreshes;
    } cases[] = {{149, 0}, {150, 1}};
    for (const Case& c : cases) {
        model().diamond = c.diamonds;
        refreshes = 0;
        tapIn(screen, "button_refresh");
        PopLayer* pop = popIn(game_.scene());
        ASSERT_NE(pop, nullptr);
        tapIn(pop, "button_sure");
        game_.stepFrames(30);
        EXPECT_EQ(refreshes, c.refreshes) << c.diamonds << " diamonds";
        while (PopLayer* left = popIn(game_.scene())) left->removeFromParent();
    }
}

TEST_F(CommandCentre, AFreeJobIsStaffedInItsSetUpPanelAndStarted) {
    jobs = {{7, 1, 0, 0, {}}};
    adventure_jobs::getAdventureInfo = [](int64_t task) {
        EXPECT_EQ(task, 1);
        return std::vector<adventure_slot>{{"无限制", {}, {}}, {"限定风属性", {"wind"}, {2}}};
    };
    int pickers = 0;
    adventure_jobs::createGirlPicker = [&](int slot, int64_t) {
        ++pickers;
        EXPECT_EQ(slot, 2);
        return engine::Node::create();
    };
    std::vector<int64_t> sent;
    adventure_jobs::startAdventure = [&](int64_t order, int64_t id, std::vector<int64_t> families,
                                         std::function<void(int)> cb) {
        EXPECT_EQ(order, 7);
        EXPECT_EQ(id, 1);
        sent = families;
        cb(1);
    };
    CommandLayer* screen = open();
    tapIn(row(screen, 7), "button_gainawards");
    engine::Node* panel = game_.scene()->getChildByName("addgirl");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getChildByName<engine::Text>("time_need")->getString(), "30 min");
    EXPECT_EQ(countTexts(panel, "限定风属性"), 1);
    EXPECT_FALSE(panel->getChildByName("panel_add")->getChildByName("panel_add_3")->isVisible());
    auto* go = panel->getChildByName<engine::Button>("button_go");
    EXPECT_FALSE(go->isBright()) << "no girl chosen yet";

    tapIn(panel->getChildByName("panel_add")->getChildByName("panel_add_2"), "button_add");
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(FilterAttr, std::vector<std::string>{"wind"});
    EXPECT_EQ(FilterClass, std::vector<int64_t>{2});
    EXPECT_EQ(Adclick, 2);
    EXPECT_FALSE(panel->isVisible());

    // The picker's choice, as it leaves it.
    const data::HelpGirlRow& girl = *data::HelpGirl_data().begin();
    AdTeam = {{2, girl.id}};
    panel->setVisible(true);
    go->setBright(true);
    const int before = lists;
    tapIn(panel, "button_go");
    EXPECT_EQ(sent, std::vector<int64_t>{girl.type});
    EXPECT_TRUE(runUntil([&] { return noticeShows("正在完成打工任务中！"); }, 1));
    EXPECT_EQ(game_.scene()->getChildByName("addgirl"), nullptr);
    EXPECT_EQ(lists, before + 1);
}

TEST_F(CommandCentre, TheRefreshHintFollowsTheHour) {
    struct Case {
        int hour;
        const char* text;
    } cases[] = {{0, "12点再次刷新"},  {11, "12点再次刷新"}, {12, "18点再次刷新"},
                 {17, "18点再次刷新"}, {18, "24点再次刷新"}, {23, "24点再次刷新"}};
    for (const Case& c : cases) EXPECT_EQ(CommandLayer::freshTimeText(c.hour), c.text) << c.hour;
    CommandLayer::localHour = [] { return 11; };
    CommandLayer* screen = open();
    EXPECT_EQ(screen->findChildByName<engine::Text>("fresh_time")->getString(), "12点再次刷新");
}

}  // namespace
}  // namespace labtest
