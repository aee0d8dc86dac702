// The login scene and the session: answers that never come, the relay of the
// "alert_main" push across login scenes, the notice board, the countdowns
// when the scene leaves, and the full login in place of a registered account.
#include "LoginTest.h"
#include "controller/alert_manager.h"
#include "controller/global_logout.h"
#include "engine/director/Director.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "network/net_dispatcher.h"
#include "network/network.h"
#include "view/Layer/PublishnoticeLayer.h"
#include "view/Scene/LoadingScene.h"

namespace logintest {
namespace {

// The notice that the connection failed. Both time-out tests expect it once, and the refusal test
// expects it not to come.
constexpr const char* kNotice = "灵械终端连接失败，请检查网络>_<";

class LoginSession : public LoginTest {
protected:
    // The account must exist on both sides before the boot: on the server so that the login is
    // accepted, and in the client's store so that the scene goes to "enter" and not to "choose".
    void toEnterPanel() {
        server().addAccount(kName, kPassword);
        storeRegistered(kName, kPassword);
        bootToLogin();
        ASSERT_TRUE(waitForPanel("enter"));
    }
    // True only if all three buttons are lit. A false result therefore means that at least one is
    // dimmed, not that all of them are.
    bool enterButtonsBright() const {
        for (const char* path :
             {"panel_enter/button_login_0", "panel_enter/button_notice", "panel_enter/Button_7"}) {
            if (!button(path)->isBright()) return false;
        }
        return true;
    }
};

// A handshake that is never answered lights the button up again after the time-out, with the notice.
TEST_F(LoginSession, AnUnansweredHandshakeGivesTheButtonBack) {
    bootToLogin();
    ASSERT_TRUE(waitForPanel("choose"));
    // The replacement handler returns an empty record, and the dropped answers keep even that from
    // the client. Dropping 100 leaves room for repeated attempts.
    server().on(
        "handshake", [](devserver::Context&, const engine::Record&) { return engine::Record{}; },
        devserver::Access::Connection);
    server().dropNextAnswers(100);
    game_.tap("panel_login/button_fastlogin");
    const uint64_t tapped = game_.frame();
    // Pins the time-out to the frame at 60 frames a second: on the last frame before it the button
    // is still dimmed, and one frame later it is lit. The frame count checked below confirms that
    // no other frames have passed since the tap.
    game_.stepFrames(static_cast<int>(LOGIN_ANSWER_SECONDS * 60) - 1);
    EXPECT_FALSE(button("panel_login/button_fastlogin")->isBright());
    game_.stepFrames(1);
    ASSERT_EQ(game_.frame(), tapped + static_cast<uint64_t>(LOGIN_ANSWER_SECONDS * 60));
    EXPECT_TRUE(button("panel_login/button_fastlogin")->isBright());
    EXPECT_EQ(layer()->curpanel(), "choose");
    EXPECT_EQ(network::getInstance().status, NETSTATUS_DISCONNECTED);
    game_.advance(0.5);
    EXPECT_EQ(showing(kNotice), 1);
}

// A game login that is never answered gives the enter panel's buttons back, and a late answer does nothing.
TEST_F(LoginSession, AnUnansweredGameLoginGivesTheButtonsBack) {
    toEnterPanel();
    // Only one answer is delayed, to 5 seconds past the time-out. Counted from the time-out, the
    // buttons are seen dimmed at -0.5 and lit at +0.1, the notice is counted at +0.6, and the last
    // wait runs to +6.6, well after the late answer at +5.
    server().delayNextAnswers(1, LOGIN_ANSWER_SECONDS + 5);
    game_.tap("panel_enter/button_login_0");
    EXPECT_FALSE(enterButtonsBright());
    game_.advance(LOGIN_ANSWER_SECONDS - 0.5);
    EXPECT_FALSE(enterButtonsBright());
    game_.advance(0.6);
    EXPECT_TRUE(enterButtonsBright());
    game_.advance(0.5);
    EXPECT_EQ(showing(kNotice), 1);
    game_.advance(6);  // the late answer
    EXPECT_EQ(game_.sceneName(), LoginScene::kName);

    // The late answer must not spoil the next attempt: this login gets its answer in time and
    // leads to the game.
    game_.tap("panel_enter/button_login_0");
    ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));
}

TEST_F(LoginSession, AGameLoginAnsweredWithAMessageShowsItAndGivesTheButtonsBack) {
    toEnterPanel();
    // Replaces the server's own game login for this test, so it has to stand before the tap.
    server().on<proto::player_login>(
        [](devserver::Context&, const proto::player_login::Request&) {
            return proto::player_login::Answer{proto::result::game_login::kShowMessage, 0, "服务器维护中"};
        },
        devserver::Access::Session);
    game_.tap("panel_enter/button_login_0");
    // The tap dims the buttons at once, so this wait ends with the answer and not with their state
    // before it.
    ASSERT_TRUE(runUntil([&] { return enterButtonsBright(); }));
    game_.advance(0.5);
    EXPECT_EQ(showing("服务器维护中"), 1);
    EXPECT_EQ(game_.sceneName(), LoginScene::kName);
}

