// Loss detection, the resume with its reconnect loop, and its failures.
#include <algorithm>

#include "SessionFixture.h"
#include "controller/global_logout.h"
#include "devserver/Context.h"
#include "engine/net/Base64.h"

namespace sessiontest {
namespace {

using SessionRecovery = SessionTest;

size_t attemptsLogged(const rktest::GameDriver& game) {
    auto lines = game.log().lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("network: reconnect attempt") != std::string::npos;
    }));
}

// Heartbeats every 5 s keep the watch quiet. Once they stop, the fourth check
// after the last one was read declares the loss, 9 to 12 s after it.
TEST_F(SessionRecovery, ALossIsFoundOnTheFourthSilentCheck) {
    loginGuest();
    game_.advance(60);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
    EXPECT_LE(session().heartbeatMisses(), 2);
    EXPECT_FALSE(game_.log().contains("no heartbeat"));

    server().stopHeartbeats();
    ASSERT_FALSE(server().pushAnswers().empty());
    const uint64_t lastRead = static_cast<uint64_t>(server().pushAnswers().back().time * 60 + 0.5);
    const uint64_t firstCheck =
        watchBase() + ((lastRead - watchBase() + kWatchFrames - 1) / kWatchFrames) * kWatchFrames;
    const uint64_t lossCheck = firstCheck + 3 * kWatchFrames;
    stepTo(lossCheck - 1);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
    EXPECT_EQ(session().heartbeatMisses(), 3);
    game_.stepFrames(1);
    EXPECT_EQ(session().status, NETSTATUS_RECONNECTING);
    EXPECT_NE(game_.find(WAITING_LAYER_NAME), nullptr);
    EXPECT_FALSE(session().isConnectCheckScheduled());
    const double silent = (lossCheck - lastRead) / 60.0;
    EXPECT_GE(silent, 9.0);
    EXPECT_LE(silent, 12.0);
}

// A heartbeat read after three silent checks resets the count in time.
TEST_F(SessionRecovery, AHeartbeatAfterThreeSilentChecksPreventsTheLoss) {
    loginGuest();
    server().stopHeartbeats();
    ASSERT_TRUE(runUntil([&] { return session().heartbeatMisses() == 3; }, 15));
    server().push(*clientConnection(), "heartbeat");
    ASSERT_TRUE(runUntil([&] { return session().heartbeatMisses() == 0; }, 1));
    ASSERT_TRUE(runUntil([&] { return session().heartbeatMisses() == 1; }, 3.1));
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
}

// The server goes away: attempts every 3 s from the loss, 30 of them, then the
// code-4 dialog on the 31st firing, 93 s after the loss, over the overlay.
TEST_F(SessionRecovery, ThirtyAttemptsThreeSecondsApartThenTheNetworkDialog) {
    loginGuest();
    server().stop();
    ASSERT_TRUE(runUntil([&] { return session().status == NETSTATUS_RECONNECTING; }, 1));
    const uint64_t loss = game_.frame();
    for (uint64_t k = 1; k <= 30; ++k) {
        stepTo(loss + k * kReconnectFrames - 1);
        ASSERT_EQ(attemptsLogged(game_), k - 1);
        game_.stepFrames(1);
        ASSERT_EQ(attemptsLogged(game_), k);
    }
    stepTo(loss + 31 * kReconnectFrames - 1);
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
    game_.stepFrames(1);
    EXPECT_TRUE(dialogShows(LOGOUT_NETWORK));
    EXPECT_EQ(attemptsLogged(game_), 30u);
    EXPECT_NE(game_.find(WAITING_LAYER_NAME), nullptr);  // under the dialog
    EXPECT_EQ(session().status, NETSTATUS_DISCONNECTED);
    game_.advance(10);
    EXPECT_EQ(attemptsLogged(game_), 30u);
}

