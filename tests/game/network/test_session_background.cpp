// Background and foreground: the 120 s rule, its exceptions, the full login
// in place, and the two mended faults around them.
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/net/Base64.h"
#include "network/net_recovery.h"

namespace sessiontest {
namespace {

class SessionBackground : public SessionTest {
protected:
    // Participants that record what the full login in place asks of them, in
    // order: the battle and the stage listen to its phases, the player model
    // and the recharge state are steps (registered out of order: the order
    // numbers place them). The player model's load stands in as one request
    // to the server; the main scene's offline report comes 1 s after the load.
    void installRecordingParticipants() {
        auto& recovery = session().recovery();
        recovery.addReloginStep(RELOGIN_ORDER_RECHARGE, owner_, [this](const relogin_run& run) {
            calls_.push_back("recharge");
            run.next();
        });
        recovery.addReloginStep(RELOGIN_ORDER_PLAYERMODEL, owner_, [this](const relogin_run& run) {
            calls_.push_back("playermodel " + std::to_string(run.playerid()));
            session().rpc<proto::get_server_time>(
                {}, owner_, [run](const proto::get_server_time::Answer&) { run.next(); });
        });
        session().events().listen(owner_, [this](const net_event& e) {
            const auto* phase = std::get_if<net_relogin_phase>(&e);
            if (!phase) return;
            if (phase->phase == RELOGIN_PHASE_STARTED) {
                calls_.push_back("stopCamera");
                calls_.push_back("unloop");
            } else if (phase->phase == RELOGIN_PHASE_DONE) {
                calls_.push_back("reload");
                calls_.push_back("reInitCore");
                engine::Director::getInstance()->getScheduler()->scheduleOnce(
                    [this](double) {
                        calls_.push_back("offline");
                        offlineFrame_ = game_.frame();
                    },
                    1.0);
            }
        });
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "reloadLayer", [this](engine::EventCustom*) {
                calls_.push_back("reloadLayer");
                reloadFrame_ = game_.frame();
            });
    }

    std::vector<std::string> handshakeTypes() const {
        std::vector<std::string> out;
        for (const auto& r : received("handshake"))
            out.push_back(engine::base64Decode(r.fields.getText("type")).value_or("?"));
        return out;
    }

