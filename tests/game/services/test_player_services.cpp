// The player services' screens against the in-process server: the mailbox's
// sizes, sheet and claims; the task tabs' sort, dots and claim lock; the
// sign-in's windows and countdown; the events panel's requests and buttons;
// the notice board's dates; the share link; the profile's switches, redeem
// code and rename; the name generator; the chat room's ten lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../model/PlayerTest.h"
#include "controller/alert_manager.h"
#include "controller/audio_manager.h"
#include "controller/storage.h"
#include "data/NicknameRule.h"
#include "data/PlayerServiceTables.h"
#include "data/constants.h"
#include "devserver/DefaultHandlers.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/ActivityLayer.h"
#include "view/Layer/MailLayer.h"
#include "view/Layer/NameGen/namegen.h"
#include "view/Layer/PublishnoticeLayer.h"
#include "view/Layer/ShareLayer.h"
#include "view/Layer/SignLayer.h"
#include "view/Layer/TaskLayer.h"
#include "view/Layer/UserInfoLayer.h"
#ifdef RK_TEST_CHAT_ROOM
#include "view/Layer/ChatRoomLayer.h"
#endif

namespace {

using playertest::PlayerTest;

// The widget at `path` below `root`: each name of "a/b" at any depth below the one before.
engine::Widget* widgetIn(engine::Node* root, const std::string& path) {
    // A null root or one that is not a widget gives null here, so the loop is skipped and the
    // caller gets null.
    auto* w = dynamic_cast<engine::Widget*>(root);
    // For "a/b" the first pass takes "a" (from 0, slash 1) and the second "b" (from 2, slash 3);
    // from is then 4, past the size of 3, and the loop ends. A name that is not found turns w null
    // and ends it early.
    for (size_t from = 0; w && from <= path.size();) {
        const size_t slash = std::min(path.find('/', from), path.size());
        w = w->seekWidgetByName(path.substr(from, slash - from));
        from = slash + 1;
    }
    return w;
}
// The text "(none)" stands for a missing widget or one that is not a Text, so a check against ""
// passes only when the label exists and is empty.
std::string textIn(engine::Node* root, const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(widgetIn(root, name));
    return t ? t->getString() : "(none)";
}
// False for a missing widget as well as a hidden one. A test that must tell the two apart has to
// look the widget up itself.
bool shown(engine::Node* root, const std::string& name) {
    engine::Widget* w = widgetIn(root, name);
    return w && w->isVisible();
}

// Fixture for the screens: a test opens one on the running scene, taps its widgets, lets game time
// pass, then compares what the screen shows, what the model holds and which requests reached the
// server.
class ServicesTest : public PlayerTest {
protected:
    void TearDown() override {
        // The screens still open send their alerts while the engine goes down.
        if (alertListener) alertListener.remove();
        // The base goes down only after the listener is removed, because the listener's lambda
        // writes into alerts through this fixture.
        PlayerTest::TearDown();
    }
    // The scene takes ownership of the screen. The returned pointer is only borrowed and must not
    // be used once the screen has been removed from its parent.
    template <class L>
    L* open(std::unique_ptr<L> screen, double seconds = 1.5) {
        L* raw = game_.scene()->addChild(std::move(screen));
        game_.advance(seconds);  // the answers to what it asked at opening are in
        return raw;
    }
    // A tap with no time after it.
    void press(engine::Node* node) {
        // A failed ASSERT leaves this helper only, not the test that called it; it does keep the
        // next line from dereferencing null.
        ASSERT_NE(node, nullptr);
        game_.tapAt(game_.worldCentre(*node));
    }
    // Like press, but a second of game time follows, so the request the tap causes can be answered
    // before the next check. Use press to look at the state while the answer is still outstanding.
    void tapWidget(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game_.tapAt(game_.worldCentre(*node));
        game_.advance(1);
    }
    // The requests of one kind the server has received so far, returned by value. Earlier ones
    // stay in the list, so tests compare counts or pick an entry by its index.
    template <class M>
    std::vector<typename M::Request> sent() const {
        return net_->server().template requestsOf<M>();
    }
    // Alert events dispatched, by system.
    std::vector<alert_system_event> alerts;
    // Stays empty in tests that never call listenAlerts, which is why TearDown checks it before
    // removing.
    engine::ListenerHandle alertListener;
    // Call it before the action under test: alerts dispatched earlier are not recorded.
    void listenAlerts() {
        alertListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ALERT_SYSTEM_EVENT, [this](engine::EventCustom* e) {
                // An event whose data is not an alert_system_event is passed over.
                if (const auto* a = e->getDataAs<alert_system_event>()) alerts.push_back(*a);
            });
    }
    // True once any recorded event has switched this system's alert off; a later event that shows
    // it again does not change the result. Without listenAlerts there is nothing recorded and it
    // is false.
    bool alertCleared(int system) const {
        for (const alert_system_event& a : alerts)
            if (a.system == system && !a.show) return true;
        return false;
    }
};

// ------------------------------------------------------------------ mailbox