// The server takes each connection and drops it before the resume is answered: every attempt
// connects, yet the tries of the outage add up, and after the thirtieth the dialog shows.
TEST_F(SessionRecovery, AttemptsThatConnectButAreNeverResumedCountTowardTheThirty) {
    loginGuest();
    server().on<proto::handshake>(
        [](devserver::Context& ctx, const proto::handshake::Request&) {
            ctx.server().closeConnection(ctx.connection());
            return proto::handshake::Answer{};
        },
        devserver::Access::Connection);
    server().closeConnection(*clientConnection());
    ASSERT_TRUE(runUntil([&] { return dialogShows(LOGOUT_NETWORK); }, 200));
    EXPECT_EQ(attemptsLogged(game_), 30u);
    EXPECT_TRUE(game_.log().contains("network: reconnect attempt 30 of 30"));
    EXPECT_GE(received("handshake").size(), 1u + 30u) << "the attempts did connect";
    game_.advance(10);
    EXPECT_EQ(attemptsLogged(game_), 30u);
}

TEST_F(SessionRecovery, AClosedSocketResumesOnTheFirstAttempt) {
    const int64_t id = loginGuest();
    server().closeConnection(*clientConnection());
    ASSERT_TRUE(runUntil([&] { return session().status == NETSTATUS_RECONNECTING; }, 1));
    const uint64_t loss = game_.frame();
    EXPECT_NE(game_.find(WAITING_LAYER_NAME), nullptr);
    EXPECT_FALSE(pool().isScheduled());

    stepTo(loss + kReconnectFrames);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
    ASSERT_TRUE(runUntil([&] { return game_.find(WAITING_LAYER_NAME) == nullptr; }, 1));
    auto handshakes = received("handshake");
    ASSERT_EQ(handshakes.size(), 2u);
    EXPECT_EQ(engine::base64Decode(handshakes[1].fields.getText("type")), "RECONNECT");
    const std::string token = handshakes[1].fields.getText("token");
    EXPECT_EQ(engine::base64Decode(token.substr(token.find('@') + 1)), std::to_string(id));
    EXPECT_TRUE(session().isConnectCheckScheduled());
    EXPECT_TRUE(pool().isScheduled());
    EXPECT_EQ(server().playerOf(*clientConnection()), id);
}

// 2 and 3 refuse at once; any other answer leaves the resume waiting until
// its bound runs out. The RECONNECT goes out 3 s after the loss.
TEST(SessionRecoveryRefusal, ARefusedReconnectEndsInTheNetworkDialog) {
    struct Row {
        int64_t result;
        double dialogAfter;  // seconds after the RECONNECT was sent
    };
    for (const Row row : {Row{2, 0.25}, Row{3, 0.25}, Row{7, RECOVERY_ANSWER_SECONDS}}) {
        SCOPED_TRACE(row.result);
        rktest::GameDriver game;
        auto* net = game.addExtension<rktest::SessionServer>();
        game.boot();
        rktest::showMainSceneStandIn(game);
        auto& s = network::getInstance();
        s.set_login_info(LOGININFO_PLAYERID, net->server().addPlayer());
        ASSERT_TRUE(s.connect());
        game.advance(1);
        net->server().refuseNextReconnects(1, row.result);
        net->server().closeConnection(net->server().connections().back());
        int frames = 0;
        while (net->server().requestsNamed("handshake").size() < 2 && frames++ < 240) game.stepFrames(1);
        ASSERT_EQ(net->server().requestsNamed("handshake").size(), 2u);
        game.advance(row.dialogAfter - 0.2);
        EXPECT_EQ(game.find(LOGOUT_DIALOG_NAME), nullptr);
        game.advance(0.2);
        EXPECT_NE(game.find(LOGOUT_DIALOG_NAME), nullptr);
        EXPECT_EQ(SessionTest::countLabels(game.scene(), logoutTexts(LOGOUT_NETWORK).title), 1);
        EXPECT_EQ(s.status, NETSTATUS_DISCONNECTED);
    }
}

