#pragma once
// Fixture of the fight's tests: a clean director with a running scene (no view) and
// the test fixtures as resources, the shipped tables with the rows a test adds,
// seeded random streams, a FightManager wired with the stand-ins of
// FightTestSupport.h, the test trees and a test stage.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/fight/FightTestSupport.h"
#include "support/HeadlessScene.h"

class FightTest : public rktest::HeadlessScene {
protected:
    // Rows laid over the shipped tables, by file ("data/skill_data.json" -> a JSON list of rows).
    virtual std::map<std::string, std::string> extraRows() const { return {}; }
    virtual uint64_t seed() const { return 7; }

    void SetUp() override {
        resetEngine();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(RK_FIXTURES_DIR);
        startScene("FightTestScene");
        random_.seed(seed());
        cosmetic_.seed(seed() + 1);
        tables_ = std::make_unique<fighttest::FightTables>(extraRows());
        fight_ = std::make_unique<FightManager>(random_, cosmetic_, hooks_.hooks());
        fight_->behaviorTrees().add("test_attack", fighttest::kAttackTree);
        fight_->behaviorTrees().add("test_random", fighttest::kRandomTree);
        stage_ = std::make_unique<fighttest::TestStage>(*fight_);
    }
    void TearDown() override {
        stage_.reset();
        fight_.reset();
        tables_.reset();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        HeadlessScene::TearDown();
    }

    // Frames of the whole engine (the fight steps once in each).
    static void frames(int n) { director()->stepFrames(n); }

    FightManager& fight() { return *fight_; }
    fighttest::TestStage& stage() { return *stage_; }
    fighttest::TestFighter* fighter(FighterId id) { return stage_->fighter(id); }
    fighttest::TestStatusManager& statuses(FighterId holder) { return *hooks_.managers.at(holder); }
    // A map node on the scene, so that fighters added from now on get skeletons.
    engine::Node* withSkeletons() {
        engine::Node* map = scene_->addChild(engine::Node::create());
        stage_->map = map;
        return map;
    }

    engine::Random random_;
    engine::Random cosmetic_;
    fighttest::TestHooks hooks_;
    std::unique_ptr<fighttest::FightTables> tables_;
    std::unique_ptr<FightManager> fight_;
    std::unique_ptr<fighttest::TestStage> stage_;
};