TEST(MailBox, ListAndSheetSizesAndTheRaidNoticeTemplate) {
    // A mail takes 100 of height, with 389 as the least: three mails would need 300 and get 389,
    // four get 400, ten get 1000.
    for (auto [mails, height] : {std::pair<size_t, float>{0, 389}, {3, 389}, {4, 400}, {10, 1000}})
        EXPECT_EQ(MailLayer::listInnerSize(mails).height, height) << mails;

    // With false the entries stand two to a row, so seven make rows of 2, 2, 2 and 1, and four
    // rows of 100 give 400.
    const MailLayer::Placing seven = MailLayer::placeAttachments(7, false);
    ASSERT_EQ(seven.positions.size(), 7u);
    EXPECT_EQ(seven.innerHeight, 400);  // four rows, the last with one entry
    EXPECT_EQ(seven.positions[0].x, 150);
    EXPECT_EQ(seven.positions[1].x, 380);
    EXPECT_EQ(seven.positions[6].x, 150);  // alone in the last row
    // Entry 4 opens the third row and entry 6 the fourth. Rows further down have the smaller y, so
    // the difference is plus 100.
    EXPECT_EQ(seven.positions[4].y - seven.positions[6].y, 100);
    EXPECT_EQ(seven.positions[0].y - seven.positions[2].y, 100);
    // Two rows need only 200, so the height stays at its least value, 275.
    EXPECT_EQ(MailLayer::placeAttachments(4, false).innerHeight, 275);  // two rows: no scrolling
    // With true the entries form a single column, so they share one x.
    const MailLayer::Placing column = MailLayer::placeAttachments(3, true);
    EXPECT_EQ(column.positions[0].x, column.positions[2].x);
    for (const engine::Vec2& p : column.positions) EXPECT_LE(p.y, column.innerHeight);  // inside the view

    // The template id is the middle part; the rest may hold "_" of its own.
    EXPECT_EQ(data::mailTemplateId("57_13000001_a_b_c"), 13000001);
    // Without a "_" there is no middle part and so no id.
    EXPECT_FALSE(data::mailTemplateId("57"));
    const data::MailRow* raid = data::mail_data().find(13000001);
    ASSERT_NE(raid, nullptr);
    const data::MailView view = data::mailView(*raid, std::nullopt, std::nullopt, "阿紫");
    EXPECT_EQ(view.kind, 3);
    // Only the first line of the body is compared, up to its line break; the player's name has
    // been put into the template's text.
    EXPECT_EQ(view.body.substr(0, view.body.find('\n')), "很遗憾你被玩家 阿紫 掠夺了，");
    EXPECT_EQ(view.button, "确定");

    proto::mail_entry mail;
    // Gold travels as text and diamonds as a number, so only the gold has to be parsed and can
    // fail to.
    mail.gold = "1500";
    mail.diamond = 20;
    mail.items = {{3200201, 2}, {3200202, 1}};
    const std::vector<mail_attachment> entries = MailLayer::attachments(mail);
    // One entry for the gold, one for the diamonds and one for each of the two items, in that
    // order.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (mail_attachment{"金币", 1500, data::IMAGE_GOLD}));
    EXPECT_EQ(entries[1].name, "钻石");
    EXPECT_NE(entries[2].picture.find("equipment/"), std::string::npos);
    mail.gold = "15x0";  // not a number: no gold entry
    EXPECT_EQ(MailLayer::attachments(mail).size(), 3u);
}

// The same mail is claimed twice: first against a scripted refusal, then against the server's own
// handlers, so the second claim also proves that the refusal left the row usable.
TEST_F(ServicesTest, AClaimCreditsWhatTheServerAnsweredAndARefusalKeepsTheList) {
    listenAlerts();
    const int64_t id = loginAndLoad("fresh");  // one mail: the opening gift of 100 diamonds
    MailLayer* mailbox = open(MailLayer::create());
    // The steps below rely on this single mail: it is row mail_1, and claiming it must leave the
    // list empty.
    ASSERT_EQ(server().player(id)->services.mails.size(), 1u);
    engine::Node* row = widgetIn(mailbox->layoutRoot(), "mail_1");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(shown(mailbox->layoutRoot(), "title_no_email"));

    // Refused: nothing credited, the row stays and can be claimed again.
    script<proto::read_mail>([](const proto::read_mail::Request&) {
        proto::read_mail::Answer a;
        a.result = 0;
        // The refusal carries 100 diamonds on purpose. A client that credited the amount without
        // looking at the result would fail the balance check below.
        a.diamond = 100;
        return a;
    });
    const int64_t diamonds = model().diamond;
    tapWidget(row);
    // The sheet is a child of the scene, not of the mailbox, so it is looked up there both while
    // open and after it has closed.
    engine::Node* sheet = game_.scene()->getChildByName(MAIL_SHEET_NAME);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getLocalZOrder(), MAIL_SHEET_Z);
    tapWidget(widgetIn(sheet, "button_claim"));
    game_.advance(1);
    EXPECT_EQ(game_.scene()->getChildByName(MAIL_SHEET_NAME), nullptr);
    EXPECT_EQ(model().diamond, diamonds);
    ASSERT_NE(widgetIn(mailbox->layoutRoot(), "mail_1"), nullptr);

    // The server's own answer: its diamonds are credited, the list empties and the alert goes.
    devserver::registerServiceHandlers(server());
    // The row is looked up afresh instead of reusing the earlier pointer, so the test does not
    // depend on the list having kept the same node.
    tapWidget(widgetIn(mailbox->layoutRoot(), "mail_1"));
    tapWidget(widgetIn(game_.scene()->getChildByName(MAIL_SHEET_NAME), "button_claim"));
    ASSERT_TRUE(runUntil([&] { return model().diamond == diamonds + 100; }));
    EXPECT_TRUE(server().player(id)->services.mails.empty());
    // The client adds the answered amount to its own balance; this checks that it ends at the same
    // total as the server's.
    EXPECT_EQ(server().player(id)->diamond, model().diamond);
    EXPECT_TRUE(shown(mailbox->layoutRoot(), "title_no_email"));
    EXPECT_TRUE(alertCleared(data::ALERT_MAIL));
}