TEST_F(SessionRecovery, ALossBeforeAGameLoginEndsAtOnce) {
    connect();
    server().closeConnection(*clientConnection());
    ASSERT_TRUE(runUntil([&] { return game_.find(LOGOUT_DIALOG_NAME) != nullptr; }, 1));
    EXPECT_TRUE(dialogShows(LOGOUT_NETWORK));
    EXPECT_FALSE(session().isReconnecting());
}

TEST_F(SessionRecovery, ALossOnTheLoginSceneRunsTheScenesLogout) {
    std::vector<int> logouts;
    login_scene_routes::getInstance().setLogout(Owner(), [&](int code) {
        logouts.push_back(code);
        session().disconnect();
    });
    loginGuest();
    engine::Director::getInstance()->replaceScene(engine::Scene::create("LoginScene"));
    game_.stepFrames(1);
    server().closeConnection(*clientConnection());
    ASSERT_TRUE(runUntil([&] { return !logouts.empty(); }, 1));
    EXPECT_EQ(logouts, std::vector<int>{LOGOUT_MAINTENANCE});
    game_.advance(0.2);  // the boxed notice shows its text after 0.1 s
    EXPECT_EQ(labelsShowing(NET_TERMINAL_LOST_TEXT), 1);
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
    EXPECT_EQ(game_.find(WAITING_LAYER_NAME), nullptr);
    game_.advance(5);
    EXPECT_EQ(received("handshake").size(), 1u);
}

// Without the login scene's own logout the session still lets go of its socket,
// so the next connect opens a new one.
TEST_F(SessionRecovery, TheStandInLoginSceneLogoutFreesTheSession) {
    loginGuest();
    engine::Director::getInstance()->replaceScene(engine::Scene::create("LoginScene"));
    game_.stepFrames(1);
    server().closeConnection(*clientConnection());
    ASSERT_TRUE(runUntil([&] { return session().status == NETSTATUS_DISCONNECTED; }, 1));
    EXPECT_TRUE(pool().requestingPool().empty());
    connect();
    EXPECT_EQ(received("handshake").size(), 2u);
}

}  // namespace
}  // namespace sessiontest

namespace sessiontest {
namespace {

// The first RECONNECT goes unanswered and the connection drops again while
// the server stays away for longer than the first resume's bound: that bound
// ended with the first resume, so no dialog comes; the second resume runs its
// own loop and resumes when the server is back.
TEST_F(SessionRecovery, ASecondLossEndsTheBoundOfTheResumeBeforeIt) {
    loginGuest();
    const uint16_t port = server().port();
    server().dropNextAnswers(1);  // the first RECONNECT's answer
    server().closeConnection(*clientConnection());
    ASSERT_TRUE(runUntil([&] { return received("handshake").size() == 2; }, 4));
    server().stop();
    ASSERT_TRUE(runUntil([&] { return session().isReconnecting(); }, 1));
    game_.advance(RECOVERY_ANSWER_SECONDS + 5);
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
    ASSERT_TRUE(server().start(port));
    ASSERT_TRUE(runUntil([&] { return game_.find(WAITING_LAYER_NAME) == nullptr; }, 5));
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
    game_.advance(RECOVERY_ANSWER_SECONDS + 5);
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
}

// The logout dialog stops the reconnect loop: a server that comes back later
// finds no attempt, and the session never resumes behind the dialog.
TEST_F(SessionRecovery, TheLogoutDialogStopsEveryLoop) {
    loginGuest();
    const uint16_t port = server().port();
    server().stop();
    ASSERT_TRUE(runUntil([&] { return session().isReconnecting(); }, 1));
    game_.advance(7);
    global_logout(LOGOUT_NETWORK);
    EXPECT_FALSE(session().isReconnecting());
    const size_t attempts = attemptsLogged(game_);
    ASSERT_TRUE(server().start(port));
    game_.advance(20);
    EXPECT_EQ(attemptsLogged(game_), attempts);
    EXPECT_NE(session().status, NETSTATUS_CONNECTED);
    EXPECT_TRUE(server().connections().empty());
    EXPECT_TRUE(dialogShows(LOGOUT_NETWORK));
}

}  // namespace
}  // namespace sessiontest