    OwnerToken owner_;
    std::vector<std::string> calls_;
    uint64_t reloadFrame_ = 0;
    uint64_t offlineFrame_ = 0;
};

TEST_F(SessionBackground, UnderTwoMinutesResumesTwoMinutesOrMoreLogsInAgainInPlace) {
    struct Row {
        double away;
        bool relogin;
    };
    const int64_t id = loginGuest();
    installRecordingParticipants();
    for (const Row row : {Row{119, false}, Row{120, true}, Row{600, true}}) {
        SCOPED_TRACE(row.away);
        ASSERT_EQ(session().status, NETSTATUS_CONNECTED);
        calls_.clear();
        reloadFrame_ = offlineFrame_ = 0;
        server().clearRecords();

        net_->background(row.away);
        const uint64_t back = game_.frame();
        EXPECT_NE(game_.find(WAITING_LAYER_NAME), nullptr);
        EXPECT_FALSE(session().departureTime().has_value());
        if (!row.relogin) {
            EXPECT_EQ(session().status, NETSTATUS_RECONNECTING);
            EXPECT_TRUE(calls_.empty());
            stepTo(back + kReconnectFrames - 1);
            EXPECT_TRUE(received("handshake").empty());
            game_.stepFrames(1);
            ASSERT_TRUE(runUntil([&] { return game_.find(WAITING_LAYER_NAME) == nullptr; }, 1));
            EXPECT_EQ(handshakeTypes(), std::vector<std::string>{"RECONNECT"});
            EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
            continue;
        }
        // The battle stops at once; then a new connection logs in and everything is filled again.
        EXPECT_EQ(calls_, (std::vector<std::string>{"stopCamera", "unloop"}));
        ASSERT_TRUE(runUntil([&] { return reloadFrame_ > back; }, 3));
        EXPECT_EQ(calls_,
                  (std::vector<std::string>{"stopCamera", "unloop", "playermodel " + std::to_string(id),
                                            "recharge", "reload", "reInitCore", "reloadLayer"}));
        EXPECT_EQ(handshakeTypes(), std::vector<std::string>{"LOGIN"});
        ASSERT_EQ(received("guest_login").size(), 1u);
        EXPECT_EQ(game_.find(WAITING_LAYER_NAME), nullptr);
        EXPECT_TRUE(session().isConnectCheckScheduled());
        stepTo(reloadFrame_ + 59);
        EXPECT_EQ(offlineFrame_, 0u);
        game_.stepFrames(1);
        EXPECT_EQ(offlineFrame_, reloadFrame_ + 60);  // the offline report 1 s after the load
    }
}

TEST_F(SessionBackground, TheRechargeScreenAndTheLoginSceneKeepTheSessionAsItIs) {
    loginGuest();
    bool rechargeOpen = true;
    session().recovery().addBackgroundExemption(Owner(), [&] { return rechargeOpen; });
    net_->background(300);
    EXPECT_FALSE(session().departureTime().has_value());
    game_.advance(5);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
    EXPECT_EQ(received("handshake").size(), 1u);
    EXPECT_EQ(server().connections().size(), 1u);  // never shut down

    rechargeOpen = false;
    engine::Director::getInstance()->replaceScene(engine::Scene::create("LoginScene"));
    game_.stepFrames(1);
    net_->background(300);
    game_.advance(5);
    EXPECT_EQ(received("handshake").size(), 1u);
    EXPECT_EQ(server().connections().size(), 1u);
}

// A return answers the departure noted before it, and only that one: a later
// departure that was not counted is not measured against an old one.
TEST_F(SessionBackground, AReturnIsNotMeasuredAgainstAnOlderDeparture) {
    loginGuest();
    net_->background(10);
    ASSERT_TRUE(runUntil([&] { return game_.find(WAITING_LAYER_NAME) == nullptr; }, 4));
    ASSERT_EQ(received("handshake").size(), 2u);

    bool rechargeOpen = true;
    session().recovery().addBackgroundExemption(Owner(), [&] { return rechargeOpen; });
    game_.enterBackground();  // not counted: the recharge screen is open
    rechargeOpen = false;     // and closes while the game is away
    game_.enterForeground();
    game_.advance(200);
    EXPECT_EQ(received("handshake").size(), 2u);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
}

// The loss was found before the departure, so a reconnect loop still runs
// when the long absence ends: the full login stops it.
TEST_F(SessionBackground, AFullLoginStopsAReconnectLoopStillRunning) {
    loginGuest();
    installRecordingParticipants();
    const uint16_t port = server().port();
    server().stop();
    ASSERT_TRUE(runUntil([&] { return session().isReconnecting(); }, 1));
    game_.advance(7);  // two attempts fail
    ASSERT_TRUE(server().start(port));
    net_->background(150);
    EXPECT_FALSE(session().isReconnecting());
    ASSERT_TRUE(runUntil([&] { return reloadFrame_ != 0; }, 3));
    game_.advance(10);
    EXPECT_EQ(session().status, NETSTATUS_CONNECTED);
    EXPECT_EQ(server().connections().size(), 1u);
    auto lines = game_.log().lines();
    size_t attempts = 0;
    for (const auto& l : lines) attempts += l.find("network: reconnect attempt") != std::string::npos;
    EXPECT_EQ(attempts, 2u);
}

TEST_F(SessionBackground, AFullLoginWhoseConnectFailsEndsInTheNetworkDialog) {
    loginGuest();
    server().stop();
    net_->background(130);
    EXPECT_TRUE(dialogShows(LOGOUT_NETWORK));
    EXPECT_EQ(game_.find(WAITING_LAYER_NAME), nullptr);
}

TEST_F(SessionBackground, AFullLoginRefusedByTheAccountShowsItsTextAndTheMaintenanceDialog) {
    loginGuest();
    session().recovery().addReloginStep(RELOGIN_ORDER_ACCOUNT, Owner(),
                                        [](const relogin_run& run) { run.fail("账号已冻结"); });
    net_->background(130);
    ASSERT_TRUE(runUntil([&] { return game_.find(LOGOUT_DIALOG_NAME) != nullptr; }, 2));
    EXPECT_EQ(labelsShowing("账号已冻结"), 1);
    EXPECT_TRUE(dialogShows(LOGOUT_MAINTENANCE));
}

// The server answers the LOGIN handshake but never the game login: the
// overlay does not stay up for good.
TEST_F(SessionBackground, AFullLoginThatGetsNoAnswerEndsAfterItsBound) {
    loginGuest();
    session().recovery().addReloginStep(RELOGIN_ORDER_ACCOUNT, Owner(), [](const relogin_run&) {});
    net_->background(130);
    const uint64_t back = game_.frame();
    ASSERT_TRUE(runUntil([&] { return session().hasSessionKey() && received("handshake").size() == 2; }, 1));
    stepTo(back + static_cast<uint64_t>(RECOVERY_ANSWER_SECONDS * 60) - 1);
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
    EXPECT_NE(game_.find(WAITING_LAYER_NAME), nullptr);
    game_.advance(0.5);
    EXPECT_TRUE(dialogShows(LOGOUT_NETWORK));
}

}  // namespace
}  // namespace sessiontest
