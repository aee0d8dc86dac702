#pragma once
// A fight of test units with halos that change its hits, as the content's do
// (header only, for the fight's tests and its benchmarks): n girls against
// waves of n monsters, no views. Every girl's passive spreads two halos over
// her side (2 % more damage, 2 % less taken: the assist skills 1021002 and
// 1021502), every monster's one (5 % more damage: 2110001), through the real
// statuses. The girls pick random targets, the monsters the nearest; a normal
// attack of the test executer lands on its frame, with a critical hit drawn
// from the fight's stream, its damage raised and lowered by the halos' values.
// A lost wave brings the squad back behind the test stage's cover.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "fight/FightEffects.h"
#include "game/fight/FightRows.h"
#include "game/fight/FightTestSupport.h"

namespace halofight {

inline constexpr int kGirlPassive = 990400;
inline constexpr int kMonsterPassive = 990500;

// The shared test rows, and the two passives.
inline std::map<std::string, std::string> rows() {
    auto all = fighttest::fightRows();
    std::string& skills = all["data/total_skill_data.json"];
    skills.insert(skills.rfind(']'), R"(,
  {"id": 990400, "name": "the squad's halos", "skill1": 1021002, "skill2": 1021502},
  {"id": 990500, "name": "the wave's halo", "skill1": 2110001})");
    return all;
}

// Hits of the test executer, changed by what the halos hold.
class Resolver : public FightDamageResolver {
public:
    int hits = 0, kills = 0;

    void attack(FightCharacter& attacker, const HitOrder& order) override {
        FightManager& fight = static_cast<FightManager&>(attacker.fight());
        const FighterId* id = singleTarget(order.assigned_target);
        FightCharacter* target = id ? fight.resolve(*id) : nullptr;
        if (!target || target->getStatus() == data::STATUS_DIED) return;
        ++hits;
        DamageOrder d;
        d.info.isCri = fight.random().nextDouble() < attacker.model().critical * 0.001;
        const model_manager& a = attacker.model();
        d.damage = a.damage * (1 + a.extra_attack) * (1 - target->model().extra_defence) * (d.info.isCri ? 2 : 1);
        d.source = attacker.getId();
        if (target->beHitted(d)) ++kills;
    }
    void aoeAttack(FightCharacter& attacker, const HitOrder& order) override { attack(attacker, order); }
};

class Fight {
public:
    // `perSide` girls in slots 1.. and waves of as many monsters.
    Fight(uint64_t seed, int perSide) : random_(seed), cosmetic_(seed + 1), fight(random_, cosmetic_, hooks()), stage(fight) {
        fight.behaviorTrees().add("test_random", fighttest::kRandomTree);
        fight.behaviorTrees().add("test_attack", fighttest::kAttackTree);
        model_manager girl = fighttest::unit(6000, 120, 100, "test_random");
        girl.critical = 300;
        girl.passiveskill = kGirlPassive;
        model_manager monster = fighttest::unit(1500, 90, 90, "test_attack");
        monster.critical = 100;
        monster.passiveskill = kMonsterPassive;
        stage.buildSquad = [girl, perSide](fighttest::TestStage& s) {
            for (int slot = 1; slot <= perSide; ++slot) s.addPlayer(girl, slot);
        };
        std::vector<fighttest::EnemySpec> wave;
        for (int i = 0; i < perSide; ++i) wave.push_back({monster, 700 + 60.0 * i, (i % 3) * 20});
        stage.waves = {wave};
        stage.buildSquad(stage);
        fight.initPlayerPos();
        fight.mainloop();
    }
    ~Fight() { fight.releaseAllCharacter(); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) fight.update();
    }
    int hits() const { return resolver_->hits; }
    int kills() const { return resolver_->kills; }
    int uses() const { return executer_->uses; }

private:
    FightHooks hooks() {
        FightHooks h;
        h.executer = executer_;
        h.damage = resolver_;
        installFightEffects(h);
        return h;
    }

    engine::Random random_, cosmetic_;
    std::shared_ptr<fighttest::TestExecuter> executer_ = std::make_shared<fighttest::TestExecuter>();
    std::shared_ptr<Resolver> resolver_ = std::make_shared<Resolver>();

public:
    FightManager fight;
    fighttest::TestStage stage;
};

}  // namespace halofight