// ------------------------------------------------------------------ tasks

TEST_F(ServicesTest, TabsSortCompleteTasksFirstDotThemAndOneClaimRunsAtATime) {
    // Claims are refused in this test, so the same three rows stand from start to end and the lock
    // can be watched closing and opening.
    loginAndLoad("fresh");
    // Common: one open, two complete (101 counts as complete everywhere); daily: only open ones.
    script<proto::get_tasks>([](const proto::get_tasks::Request& r) {
        proto::get_tasks::Answer a{1, {}, {}};
        // The second number decides completeness, from 100 up, and the last two are the counter's.
        // 8010002 with 99 is therefore still open and shows 19/20. It comes first in the answer so
        // that its place at the end of the list proves the sort.
        if (r.task_type == data::TASK_TYPE_NORMAL)
            a.tasks = {{8010002, 99, 19, 20}, {8010001, 100, 10, 10}, {8200201, 101, 101, 100}};
        if (r.task_type == data::TASK_TYPE_DAILY) a.tasks = {{8100002, 0, 0, 1}};
        if (r.task_type == data::TASK_TYPE_ACHIEVE) {
            a.tasks = {{8200202, 10, 1, 10}, {8200301, 0, 0, 1}};
            a.finished = {8200203, 8200201, 8200204};
        }
        return a;
    });
    TaskLayer* tasks = open(TaskLayer::create());
    game_.stepFrames(10);
    EXPECT_EQ(tasks->curType(), data::TASK_TYPE_NORMAL);
    // One complete task is enough for a tab's dot. The daily tab's only task stands at 0, so it
    // has none.
    EXPECT_TRUE(TaskLayer::redDot(data::TASK_TYPE_NORMAL));
    EXPECT_FALSE(TaskLayer::redDot(data::TASK_TYPE_DAILY));
    auto* list = dynamic_cast<engine::ScrollView*>(widgetIn(tasks->layoutRoot(), "listview_task"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChildren().size(), 3u);
    EXPECT_EQ(list->getChildren()[2]->getName(), "task_8010002");  // the open one last
    EXPECT_TRUE(shown(list->getChildren()[2], "complete_percent"));
    EXPECT_EQ(textIn(list->getChildren()[2], "complete_percent"), "19/20");
    // The two complete rows offer the claim button in place of the counter. Their order between
    // themselves is not checked.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(shown(list->getChildren()[i], "button_getAwards")) << i;
        EXPECT_FALSE(shown(list->getChildren()[i], "complete_percent")) << i;
    }

    // A claim holds every other claim button and the tabs until its answer; a refusal frees them.
    script<proto::get_task_reward>([](const proto::get_task_reward::Request&) {
        return proto::get_task_reward::Answer{0, {}, {}, {}, {}};
    });
    auto* first = dynamic_cast<engine::Button*>(widgetIn(list->getChildren()[0], "button_getAwards"));
    // Pressed without letting time pass, so the answer is still outstanding and the running claim
    // can be seen.
    press(first);
    EXPECT_TRUE(TaskLayer::claimRunning());
    EXPECT_FALSE(first->isBright());
    // Both taps fall within the running claim. After the second that follows, a single request and
    // an unchanged tab show that they were dropped, not queued for later.
    press(widgetIn(list->getChildren()[1], "button_getAwards"));
    press(widgetIn(tasks->layoutRoot(), "button_achieve"));
    game_.advance(1);
    EXPECT_EQ(sent<proto::get_task_reward>().size(), 1u);
    EXPECT_EQ(tasks->curType(), data::TASK_TYPE_NORMAL);
    // The flag is read through the class, not the screen. It must fall on a refusal too, or no
    // further claim could start.
    EXPECT_FALSE(TaskLayer::claimRunning());
    EXPECT_TRUE(first->isBright());
}