// Refused outright: the session ends through the logout of code 5, which on the
// login scene is the scene's own: the panels of the stored account, no dialog.
TEST_F(LoginSession, AGameLoginRefusedOutrightLogsOutToTheLoginPanel) {
    toEnterPanel();
    server().on<proto::player_login>(
        [](devserver::Context&, const proto::player_login::Request&) {
            return proto::player_login::Answer{proto::result::game_login::kRefused, 0, ""};
        },
        devserver::Access::Session);
    game_.tap("panel_enter/button_login_0");
    ASSERT_TRUE(waitForPanel("login"));
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
    EXPECT_EQ(network::getInstance().status, NETSTATUS_DISCONNECTED);
    // Runs past the moment the time-out would have struck. A timer that outlived the logout would
    // have shown the notice by now.
    game_.advance(LOGIN_ANSWER_SECONDS + 1);
    EXPECT_EQ(showing(kNotice), 0) << "the game login's time-out ended with the logout";
}

// One relay of "alert_main" for the run, whatever the number of login scenes; it
// still raises the alert after a logout and a later login.
TEST_F(LoginSession, OneAlertRelayServesEveryLoginScene) {
    toEnterPanel();
    game_.tap("panel_enter/button_login_0");
    ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));
    // Confirming this logout builds a second login scene. If each scene added its own relay, the
    // listener count below would be 2.
    global_logout(LOGOUT_ELSEWHERE);
    game_.tap(LOGOUT_CONFIRM_PATH);
    ASSERT_TRUE(waitForPanel("login"));
    EXPECT_EQ(net_dispatcher::getInstance().listenerCount("alert_main"), 1u);

    game_.tap("panel_login_into/button_login");
    ASSERT_TRUE(waitForPanel("enter"));
    game_.tap("panel_enter/button_login_0");
    ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));

    // Each alert is kept as a pair of system and show flag, with -1 for an alert that names no
    // system, so the comparison at the end checks number, order and content together.
    std::vector<std::pair<int64_t, bool>> alerts;
    int redDots = 0;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->addCustomEventListener(ALERT_SYSTEM_EVENT, [&](engine::EventCustom* e) {
        if (const auto* a = e->getDataAs<alert_system_event>())
            alerts.emplace_back(a->system.value_or(-1), a->show);
    });
    events->addCustomEventListener("updateRedDot", [&](engine::EventCustom*) { ++redDots; });
    // The connection from before the logout must be gone, otherwise front() could be the old one
    // and the push would go nowhere.
    ASSERT_EQ(server().connections().size(), 1u);
    server().push<proto::push::alert_main>(server().connections().front(), {7});
    ASSERT_TRUE(runUntil([&] { return !alerts.empty(); }));
    // The wait above ends with the first alert. This half second gives a second relay time to
    // raise its copy, which would add another pair and another red dot.
    game_.advance(0.5);
    EXPECT_EQ(alerts, (std::vector<std::pair<int64_t, bool>>{{7, true}}));
    EXPECT_EQ(redDots, 1);
}

