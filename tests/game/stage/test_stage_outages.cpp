// The idle fight through a relay that cuts the connection, refuses it for a
// while and sees the server restart: over two virtual hours every kill the
// client reports is granted once and none is refused or given up, a restart
// of the server shows no dialog (the session resumes), and when the server
// stays away for good the dialog comes after thirty real tries. A second run
// fights with the speed-up on throughout: no kill it makes is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "StageTest.h"
#include "controller/global_logout.h"
#include "devserver/PassLevelRules.h"
#include "support/DroppingProxy.h"

namespace stagetest {
namespace {

size_t linesWith(const rktest::GameDriver& game, const std::string& text) {
    auto lines = game.log().lines();
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class StageOutages : public StageTest {
protected:
    void beforeBoot() override {
        net_->keepPlayersIn(folder_.path() + "/players.db");
        proxy_ = game_.addExtension<rktest::DroppingProxy>(*net_);
        watchRules();
    }
    // Every server gets kill rules whose decisions the test reads.
    void watchRules() { rules_.push_back(devserver::installPassLevelRules(server())); }
    int decided(bool grantedOnes) const {
        int n = 0;
        for (const auto& r : rules_)
            for (const auto& record : r->log())
                n += (record.result == proto::result::kDone) == grantedOnes ? 1 : 0;
        return n;
    }
    int reported() const { return static_cast<int>(linesWith(game_, "kill_report: kill ")); }

    // Plays `seconds`, checking once a virtual second that no dialog shows.
    void play(double seconds) {
        for (int s = 0; s < static_cast<int>(seconds); ++s) {
            game_.advance(1);
            if (game_.find(LOGOUT_DIALOG_NAME)) {
                ADD_FAILURE() << "a dialog at " << game_.frame() / 60 << " s";
                return;
            }
        }
    }

    rktest::TempDir folder_;
    rktest::DroppingProxy* proxy_ = nullptr;
    std::vector<std::shared_ptr<devserver::PassLevelRules>> rules_;
};

TEST_F(StageOutages, TwoHoursOfCutsOutagesAndARestartLoseNoKillAndTheDialogComesAfterThirtyTries) {
    enterStage();
    std::mt19937 random(36);
    const double hour = 3600;
    struct Event {
        double at;  // seconds of play
        int kind;   // 0 cut, 1 outage, 2 restart
    };
    std::vector<Event> events;
    for (double t = 120; t < 2 * hour - 300; t += 180 + random() % 420) events.push_back({t, 0});
    for (double t : {0.3 * hour, 0.7 * hour, 1.4 * hour}) events.push_back({t, 1});
    events.push_back({1.0 * hour, 2});
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });

    double played = 0;
    for (const Event& e : events) {
        play(e.at - played);
        played = e.at;
        if (HasFailure()) return;
        switch (e.kind) {
            case 0:
                proxy_->cut();
                break;
            case 1: {  // the connection drops and connects fail for up to a minute
                proxy_->cut();
                proxy_->setRefusing(true);
                const double away = 20 + random() % 40;
                play(away);
                played += away;
                proxy_->setRefusing(false);
                break;
            }
            case 2: {  // the server goes and comes back from its file on the same port
                net_->stopServer();
                play(8);
                played += 8;
                ASSERT_TRUE(net_->startServer());
                watchRules();
                break;
            }
        }
    }
    play(2 * hour - played);
    if (HasFailure()) return;
    // What is still on its way settles; then every kill reported was granted, once.
    play(60);
    EXPECT_GT(reported(), 100) << "the squad hardly fought";
    EXPECT_EQ(decided(true), reported()) << "a kill was lost or granted twice";
    EXPECT_EQ(decided(false), 0) << "a kill the client made was refused";
    EXPECT_GE(proxy_->relayed(), static_cast<int>(events.size()))
        << "the session did not come back each time";

    // The server stays away: thirty tries, each a connect that fails, then the dialog.
    const size_t attemptsBefore = linesWith(game_, "network: reconnect attempt ");
    net_->stopServer();
    proxy_->setRefusing(true);
    for (int s = 0; s < 120 && !game_.find(LOGOUT_DIALOG_NAME); ++s) game_.advance(1);
    EXPECT_TRUE(dialogShows(LOGOUT_NETWORK));
    EXPECT_EQ(linesWith(game_, "network: reconnect attempt ") - attemptsBefore, 30u);
}

// The speed-up on for twenty minutes of an endgame squad: the fight kills at twice its pace, and
// the server grants every kill.
TEST_F(StageOutages, EveryKillAtTheTopFightSpeedIsGranted) {
    const devserver::Player strong = server().players().fixture("endgame").value();
    enterStageWith([&strong](devserver::Player& p) {
        p.cursoul = strong.cursoul;
        p.souls = strong.souls;
        p.cores = strong.cores;
        p.grade = strong.grade;
    });
    fight().setFightSpeedup(1);
    play(20 * 60);
    play(10);
    EXPECT_GT(reported(), 50);
    EXPECT_EQ(decided(false), 0) << "a kill made at the top speed was refused";
    EXPECT_EQ(decided(true), reported());
}

}  // namespace
}  // namespace stagetest
