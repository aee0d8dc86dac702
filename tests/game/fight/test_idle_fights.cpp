// Whole idle fights of the shipped content: every girl and every
// skill-animation configuration fights for two virtual minutes without a
// fault, one seed always gives the same fight, byte for byte, and a fight
// without views is the same fight drawn on a stage.
#include <gtest/gtest.h>

#include "data/Element.h"
#include "data/TableSource.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/fight/IdleFight.h"

namespace {

constexpr int kTwoMinutes = 2 * 60 * 60;

// The four squads (all twelve girls) and the monsters each meets: together every configuration.
idlefight::Setup squad(int n) {
    static const std::vector<std::pair<int, int>> assists = {
        {3040112, 3040212}, {3040512, 3050212}, {3050812, 3040113}};
    static const char* const elements[] = {"wind", "fire", "water", "light"};
    // One monster of each configuration (a weak one that lives to fire its XP and attack), dealt by power.
    static const std::vector<std::vector<int>> waves = {
        {1114, 1113, 21113, 10003, 50003, 90003, 130003, 160003, 210003},
        {11110, 41114, 31113, 20003, 60003, 100003, 6110011, 170003},
        {21114, 11113, 51113, 30003, 70003, 110003, 6120011, 190003},
        {31114, 1002, 5003, 40003, 80003, 120003, 140003, 6260011, 31102},  // and a plain one of 308
    };
    idlefight::Setup s;
    s.girls = {3 * n + 1, 3 * n + 2, 3 * n + 3};
    s.element = elements[n];
    s.assists = assists;
    s.wave = waves[size_t(n)];
    s.monstersReady = true;  // so that every configuration's XP plays too
    return s;
}

class IdleFights : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(RK_RES_DIR);
        data::setResourceRoot(RK_RES_DIR);
        engine::setErrorHandler([this](const std::string& text, const std::string&) {
            errors_.push_back(text);
            return text;
        });
        tables_ = std::make_unique<fighttest::FightTables>();
    }
    void TearDown() override {
        tables_.reset();
        engine::setErrorHandler(nullptr);
        engine::FileUtils::getInstance()->reset();
        engine::Director::getInstance()->reset();
    }
    std::vector<std::string> errors_;
    std::unique_ptr<fighttest::FightTables> tables_;
};

TEST_F(IdleFights, EveryGirlAndEveryConfigurationFightsTwoMinutesWithoutAFault) {
    std::set<std::string> used;
    std::set<int> girls;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("squad " + std::to_string(n));
        engine::LogCapture log;
        const idlefight::Setup setup = squad(n);
        idlefight::IdleFight f(11 + uint64_t(n), setup);
        f.run(kTwoMinutes);
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        EXPECT_EQ(log.text(), "");
        for (int girl : setup.girls) {
            const data::ModelRow* row = data::model_data().find(
                data::major_factor_data().find(girl)->modelFor(data::elementIndex(setup.element)));
            ASSERT_NE(row, nullptr);
            const std::set<std::string>& kinds = f.uses["fight.skel." + row->skelcfg];
            EXPECT_TRUE(kinds.count("attack")) << row->skelcfg;
            EXPECT_TRUE(kinds.count("xp")) << row->skelcfg;
        }
        for (int monster : setup.wave) {
            const data::ModelRow* row = data::model_data().find(data::monster_data().find(monster)->modelid);
            EXPECT_TRUE(f.uses["fight.skel." + row->skelcfg].count("attack")) << row->skelcfg;
            EXPECT_TRUE(f.uses["fight.skel." + row->skelcfg].count("xp")) << row->skelcfg;
        }
        EXPECT_GT(f.reports(), 0);
        EXPECT_LE(f.peakCorpses, setup.wave.size());
        for (const auto& [cfg, kinds] : f.uses) used.insert(cfg);
        girls.insert(f.girlsFought.begin(), f.girlsFought.end());
        errors_.clear();
    }
    EXPECT_EQ(girls.size(), 12u);
    EXPECT_EQ(used.size(), 45u);
}

TEST_F(IdleFights, OneSeedGivesOneFight) {
    auto logOf = [](uint64_t seed) {
        idlefight::Setup s = squad(0);
        s.log = true;
        idlefight::IdleFight f(seed, s);
        f.run(60 * 60);
        return f.log;
    };
    const std::string first = logOf(5);
    EXPECT_EQ(logOf(5), first);
    EXPECT_NE(logOf(6), first);
    EXPECT_NE(first.find("pass_level"), std::string::npos);
    EXPECT_NE(first.find(" died"), std::string::npos);
    EXPECT_NE(first.find(" xp"), std::string::npos);
    // Pinned: a change of any rule of the fight (or of the content) that alters this fight shows here.
    EXPECT_EQ(idlefight::hashOf(first), 4600187085920731875ull) << first.substr(0, 2000);
}

// The same squads and seeds: once stepped alone, once drawn, every fighter, projectile and effect
// with its skeleton on a map, the engine's frames animating them. The state is the same every second.
TEST_F(IdleFights, AFightAloneAndTheSameFightOnTheStageAreOneFight) {
    constexpr int kSeconds = 90;
    auto alone = [](int n) {
        idlefight::IdleFight f(21 + uint64_t(n), squad(n));
        std::vector<uint64_t> hashes;
        for (int s = 0; s < kSeconds; ++s) {
            f.run(60);
            hashes.push_back(f.fight.stateHash());
        }
        return hashes;
    };
    auto drawn = [](int n, int& kills) {
        auto* director = engine::Director::getInstance();
        auto scene = engine::Scene::create("StageScene");
        engine::Node* map = scene->addChild(engine::Node::create());
        director->runWithScene(std::move(scene));
        idlefight::IdleFight f(21 + uint64_t(n), squad(n), [map](fighttest::TestStage& s) { s.map = map; });
        std::vector<uint64_t> hashes;
        for (int s = 0; s < kSeconds; ++s) {
            director->stepFrames(60);  // the fight steps once in each, after the skeletons
            hashes.push_back(f.fight.stateHash());
        }
        kills = f.reports();
        return hashes;
    };
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("squad " + std::to_string(n));
        int kills = 0;
        const std::vector<uint64_t> seen = drawn(n, kills);
        EXPECT_GT(kills, 0);
        EXPECT_EQ(alone(n), seen);
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