TEST_F(LoginSession, TheNoticeButtonOpensTheBoardWhoseRowsShowTheirTexts) {
    toEnterPanel();
    game_.tap("panel_enter/button_notice");
    // Dimmed from the tap until the board is up, so the board cannot be asked for twice in the
    // meantime.
    EXPECT_FALSE(button("panel_enter/button_notice")->isBright());
    ASSERT_TRUE(runUntil([&] { return game_.find(PublishnoticeLayer::kClassName) != nullptr; }));
    EXPECT_TRUE(button("panel_enter/button_notice")->isBright());
    EXPECT_EQ(game_.find(PublishnoticeLayer::kClassName)->getLocalZOrder(), LoginLayer::kNoticeBoardZ);
    // A reference into the server's list, so its last use has to come before setNotices() replaces
    // the list further down.
    const devserver::Notice& first = server().notices().front();
    EXPECT_EQ(textOf("notice_1/type"), "【" + PublishnoticeLayer::kindText(first.noticetype) + "】");
    EXPECT_EQ(textOf("notice_1/name"), first.title);
    EXPECT_EQ(textOf("notice_1/time"), "05/01");
    EXPECT_FALSE(game_.find("title_no_notice")->isVisible());

    game_.tap("notice_1");
    // The text label "name" inside the detail's scroll view.
    const auto detailText = [&]() -> std::string {
        // Safe to poll before the detail exists: the cast of a null pointer gives null, the loop
        // then runs over an empty list, and the result is "". Only the scroll view's own children
        // are searched, because the rows of the board have a "name" too.
        auto* view = dynamic_cast<engine::ScrollView*>(game_.find("scrollview_detail"));
        for (engine::Node* child : view ? view->getChildren() : std::vector<engine::Node*>{})
            if (auto* t = dynamic_cast<engine::Text*>(child); t && t->getName() == "name") return t->getString();
        return {};
    };
    ASSERT_TRUE(runUntil([&] { return detailText() == first.info; }));
    EXPECT_TRUE(game_.find("panel_detail")->isVisible());
    game_.tap("panel_detail/button_confirm");
    game_.advance(0.3);
    // Confirming the detail only hides its panel, which can still be found, while confirming the
    // board removes the whole layer.
    EXPECT_FALSE(game_.find("panel_detail")->isVisible());
    game_.tap("panel_notice/button_confirm");
    game_.advance(0.1);
    EXPECT_EQ(game_.find(PublishnoticeLayer::kClassName), nullptr);

    // The board asks again each time it opens, so the emptied list shows at the second opening
    // without a new login.
    server().setNotices({});
    game_.tap("panel_enter/button_notice");
    ASSERT_TRUE(runUntil([&] { return game_.find(PublishnoticeLayer::kClassName) != nullptr; }));
    EXPECT_TRUE(game_.find("title_no_notice")->isVisible());
    EXPECT_EQ(game_.find("notice_1"), nullptr);
}

TEST(NoticeBoard, MonthAndDayComeFromTheTimeAsWritten) {
    struct Row {
        const char* time;
        const char* shown;
    };
    // The parts are copied as written, with no zeros added: "2024-5-3" gives "5/3". A text without
    // dashes has neither month nor day, and only the slash is left.
    for (const Row row : {Row{"2017-08-21 10:00:00", "08/21"}, Row{"2024-5-3", "5/3"}, Row{"2024", "/"}}) {
        SCOPED_TRACE(row.time);
        EXPECT_EQ(PublishnoticeLayer::monthDay(row.time), row.shown);
    }
}

// A countdown still running when the panels leave the scene stops with them.
TEST_F(LoginSession, ACountdownStopsWhenThePanelsLeave) {
    toEnterPanel();
    game_.tap("panel_enter/Button_7");
    ASSERT_TRUE(waitForPanel("usercenter"));
    ASSERT_TRUE(runUntil([&] { return button("panel_user_center/bind")->isVisible(); }));
    game_.tap("panel_user_center/bind");
    ASSERT_TRUE(waitForPanel("bind"));
    game_.type(kBindPhone, kPhone);
    game_.tap("panel_bind/button_code");
    game_.advance(2);
    // The countdown starts at 60, so two seconds later it shows 58. This proves it is running
    // before the panels are taken away.
    ASSERT_EQ(textOf("panel_bind/button_code/Label_338"), "58s");
    // The returned pointer owns the panels, which keeps the label alive outside the scene. The
    // label is looked up from the panels' own first child, as they are no longer part of the
    // scene's tree.
    std::unique_ptr<engine::Node> panels = loginScene()->detachChild(layer());
    auto* label = dynamic_cast<engine::Text*>(dynamic_cast<engine::Widget*>(panels.get()->getChildren()[0])
                                                  ->findByPath("panel_bind/button_code/Label_338"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "获取验证码");
    // A countdown still running would have written its seconds over the caption by now.
    game_.advance(3);
    EXPECT_EQ(label->getString(), "获取验证码");
}

// A full login in place of a registered account proves the account on the new
// connection before the game login: the local server takes nothing else.
TEST_F(LoginSession, AFullLoginInPlaceRepeatsTheAccountStep) {
    toEnterPanel();
    game_.tap("panel_enter/button_login_0");
    ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));
    game_.advance(5);
    // Clears the first login's requests, so the order checked below belongs to the login in place
    // alone.
    server().clearRecords();
    net_->background(130);
    ASSERT_TRUE(runUntil([&] { return !server().requestsNamed("player_login").empty(); }, 5));
    game_.advance(1);
    const std::vector<std::string> names = requestNames();
    // Has to be fatal, since the next check reads begin() + 3. Only the first three names are
    // compared, as the client may send more once it is in.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"handshake", "login_zembra_player", "player_login"}));
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
    // The newest connection must belong to the player of the stored account, which shows that the
    // session was taken up again for the same player.
    EXPECT_EQ(server().playerOf(server().connections().back()), server().accounts().byName(kName)->playerid);
}

}  // namespace
}  // namespace logintest
