// The fighters in the real client against the in-process server: three girls
// of the content with their own configurations and trees fight the waves of a
// story stage; every kill is reported with "pass_level", granted by the
// server's rules, and every corpse leaves.
#include <gtest/gtest.h>

#include "devserver/PassLevelRules.h"
#include "engine/director/Director.h"
#include "fight/FightEffects.h"
#include "fight/FightHooks.h"
#include "fight/FightManager.h"
#include "fight/FightSkills.h"
#include "game/fight/ContentStage.h"
#include "network/net_session.h"
#include "network/network.h"
#include "support/GameDriver.h"
#include "support/SessionKillReport.h"
#include "support/SessionServer.h"

namespace {

class FightersAgainstTheServer : public ::testing::Test {
protected:
    void SetUp() override {
        net_ = game_.addExtension<rktest::SessionServer>();
        player_ = net_->server().addPlayer("fresh");
        net_->server().player(player_)->cur_stayin_level = 10;  // stage 1-10
        rules_ = devserver::installPassLevelRules(net_->server());
        game_.boot();
        rktest::showMainSceneStandIn(game_);
        network& session = network::getInstance();
        bool connected = false, in = false;
        ASSERT_TRUE(session.connect([&] { connected = true; }));
        ASSERT_TRUE(runUntil([&] { return connected; }));
        session.set_login_info(LOGININFO_PLAYERID, player_);
        session.defaultAccountLogin([&](int result, const engine::Value&) { in = result == 1; });
        ASSERT_TRUE(runUntil([&] { return in; }));

        model_.level = 10;
        for (int slot = 1; slot <= 3; ++slot) model_.formation[slot] = FormationEntry{slot, slot, {}, {}};
        FightManager& fight = FightManager::getInstance();
        FightHooks hooks;
        installFightEffects(hooks);
        installFightSkills(hooks);
        hooks.killReport = report_;
        fight.setHooks(hooks);
        fight.setPlayerModel(&model_);
        stage_ = std::make_unique<fighttest::ContentStage>(fight, model_);
        stage_->buildGirls();
        fight.mainloop();
    }
    void TearDown() override {
        FightManager::getInstance().releaseAllCharacter();
        FightManager::getInstance().setPlayerModel(nullptr);
        stage_.reset();
    }
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) game_.stepFrames(1);
        return done();
    }

    rktest::GameDriver game_;
    rktest::SessionServer* net_ = nullptr;
    int64_t player_ = 0;
    std::shared_ptr<devserver::PassLevelRules> rules_;
    std::shared_ptr<rktest::SessionKillReport> report_ = std::make_shared<rktest::SessionKillReport>();
    fighttest::StagePlayerModel model_;
    std::unique_ptr<fighttest::ContentStage> stage_;
};

TEST_F(FightersAgainstTheServer, ThreeGirlsFightTheWavesAndEveryKillIsGranted) {
    const int64_t gold = net_->server().player(player_)->gold;
    game_.advance(120);
    FightManager& fight = FightManager::getInstance();
    EXPECT_GT(stage_->monstersSpawned, 6);
    EXPECT_GT(report_->granted, 6);
    EXPECT_EQ(report_->refused, 0);
    EXPECT_EQ(report_->lost, 0);
    // Every kill that the server answered was settled and its corpse went once its "die" had played
    // (those of the last moments may still wait for either).
    for (FighterId id : fight.corpses()) {
        const auto* corpse = dynamic_cast<const MonsterCharacter*>(fight.find(id));
        ASSERT_NE(corpse, nullptr);
        EXPECT_TRUE(corpse->isWaitingForReport() || corpse->isWaitingForAnimation());
    }
    EXPECT_EQ(net_->server().requestsNamed("pass_level").size(), size_t(report_->sent));
    EXPECT_EQ(rules_->log().size(), size_t(report_->granted));
    EXPECT_GT(net_->server().player(player_)->gold, gold);
    EXPECT_GE(stage_->successes, 2);  // waves won and the next one called
}

}  // namespace
