// The command centre through the driver on the server's own job board: the
// board's order, count and row states, the quick finish priced from the list as
// received, the paid refresh, a free job staffed through the job-team picker,
// the refresh hint by the hour, and the hub's dot that follows the jobs.

#include "LabTest.h"
#include "controller/Helpgirl_manager.h"
#include "controller/alert_manager.h"
#include "controller/global_func.h"
#include "data/HelpGirlTables.h"
#include "data/StageTables.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/lab/CommandLayer.h"

namespace labtest {
namespace {

constexpr int64_t kWindGirl = 3040101;  // owned by the "developed" player, level 6, idle

// Each test writes the job board on the server first and then opens the screen, which fetches its
// list from there. The helpers read the rows as a player sees them, through the widgets' names and
// labels.
class CommandCentre : public LabTest {
public:
    void SetUp() override {
        LabTest::SetUp();
        // localHour is a replaceable function shared by all CommandLayer objects, so it is saved
        // before a test can swap it.
        hour_ = CommandLayer::localHour;
    }
    void TearDown() override {
        // Without this, an hour fixed by one test would stay in force for those that follow.
        CommandLayer::localHour = hour_;
        LabTest::TearDown();
    }
    // The server's board: {order, task, status, seconds left while working}; renewed no more today.
    void board(std::vector<std::array<int64_t, 4>> jobs) {
        // Replaces the whole board. Status 0 is a free job, 1 a working one and 2 a finished one.
        // Only a working job gets an end time, now plus the seconds left; the others store 0. No
        // girls are assigned, so a test that needs them adds them afterwards.
        devserver::Player& p = serverPlayer();
        p.assist_jobs.clear();
        for (const auto& [order, task, status, left] : jobs)
            p.assist_jobs.push_back({order, task, status, status == 1 ? server().unixTime() + left : 0, {}});
        p.assist_jobs_renewed = server().unixTime();
    }
    // The layout becomes visible once the screen is ready, so the rows can be looked up as soon as
    // this returns.
    CommandLayer* open() {
        // Under the pop-ups the screen opens on the running scene, as inside the switcher.
        CommandLayer* screen = game_.scene()->addChild(CommandLayer::create(false), 0, "CenterLab");
        EXPECT_TRUE(runUntil([&] { return screen->layoutRoot()->isVisible(); }));
        return screen;
    }
    // Rows are named after the job's order on the board, not its task; the result is null when
    // there is no such row.
    engine::Node* row(CommandLayer* screen, int64_t order) {
        return screen->findChildByName("job_" + std::to_string(order));
    }
    // The box and its label must exist, since neither lookup is checked for null.
    std::string rowText(engine::Node* row, const std::string& box) {
        return row->getChildByName(box)->getChildByName<engine::Text>("label")->getString();
    }
    std::string countText(CommandLayer* screen) {
        return screen->findChildByName("label_num")->getChildByName<engine::Text>("num")->getString();
    }
    // The first node of type T among the running scene's children.
    template <class T>
    T* sceneChild() {
        // Looks at direct children only and returns null when none has the type.
        for (engine::Node* child : game_.scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    std::function<int()> hour_;
};

TEST_F(CommandCentre, TheBoardShowsTheServersJobsFinishedThenWorkingThenFree) {
    board({{1, 4, 0, 0}, {2, 3, 1, 359}, {3, 6, 0, 0}, {4, 5, 2, 0}, {5, 2, 1, 2}, {6, 1, 0, 0}});
    CommandLayer* screen = open();
    std::vector<int> ids;
    for (const job_record& job : screen->rows()) ids.push_back(job.id);
    // These are task ids, not orders. Task 5 is finished, tasks 2 and 3 are working, and 1, 4 and
    // 6 are free. The board was given in another sequence, so the grouping is the screen's own.
    EXPECT_EQ(ids, (std::vector<int>{5, 2, 3, 1, 4, 6}));
    EXPECT_EQ(countText(screen), "3/6");

    EXPECT_EQ(rowText(row(screen, 4), "timeleft_bg"), "任务完成");
    EXPECT_EQ(rowText(row(screen, 4), "button_gainawards"), "打工归来");
    // 359 seconds are 5 minutes and 59 seconds.
    EXPECT_EQ(rowText(row(screen, 2), "timeleft_bg"), "00:05:59");
    EXPECT_EQ(rowText(row(screen, 6), "timeleft_bg"), "30 min") << "task 1 takes half an hour";
    EXPECT_EQ(rowText(row(screen, 6), "title"), data::adventure_task_data().find(1)->name);

    // A working row counts down on its own and keeps its button until the list comes again.
    game_.advance(3);
    // This job had 2 seconds left, so advancing 3 takes it past its end. Only the time text
    // changes on its own; the button still offers the speed-up, as the row's status comes from the
    // last list received.
    EXPECT_EQ(rowText(row(screen, 5), "timeleft_bg"), "打工归来");
    EXPECT_EQ(rowText(row(screen, 5), "button_gainawards"), "加速打工");
}

TEST_F(CommandCentre, AnEmptyListCountsZero) {
    // The scripted answer stands in for the server's own and carries no jobs.
    script<proto::get_assist_adventure_list>([](const proto::get_assist_adventure_list::Request&) {
        return proto::get_assist_adventure_list::Answer{};
    });
    CommandLayer* screen = open();
    EXPECT_EQ(countText(screen), "0/0");
}

// The two cases lie on either side of 360 seconds: 359 costs the one diamond held, while 361 costs
// more, so no request is sent.
TEST_F(CommandCentre, AQuickFinishIsPricedFromTheListAsReceived) {
    struct Case {
        int64_t seconds;
        bool sent;  // with one diamond held
    } cases[] = {{359, true}, {361, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        board({{1, 2, 1, c.seconds}});
        serverPlayer().assist_jobs[0].helpgirls = {kWindGirl};
        serverPlayer().diamond = 1;
        // The balance is set on both sides: the client decides from its own whether to send, and
        // the server charges the other.
        model().diamond = 1;
        // Clears the recorded requests so that the counts below belong to this case alone.
        server().clearRecords();
        CommandLayer* screen = open();
        // After 30 seconds the 361-second job has about 331 left, which one diamond would cover if
        // the price followed the clock. The refusal expected below shows that it does not.
        game_.advance(30);  // the row's own count moves on; the price does not
        tapIn(row(screen, 1), "button_gainawards");
        PopLayer* pop = popIn(game_.scene());
        ASSERT_NE(pop, nullptr);
        // Taken after the screen's own fetch, so an increase can only come from the quick finish.
        const size_t lists = asked("get_assist_adventure_list");
        tapIn(pop, "button_sure");
        game_.stepFrames(30);
        EXPECT_EQ(asked("quick_get_assist_adventure_awards"), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(model().diamond, 0) << "the server took one";
            EXPECT_EQ(asked("get_assist_adventure_list"), lists + 1) << "the list is asked for again";
            EXPECT_NE(sceneChild<PopLayer>(), nullptr) << "the reward pop-up";
        }
        // Clears the screen and its pop-ups, so the next case cannot find an old one through
        // popIn.
        game_.scene()->removeAllChildren();
        game_.stepFrames(2);
    }
}

TEST_F(CommandCentre, APaidRefreshIsOfferedWhileRefreshesRemain) {
    board({{1, 1, 0, 0}});
    // The day is stored as whole days since the epoch, so the used count belongs to today.
    serverPlayer().assist_refresh_day = server().unixTime() / 86400;
    // Ten is the daily limit: the button then gives a notice instead of a pop-up.
    serverPlayer().assist_refresh_used = 10;
    CommandLayer* screen = open();
    tapIn(screen, "button_refresh");
    EXPECT_TRUE(runUntil([&] { return noticeShows("刷新次数已用完"); }, 1));
    EXPECT_EQ(popIn(game_.scene()), nullptr);

    // Nine used: the last one at the price of row 8010 (150 diamonds).
    serverPlayer().assist_refresh_used = 9;
    game_.advance(4);
    struct Case {
        int64_t diamonds;
        // A running total, as the records are not cleared between the cases: 149 diamonds send
        // nothing, and 150 send the first request.
        size_t refreshes;
    } cases[] = {{149, 0}, {150, 1}};
    for (const Case& c : cases) {
        model().diamond = c.diamonds;
        serverPlayer().diamond = c.diamonds;
        tapIn(screen, "button_refresh");
        ASSERT_TRUE(runUntil([&] { return popIn(game_.scene()) != nullptr; }, 1));
        tapIn(popIn(game_.scene()), "button_sure");
        game_.stepFrames(30);
        EXPECT_EQ(asked("refresh_assist_adventure_list"), c.refreshes) << c.diamonds << " diamonds";
        while (PopLayer* left = popIn(game_.scene())) left->removeFromParent();
    }
    EXPECT_EQ(serverPlayer().assist_refresh_used, 10);
}

TEST_F(CommandCentre, AFreeJobIsStaffedThroughThePickerAndStarted) {
    board({{7, 1, 0, 0}});  // task 1: any, any, wind only
    CommandLayer* screen = open();
    tapIn(row(screen, 7), "button_gainawards");
    // The set-up panel hangs on the running scene, not under the command screen.
    engine::Node* panel = game_.scene()->getChildByName(CommandLayer::kSetUpName);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(countTexts(panel, "30 min"), 1);
    auto* go = panel->findChildByName<engine::Button>("button_go");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->isBright()) << "no girl chosen yet";

    // The third place takes wind only, which the chosen girl satisfies. She alone is enough to
    // light the start button; the other two places stay empty.
    tapIn(panel->findChildByName("panel_add3"), "button_add");
    auto* picker = sceneChild<AssistChooseLayer>();
    ASSERT_NE(picker, nullptr);
    // The panel and the refresh button are hidden while the picker is open, and the panel comes
    // back after the choice.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(screen->findChildByName("button_refresh")->isVisible());
    // The picker's cells are found by the girl's own id, whereas the model's map is keyed by
    // family, so the id is looked up first.
    game_.tapAt(game_.worldCentre(
        *picker->grid().cellOf(static_cast<int>(model().helpgirl.at(static_cast<int>(kWindGirl)).id))));
    game_.tapAt(game_.worldCentre(*picker->grid().detailButton()));
    game_.stepFrames(2);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(go->isBright());
    ASSERT_EQ(screen->team().size(), 1u);
    // pos holds the place on the panel, counted from 1, and not the index in the team.
    EXPECT_EQ(screen->team()[0].pos, 3);

    const size_t lists = asked("get_assist_adventure_list");
    tapIn(panel, "button_go");
    EXPECT_TRUE(runUntil([&] { return noticeShows("正在完成打工任务中！"); }, 1));
    ASSERT_EQ(server().requestsOf<proto::start_assist_adventure>().size(), 1u);
    // The request names the girl by family, not by the id used to find her cell.
    EXPECT_EQ(server().requestsOf<proto::start_assist_adventure>()[0].helpgirls,
              std::vector<int64_t>{kWindGirl});
    EXPECT_EQ(serverPlayer().assist_jobs[0].status, 1) << "the server runs the job";
    game_.stepFrames(2);
    EXPECT_EQ(game_.scene()->getChildByName(CommandLayer::kSetUpName), nullptr);
    EXPECT_TRUE(runUntil([&] { return asked("get_assist_adventure_list") > lists; }, 1));
}

// The hint names the next of 12, 18 and 24 that is strictly later than the hour, so 12 itself
// already points to 18.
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

// A server eight hours east of UTC: the hint reads the session's clock in its zone.
class ZonedCommandCentre : public CommandCentre {
public:
    void SetUp() override {
        // Set before the base SetUp, because that one already logs the player in.
        game_.options().settings.set(SERVER_TIME_ZONE_SETTING, "+08:00");
        CommandCentre::SetUp();
    }
};

TEST_F(ZonedCommandCentre, TheRefreshHintReadsTheHourOfTheServersZone) {
    board({{1, 5, 0, 0}});
    CommandLayer* screen = open();
    // Read as UTC, hour 22 would give the hint for 24 instead, so this text proves that the zone
    // was applied.
    EXPECT_EQ(screen->findChildByName<engine::Text>("fresh_time")->getString(), "12点再次刷新")
        << "22:13 UTC on the session's clock is 06:13 there";
}

TEST_F(CommandCentre, TheHubsDotFollowsTheServersFinishedJobs) {
    board({{1, 2, 1, 60}});
    serverPlayer().assist_jobs[0].helpgirls = {kWindGirl};
    LabLayer* hub = openHub();
    const auto dotOn = [&] {
        return hub->roomButton(1)->getChildByName(alert_manager::kRedDotName) != nullptr;
    };
    EXPECT_FALSE(dotOn()) << "a job still working";

    // Still status 1, but with an end time of now: the job finishes by the clock and not by a
    // change of status.
    board({{1, 2, 1, 0}});  // it ends
    serverPlayer().assist_jobs[0].helpgirls = {kWindGirl};
    // The hub does not learn of the new board by itself here, so it is told to ask for its dots
    // again.
    hub->updateAlert();
    EXPECT_TRUE(runUntil(dotOn, 2)) << "a finished job waits";

    game_.tapAt(game_.worldCentre(*hub->roomButton(1)));
    game_.stepFrames(2);
    // Opened from the hub, the screen is a child of the hub rather than of the scene, so open() is
    // not used.
    auto* screen = dynamic_cast<CommandLayer*>(hub->getChildByName("CenterLab"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(runUntil([&] { return screen->layoutRoot()->isVisible(); }));
    tapIn(row(screen, 1), "button_gainawards");  // collect
    ASSERT_TRUE(runUntil([&] { return asked("get_assist_adventure_awards") == 1; }));
    // Gives the answer to the collection time to arrive before the screen is closed.
    game_.stepFrames(30);
    screen->removeFromParent();  // closing asks the hub for its dots again
    EXPECT_TRUE(runUntil([&] { return !dotOn(); }, 2)) << "collected: nothing waits";
}

}  // namespace
}  // namespace labtest
