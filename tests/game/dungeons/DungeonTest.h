#pragma once
// The client in the main scene against the in-process server, its battle stage
// fighting the story, with a player who can play the dungeons: helpers that
// fetch a family's status through the dungeon manager, start a level, and win
// or lose the dungeon fight that runs on the stage. The server's clock is a
// Tuesday evening (UTC), so the second training dungeon is the one open.

#include <functional>
#include <optional>
#include <vector>

#include "../stage/StageTest.h"
#include "controller/SwitchManageLayerEvents.h"
#include "controller/adventure_manager.h"
#include "controller/item_manager.h"
#include "devserver/AdventureRules.h"
#include "engine/director/Director.h"
#include "fight/FightCharacter.h"
#include "fight/monster_manager.h"

namespace dungeontest {

inline constexpr int kOpenTraining = 12;  // open on the server's Tuesday
inline constexpr int kTicket21 = 6800301;

class DungeonTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            SWITCH_SHOW_LAYER_EVENT, [this](engine::EventCustom* e) {
                if (const auto* r = e->getDataAs<SwitchShowLayerRequest>()) switches_.push_back(*r);
            });
    }

    // A guest who can play every dungeon (grade 60, past the first stage, diamonds, the first-start
    // reveal seen), with `edit`.
    template <class Edit>
    int64_t enterDungeonsWith(Edit edit) {
        int64_t id = 0;
        enterStageWith([&](devserver::Player& p) {
            id = p.playerid;
            p.grade = devserver::kTrainingGrade;
            p.levelmode[data::Difficulty::Easy].level = 6;
            p.diamond = 1000;
            p.guide_step = "1_0_0";  // no first-start reveal over the screens
            edit(p);
        });
        return id;
    }
    int64_t enterDungeons() {
        return enterDungeonsWith([](devserver::Player&) {});
    }

    adventure_manager& adventure() const { return adventure_manager::getInstance(); }
    item_manager& items() const { return item_manager::getInstance(); }
    devserver::Player& serverPlayer() { return *server().player(model().playerid); }

    // The family's status through the manager, answered.
    proto::get_adventure_status::Answer fetchStatus(int family) {
        std::optional<proto::get_adventure_status::Answer> got;
        adventure().getAdventureStatus(family,
                                       [&](const proto::get_adventure_status::Answer& a) { got = a; });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        return got.value_or(proto::get_adventure_status::Answer{});
    }
    // beginAdventureFight; what it called back with, if anything, once `settled` holds
    // (default: a moment for an answer).
    std::optional<adventure_start> begin(int mode, int level, bool sweep, int used = 0, int bought = 0) {
        std::optional<adventure_start> got;
        adventure().beginAdventureFight(
            mode / 10, mode, level, sweep, [&](const adventure_start& s) { got = s; }, used, bought);
        runUntil([&] { return got.has_value(); }, 1);
        return got;
    }

    // The dungeon fight on the stage has its enemies out and fights.
    bool dungeonFighting(double seconds = 30) {
        return fightUntil(
            [&] {
                return stage()->fighttype() == data::FIGHTTYPE_ADVENTURE && !fight().enemies().empty() &&
                       status() == data::FIGHTSTATUS_FIGHTING;
            },
            seconds);
    }
    void killAll(const std::map<int, FighterId>& pool) {
        for (const auto& [number, id] : std::map<int, FighterId>(pool))
            if (FightCharacter* f = fight().find(id)) f->addCurHp(-1e15, true);
    }
    // The running dungeon fight won (every enemy dies at once); `fallen` slots die first.
    void winDungeonFight(const std::vector<int>& fallen = {}) {
        ASSERT_TRUE(dungeonFighting());
        for (int slot : fallen)
            if (FightCharacter* f = fight().find(fight().players().at(slot))) f->addCurHp(-1e15, true);
        killAll(fight().enemies());
    }
    void loseDungeonFight() {
        ASSERT_TRUE(dungeonFighting());
        killAll(fight().players());
    }
    // The stage is back on the story's idle fight, its cover gone.
    bool backOnTheStory(double seconds = 40) {
        return fightUntil(
            [&] {
                return stage()->isNormalFight() && status() == data::FIGHTSTATUS_SEARCHING &&
                       stage()->cover() == nullptr;
            },
            seconds);
    }
    // hp and damage of each girl of the squad, by slot.
    std::map<int, std::pair<double, double>> squadStrength() const {
        std::map<int, std::pair<double, double>> out;
        for (const auto& [slot, id] : fight().players())
            if (const FightCharacter* f = fight().find(id))
                out[slot] = {f->getAttribute("hp").value_or(0), f->getAttribute("damage").value_or(0)};
        return out;
    }

    std::vector<SwitchShowLayerRequest> switches_;  // every "switchShowLayer" raised, in order
};

}  // namespace dungeontest