TEST_F(ServicesTest, AchievementsListOpenTasksThenTheClaimedOnesInOrder) {
    loginAndLoad("fresh");
    script<proto::get_tasks>([](const proto::get_tasks::Request& r) {
        proto::get_tasks::Answer a{1, {}, {}};
        // Only the achievements get content. The other kinds are answered with success and empty
        // lists, which the check of the daily tab at the end relies on.
        if (r.task_type == data::TASK_TYPE_ACHIEVE) {
            a.tasks = {{8200202, 10, 1, 10}, {8200301, 0, 0, 1}};
            // The finished ids come unsorted; the list must show them ascending as 8200201,
            // 8200203, 8200204, after the two open tasks.
            a.finished = {8200203, 8200201, 8200204};
        }
        return a;
    });
    TaskLayer* tasks = open(TaskLayer::create(data::TASK_TYPE_ACHIEVE));
    game_.stepFrames(10);
    auto* list = dynamic_cast<engine::ScrollView*>(widgetIn(tasks->layoutRoot(), "listview_task"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChildren().size(), 5u);
    const char* order[] = {"task_8200202", "task_8200301", "task_8200201", "task_8200203", "task_8200204"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list->getChildren()[i]->getName(), order[i]);
    // Index 3 is 8200203, one of the claimed tasks: it carries the done mark and no claim button.
    EXPECT_TRUE(shown(list->getChildren()[3], "done"));
    EXPECT_FALSE(shown(list->getChildren()[3], "button_getAwards"));
    // The inner height never falls below 889 here: five rows would need only 700.
    EXPECT_EQ(list->getInnerContainerSize().height, 889);  // 5 x 140 is less

    // An empty tab has arrived with no dot.
    EXPECT_TRUE(tasks->hasArrived(data::TASK_TYPE_DAILY));
    EXPECT_FALSE(TaskLayer::redDot(data::TASK_TYPE_DAILY));
}

// ------------------------------------------------------------------ sign-in

TEST(SignIn, WindowsByTheServersHour) {
    // The server's hour, the signs left today, the hours already signed and whether a sign is
    // allowed. Hours not given are zero.
    struct Case {
        int hour;
        int64_t limit;
        std::array<int64_t, 3> hours;
        bool sign;
    };
    // The day has three windows, parted at 12:00 and 18:00, each good for one sign. At 11 after a
    // sign at 9 the window is the same and the sign is refused; at 13 it is a new one. With limit
    // 2 one hour is filled in, with limit 1 two, and the latest of them counts. Limits outside 1
    // to 3 allow nothing.
    const Case cases[] = {
        {19, 3, {}, true},        {8, 3, {}, true},        {11, 2, {9}, false},
        {13, 2, {9}, true},       {19, 2, {9}, true},      {19, 2, {13}, true},
        {17, 2, {13}, false},     {20, 2, {19}, false},    {19, 1, {9, 13}, true},
        {19, 1, {13, 19}, false}, {17, 1, {9, 13}, false}, {23, 0, {9, 13, 19}, false},
        {12, 4, {}, false},       {12, -1, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignLayer::canSign(c.hour, c.limit, c.hours), c.sign)
            << c.hour << " limit " << c.limit << " first " << c.hours[0];

    EXPECT_EQ(SignLayer::secondsToNextWindow("2024-05-01 11:59:58"), 2);
    // A time exactly on a boundary already belongs to the new window, so it counts to the next
    // boundary, six hours on at 18:00, and not zero.
    EXPECT_EQ(SignLayer::secondsToNextWindow("2024-05-01 12:00:00"), 6 * 3600);
    // The last window ends at midnight, one second away.
    EXPECT_EQ(SignLayer::secondsToNextWindow("2024-05-01 23:59:59"), 1);
    EXPECT_FALSE(SignLayer::secondsToNextWindow("soon"));
    EXPECT_EQ(SignLayer::hourOf("2024-05-01 09:30:00"), 9);
    // Days are numbered from 2017-08-21 as day 1, and the number changes at midnight, not 24 hours
    // after a sign.
    EXPECT_EQ(SignLayer::signDayOf("2017-08-21 23:59:59"), 1);
    EXPECT_EQ(SignLayer::signDayOf("2017-08-22 00:00:00"), 2);
    // 10861 seconds are 3 hours, 1 minute and 1 second, each padded to two digits.
    EXPECT_EQ(SignLayer::formatCountdown(3 * 3600 + 61), "03:01:01");
}

// Lets a test set the server's time through scripted answers, so noon or midnight falls where the
// test needs it.
class SignInTest : public ServicesTest {
protected:
    // get_sign_time answers with the next of `checks`, the last one again once they run out.
    void checks(std::vector<proto::get_sign_time::Answer> answers) {
        // The handler runs long after this function has returned, so it holds the answers and the
        // position through shared pointers. They also let the lambda move the position on without
        // being mutable.
        auto list = std::make_shared<std::vector<proto::get_sign_time::Answer>>(std::move(answers));
        auto next = std::make_shared<size_t>(0);
        script<proto::get_sign_time>([list, next](const proto::get_sign_time::Request&) {
            // With two answers the calls get entries 0, 1, 1 and so on. At least one answer must
            // be given: for an empty list size() - 1 would wrap around.
            const size_t i = std::min(*next, list->size() - 1);
            ++*next;
            return (*list)[i];
        });
    }
    std::string countdown(SignLayer* sign) { return textIn(sign->layoutRoot(), "Label_time"); }
};

TEST_F(SignInTest, ACountdownAt115958ShowsTwoThenOneAndTheSignButtonAfterAFreshCheck) {
    loginAndLoad("fresh");
    // In both answers two signs are left and the last was at 9. At 11:59:58 that is still the same
    // window, so signing is closed; at 12:00:00 the second window has begun.
    checks({{"2024-05-01 11:59:58", 2, {9}}, {"2024-05-01 12:00:00", 2, {9}}});
    // Half a second is enough for the first answer and leaves the countdown at its starting value.
    SignLayer* sign = open(SignLayer::create(), 0.5);
    EXPECT_FALSE(shown(sign->layoutRoot(), "button_sure"));
    EXPECT_TRUE(shown(sign->layoutRoot(), "button_not_ok"));
    EXPECT_EQ(countdown(sign), "00:00:02");
    game_.advance(1);
    // Counted from the opening, the label still shows two at 1.5 seconds and shows one at 2.5; by
    // 4 seconds it has run out and the second check has been answered.
    EXPECT_EQ(countdown(sign), "00:00:02");
    game_.advance(1);
    EXPECT_EQ(countdown(sign), "00:00:01");
    game_.advance(1.5);
    EXPECT_EQ(sent<proto::get_sign_time>().size(), 2u);  // checked again before offering the sign
    EXPECT_TRUE(shown(sign->layoutRoot(), "button_sure"));
    EXPECT_TRUE(dynamic_cast<engine::Button*>(widgetIn(sign->layoutRoot(), "button_sure"))->isBright());
    // What seen() holds comes from the latest check, and is read through the class without the
    // overlay.
    EXPECT_EQ(SignLayer::seen().limit, 2);
}

TEST_F(SignInTest, PastMidnightTheSignSendsTheNewDaysLimitAndDayAndNoFourthHour) {
    listenAlerts();
    loginAndLoad("fresh");
    // The first answer is the last second of a day with all three signs used, the second the start
    // of the next day with none used.
    checks({{"2024-05-01 23:59:59", 0, {9, 13, 19}}, {"2024-05-02 00:00:00", 3, {}}});
    // Signing is refused throughout, so the test looks at what the requests carry and not at a
    // reward.
    script<proto::get_sign_awards>([](const proto::get_sign_awards::Request&) {
        return proto::get_sign_awards::Answer{0, {}};
    });
    SignLayer* sign = open(SignLayer::create());
    // Taken while the first answer still holds; after the next check the day has moved on by one.
    const int64_t firstDay = SignLayer::seen().day;
    EXPECT_EQ(firstDay, *SignLayer::signDayOf("2024-05-01 23:59:59"));
    // Limit 0: a sign sends the three hours as they are, no fourth entry.
    sign->Signbuttoncallback(nullptr);
    // Kept short so that the request is seen before the check past midnight changes the limit and
    // the day.
    game_.advance(0.3);
    ASSERT_EQ(sent<proto::get_sign_awards>().size(), 1u);
    EXPECT_EQ(sent<proto::get_sign_awards>()[0].signtime.size(), 3u);

    game_.advance(3);  // past midnight: checked again
    ASSERT_TRUE(shown(sign->layoutRoot(), "button_sure"));
    EXPECT_EQ(SignLayer::seen().day, firstDay + 1);
    EXPECT_EQ(SignLayer::seen().limit, 3);
    // The pointer is dead after this and is set anew by the next opening.
    sign->removeFromParent();
    checks({{"2024-05-02 00:00:05", 3, {}}});
    sign = open(SignLayer::create());  // a new opening: the button is bright again
    tapWidget(widgetIn(sign->layoutRoot(), "button_sure"));
    ASSERT_EQ(sent<proto::get_sign_awards>().size(), 2u);
    // Copied out, because sent() returns a temporary vector that is gone at the end of the
    // statement.
    const proto::get_sign_awards::Request last = sent<proto::get_sign_awards>()[1];
    EXPECT_EQ(last.limit, 3);
    EXPECT_EQ(last.signday, firstDay + 1);
    // No hour has been signed on the new day, yet the request still has three entries.
    EXPECT_EQ(last.signtime.size(), 3u);
    EXPECT_TRUE(alertCleared(data::ALERT_SIGN));  // the first overlay left
}

// Neither the check nor the sign is scripted here, so the server's own handlers decide and its
// stored hours can be compared.
TEST_F(SignInTest, TheServersSignPaysOnceAWindowAndTicksTheSlot) {
    const int64_t id = loginAndLoad("fresh");
    SignLayer* sign = open(SignLayer::create());
    ASSERT_TRUE(shown(sign->layoutRoot(), "button_sure"));  // none taken today
    // Counted beforehand, so the check below is on the growth by one and not on a fixed size.
    const size_t before = server().player(id)->services.sign_hours.size();
    tapWidget(widgetIn(sign->layoutRoot(), "button_sure"));
    game_.advance(1);
    EXPECT_EQ(server().player(id)->services.sign_hours.size(), before + 1);
    // Three signs were open at the start and one has been used, so two are left and the first slot
    // carries the tick.
    EXPECT_EQ(SignLayer::seen().limit, 2);
    EXPECT_NE(widgetIn(sign->layoutRoot(), "equip_1")->getChildByName("sign_tick"), nullptr);
    EXPECT_FALSE(shown(sign->layoutRoot(), "button_sure"));  // the same window: wait
}

// ------------------------------------------------------------------ events panel

TEST(EventsPanel, ButtonByTabAndResult) {
    using A = ActivityLayer::Action;
    // One row for each look: the tab, the server's result, whether the player is registered, and
    // the action and label expected.
    struct Case {
        int panel;
        int64_t result;
        bool registered;
        A action;
        const char* text;
    };
    // Result 2 means something else in each tab: recharge in 1, register in 2, bind in 3 and
    // nothing in 4. Tab 3 offers binding only with result 2 and a registered player; otherwise the
    // label stays and the action is BindRefused. Results a tab does not know give no action and an
    // empty label.
    const Case cases[] = {
        {1, 1, false, A::Claim, "领取"},
        {1, 2, false, A::Recharge, "充值"},
        {1, 3, false, A::Claimed, "已领取"},
        {1, 4, false, A::None, ""},
        {2, 2, false, A::Register, "注册"},
        {3, 2, true, A::Bind, "绑定"},
        {3, 2, false, A::BindRefused, "绑定"},
        {3, 4, true, A::BindRefused, "绑定"},
        {4, 1, false, A::Claim, "领取"},
        {4, 2, false, A::None, ""},
        {4, 5, false, A::None, ""},
        {4, 0, false, A::None, ""},
    };
    for (const Case& c : cases) {
        const ActivityLayer::ButtonLook look = ActivityLayer::lookFor(c.panel, c.result, c.registered);
        EXPECT_EQ(look.action, c.action) << c.panel << "/" << c.result;
        EXPECT_EQ(look.text, c.text) << c.panel << "/" << c.result;
    }
    // An award already claimed keeps its button on show, but it takes no touch.
    EXPECT_FALSE(ActivityLayer::lookFor(1, 3, false).touch);
    EXPECT_EQ(ActivityLayer::claimedNow().normal, "public/public/UI_public_button_2_off.png");
}

TEST_F(ServicesTest, TheEventsPanelAsksAllFourAndAnUnhandledResultLeavesNoEarlierAction) {
    loginAndLoad("fresh");
    script<proto::get_activity_info>([](const proto::get_activity_info::Request& r) {
        // Tab 1 gets 1 (claimable), tab 4 gets 2 (no button there), and tabs 2 and 3 get 3.
        return proto::get_activity_info::Answer{r.panel == 1 ? 1 : r.panel == 4 ? 2 : 3};
    });
    ActivityLayer* panel = open(ActivityLayer::create());
    // Each tab is asked for at opening, not when it is first tapped, so switching tabs below needs
    // no new answer.
    ASSERT_EQ(sent<proto::get_activity_info>().size(), 4u);
    EXPECT_EQ(panel->shownPanel(), 4);
    EXPECT_EQ(textIn(panel->layoutRoot(), "title"), "开服领取丰厚奖励啦~");
    EXPECT_FALSE(shown(panel->layoutRoot(), "button_charge"));  // 2 is not a result of tab 4

    // Going to tab 1 and back gives the button a live claim action first, which tab 4 then has to
    // clear.
    tapWidget(widgetIn(panel->layoutRoot(), "activity_1"));
    EXPECT_EQ(textIn(panel->layoutRoot(), "button_charge/label"), "领取");
    EXPECT_TRUE(shown(panel->layoutRoot(), "button_charge"));
    tapWidget(widgetIn(panel->layoutRoot(), "activity_4"));
    EXPECT_FALSE(shown(panel->layoutRoot(), "button_charge"));
    // The tap goes to where the hidden button stands; comparing with the count from before shows
    // that no claim was sent by it.
    const size_t drops = sent<proto::get_activity_drop>().size();
    tapWidget(widgetIn(panel->layoutRoot(), "button_charge"));
    EXPECT_EQ(sent<proto::get_activity_drop>().size(), drops);  // tab 1's claim did not stay
}

// ------------------------------------------------------------------ notice board, share

TEST(NoticeBoard, DatesKindsAndTheShareLink) {
    EXPECT_EQ(PublishnoticeLayer::monthDay("2017-08-21 10:00:00"), "08/21");
    // The parts are taken as written: "8-1" gives "8/1" with no zero added, and an empty date
    // leaves only the slash.
    EXPECT_EQ(PublishnoticeLayer::monthDay("2017-8-1"), "8/1");
    EXPECT_EQ(PublishnoticeLayer::monthDay(""), "/");
    EXPECT_EQ(PublishnoticeLayer::kindText(1), "置顶");
    EXPECT_EQ(PublishnoticeLayer::kindText(3), "活动");
    // Kinds outside 1 to 3 have no word and give an empty text.
    EXPECT_EQ(PublishnoticeLayer::kindText(0), "");
    EXPECT_EQ(PublishnoticeLayer::kindText(4), "");

    // The digit after "share" is the last digit of the player id: 57 gives share7, 5 gives share5.
    EXPECT_EQ(ShareLayer::personalLink("https://site.example", 57), "https://site.example/share7/57");
    EXPECT_EQ(ShareLayer::personalLink("https://site.example", 5), "https://site.example/share5/5");
    const engine::ShareInfo info = ShareLayer::shareInfo("L", "/w/share.png");
    // The link fills titleUrl, siteUrl and url. The whole value is compared, so an extra or
    // missing entry fails as well.
    const engine::ShareInfo expected{{"comment", "无"},
                                     {"mediaType", "2"},
                                     {"shareTo", "1"},
                                     {"site", "灵械书苑 - 护肝养肾的放置类游戏~"},
                                     {"text", "任选3个小姐姐一起战斗，再也不当非洲人~W~"},
                                     {"title", "灵械书苑 - 护肝养肾的放置类游戏~"},
                                     {"titleUrl", "L"},
                                     {"siteUrl", "L"},
                                     {"imagePath", "/w/share.png"},
                                     {"url", "L"}};
    EXPECT_EQ(info, expected);
}

TEST_F(ServicesTest, ABoardWithABadKindShowsItsRowsAndTheShareOverlayShowsTheServersCount) {
    loginAndLoad("fresh");
    // The first notice has kind 9, which has no word, and the second a date that is not one. Rows
    // are named by their place, so notice 7 is notice_1.
    auto* board =
        open(PublishnoticeLayer::create({{7, 9, "维护", "2017-08-21 10:00:00"}, {8, 2, "公告", "x"}}));
    EXPECT_EQ(textIn(board->layoutRoot(), "notice_1/type"), "");  // no kind word, logged
    EXPECT_EQ(textIn(board->layoutRoot(), "notice_1/time"), "08/21");
    // On the board the kind's word stands in brackets, which kindText itself does not add.
    EXPECT_EQ(textIn(board->layoutRoot(), "notice_2/type"), "【公告】");
    EXPECT_FALSE(shown(board->layoutRoot(), "title_no_notice"));
    board->removeFromParent();

    script<proto::get_gameshare_times>([](const proto::get_gameshare_times::Request&) {
        return proto::get_gameshare_times::Answer{1, 4};
    });
    ShareLayer* share = open(ShareLayer::create());
    EXPECT_EQ(textIn(share->layoutRoot(), "label_num_all/label_num"), "4");
    const std::string link = textIn(share->layoutRoot(), "mylink/label_num");
    const std::string id = std::to_string(model().playerid);
    // The tail is compared without the site's address. "/share", one digit and "/" make 8
    // characters, to which the id's own length is added.
    EXPECT_EQ(link.substr(link.size() - id.size() - 8), "/share" + id.substr(id.size() - 1) + "/" + id);
    tapWidget(widgetIn(share->layoutRoot(), "button_share"));  // the desktop: nothing happens
    EXPECT_NE(share->getParent(), nullptr);
}

// ------------------------------------------------------------------ profile, names

TEST(Names, TheNicknameRuleAndTheSurnameComma) {
    using data::NicknameCheck;
    // A name as raw bytes and the verdict expected for it.
    struct Case {
        std::string name;
        NicknameCheck check;
    };
    // Length counts in bytes: 4 is too short, 5 is enough, 21 still fits and 24 does not, at 3
    // bytes for each Chinese character here. Some literals are split because a hex escape takes in
    // all hex digits that follow, and "cde" would become part of it.
    const Case cases[] = {
        {"abcd", NicknameCheck::TooShort},
        {"abcde", NicknameCheck::Ok},
        {"玩家", NicknameCheck::Ok},                   // 6 bytes
        {"一二三四五六七", NicknameCheck::Ok},         // 21 bytes
        {"一二三四五六七八", NicknameCheck::TooLong},  // 24 bytes
        {"ab cde", NicknameCheck::BadCharacters},
        {"ab_cde", NicknameCheck::BadCharacters},
        {"abc\xff\xfe", NicknameCheck::BadCharacters},  // not UTF-8
        {"abc\xe4\xb8", NicknameCheck::BadCharacters},  // cut in a character
        {"ab\xe2\x80\x8b"
         "cde",
         NicknameCheck::BadCharacters},  // zero-width space
        {"ab\xe2\x80\xae"
         "cde",
         NicknameCheck::BadCharacters},  // right-to-left override
        {"ab\xc2\x85"
         "cde",
         NicknameCheck::BadCharacters},  // C1 control
        {"\xef\xbb\xbf"
         "abcde",
         NicknameCheck::BadCharacters},  // byte order mark
        {"ab\xc0\xaf"
         "cde",
         NicknameCheck::BadCharacters},  // overlong form
    };
    for (const Case& c : cases) EXPECT_EQ(data::checkNickname(c.name), c.check) << c.name;
    EXPECT_EQ(UserInfoLayer::nicknameHint(NicknameCheck::TooShort), "昵称长度必须大于四个字符或两个汉字");

    // The part after the last comma that has a character on both sides is used; with no such comma
    // the name stays whole. In "a,b," the final comma has nothing after it, so the cut falls at
    // the first and leaves "b,".
    EXPECT_EQ(namegen::usedForm("たなか,田中"), "田中");
    EXPECT_EQ(namegen::usedForm("a,b,c"), "c");
    EXPECT_EQ(namegen::usedForm("田中"), "田中");
    EXPECT_EQ(namegen::usedForm("田中,"), "田中,");  // no character after it
    EXPECT_EQ(namegen::usedForm(",田中"), ",田中");  // none before it
    EXPECT_EQ(namegen::usedForm("a,b,"), "b,");
    EXPECT_GE(namegen::surname().size(), 900u);
    EXPECT_EQ(namegen::boyname().size(), 34u);
    EXPECT_EQ(namegen::girlname().size(), 34u);
    // Checks how the parts fit together and not which name came out.
    const namegen::Name name = namegen::GenerateName(true);
    EXPECT_EQ(name.full, name.surname + name.given);
    EXPECT_FALSE(name.given.empty());

    // Spaces, tabs and line breaks go from both ends; a code made only of them becomes empty.
    EXPECT_EQ(UserInfoLayer::trimCode("  ABC \t"), "ABC");
    EXPECT_EQ(UserInfoLayer::trimCode(" \n "), "");
    EXPECT_EQ(UserInfoLayer::redeemOutcome(1).text, "兑换码使用成功，礼包已发送至邮箱");
    EXPECT_TRUE(UserInfoLayer::redeemOutcome(1).closes);
    EXPECT_EQ(UserInfoLayer::redeemOutcome(2).text, "兑换码已被使用");
    EXPECT_EQ(UserInfoLayer::redeemOutcome(3).text, "已领取过该类礼包");
    EXPECT_EQ(UserInfoLayer::redeemOutcome(0).text, "兑换码无效");
    // A result with no text of its own falls back to the general failure message.
    EXPECT_EQ(UserInfoLayer::redeemOutcome(9).text, "兑换码使用失败");
}

TEST_F(ServicesTest, TheProfileKeepsTheSwitchesRedeemsATrimmedCodeAndRenamesOnTheServer) {
    const int64_t id = loginAndLoad("fresh");
    UserInfoLayer* profile = open(UserInfoLayer::create());
    engine::Widget* root = profile->layoutRoot();
    audio_manager& audio = audio_manager::getInstance();
    // The switches are compared with their state before the tap, so the test does not depend on
    // how they were set at the start.
    const bool music = audio.open_music;
    tapWidget(widgetIn(root, "button_music"));
    EXPECT_EQ(audio.open_music, !music);
    EXPECT_EQ(storage::keyValues().getBool("playmusic", true), !music);
    EXPECT_EQ(widgetIn(root, "button_music")->isBright(), !music);
    const bool effect = audio.open_effect;
    tapWidget(widgetIn(root, "button_set"));
    EXPECT_EQ(storage::keyValues().getBool("playeffect", true), !effect);

    // Redeem: an empty code sends nothing; a code goes trimmed, the button dim until the answer.
    tapWidget(widgetIn(root, "button_code"));
    ASSERT_TRUE(shown(root, "panel_conversion_code"));
    // The path limits the search for button_sure to the code panel.
    auto* sure = widgetIn(root, "panel_conversion_code/button_sure");
    tapWidget(sure);
    EXPECT_TRUE(sent<proto::use_certificate_code>().empty());
    auto* input = widgetIn(root, "input_name")->getChildByName<engine::EditBox>("inputfield");
    ASSERT_NE(input, nullptr);
    input->setText("  NOSUCH ");
    // No time passes after this tap, so the button can be seen dim before the answer arrives.
    press(sure);
    EXPECT_FALSE(sure->isBright());  // dim and untouchable until the answer
    EXPECT_FALSE(sure->isEnabled());
    game_.advance(1);
    ASSERT_EQ(sent<proto::use_certificate_code>().size(), 1u);
    EXPECT_EQ(sent<proto::use_certificate_code>()[0].code, "NOSUCH");
    EXPECT_TRUE(sure->isBright());
    EXPECT_EQ(input->getText(), "");  // refused: emptied, the panel stays
    EXPECT_TRUE(shown(root, "panel_conversion_code"));

    // Rename: too short stays on the device; a valid name is the server's and the model's.
    widgetIn(root, "panel_conversion_code")->setVisible(false);
    tapWidget(widgetIn(root, "revise_name"));
    // The rename view is looked up by name after the tap; once the rename succeeds the same lookup
    // must find nothing.
    engine::Node* view = widgetIn(root, UserInfoLayer::kRenameView);
    ASSERT_NE(view, nullptr);
    auto* name = widgetIn(view, "box")->getChildByName<engine::EditBox>("nicknameinput");
    ASSERT_NE(name, nullptr);
    name->setText("abcd");
    tapWidget(widgetIn(view, "button_confirm"));
    // Four bytes fail the nickname rule before any request is made, and the hint appears in the
    // view, which stays open for the next try.
    EXPECT_TRUE(sent<proto::set_nickname>().empty());
    EXPECT_EQ(textIn(view, "nicheng"), "昵称长度必须大于四个字符或两个汉字");
    // Four characters of 3 bytes are 12 bytes, within the rule's limits.
    name->setText("新的名字");
    tapWidget(widgetIn(view, "button_confirm"));
    // The model takes the name once the server has answered, so the test waits for that before it
    // compares the server, the label and the closed view.
    ASSERT_TRUE(runUntil([&] { return model().nickname == "新的名字"; }));
    EXPECT_EQ(server().player(id)->nickname, "新的名字");
    EXPECT_EQ(textIn(root, "box/name"), "新的名字");
    EXPECT_EQ(widgetIn(root, UserInfoLayer::kRenameView), nullptr);
}

#ifdef RK_TEST_CHAT_ROOM
TEST_F(ServicesTest, TheChatRoomKeepsTheLastTenLinesAndSendsNoEmptyOne) {
    const int64_t id = loginAndLoad("fresh");
    auto* room = open(ChatRoomLayer::create());
    // The room's nickname has two spaces in a row in it.
    EXPECT_NE(room->nickname().find("  "), std::string::npos);
    tapWidget(widgetIn(room->layoutRoot(), "button_ok"));
    EXPECT_TRUE(sent<proto::chat>().empty());
    for (int i = 1; i <= 11; ++i)
        server().pushToPlayer<proto::push::chatting>(
            id, {"who", "line " + std::to_string(i), "2024-05-01 10:00:0" + std::to_string(i % 10)});
    game_.advance(4);
    auto* list = dynamic_cast<engine::ListView*>(widgetIn(room->layoutRoot(), "chatlist"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 10u);
    EXPECT_EQ(textIn(list->getItems().front(), "msg"), "line 2");
    EXPECT_EQ(textIn(list->getItems().back(), "msg"), "line 11");
    // The heading keeps the sender and the time of day and leaves the date out.
    EXPECT_EQ(ChatRoomLayer::heading({"who", "", "2024-05-01 10:00:05"}), "who 10:00:05");
}
#endif

}  // namespace
