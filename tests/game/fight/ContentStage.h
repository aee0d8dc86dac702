#pragma once
// A battle stage of the content, for the tests and the benchmark of the
// fighters (header only): the squad of the player model's formation as girl
// fighters made from the girl tables (looks, clothes levels, assists, parts),
// against the waves of a real story stage, each a monster team of that stage
// drawn by its weights from the fight's stream and spawned as monster
// fighters. Between waves it goes straight on to the next one; a lost wave
// rebuilds the squad behind the test stage's cover. Tests and the benchmark of
// the fighters use it to fight the content without the battle stage's screens.

#include <memory>
#include <string>
#include <utility>

#include "data/StageTables.h"
#include "data/constants.h"
#include "engine/platform/Random.h"
#include "fight/MonsterCharacter.h"
#include "fight/PlayerCharacter.h"
#include "fight/monster_manager.h"
#include "game/fight/FightTestSupport.h"

namespace fighttest {

// A player model standing on one story stage.
class StagePlayerModel : public TestPlayerModel {
public:
    int mode = 1;
    int level = 1;
    int curMode() const override { return mode; }
    int curLevel() const override { return level; }
};

class ContentStage : public TestStage {
public:
    ContentStage(FightManager& fight, const FightPlayerModel& player)
        : TestStage(fight), fight_(fight), player_(player) {
        buildSquad = [this](TestStage&) { buildGirls(); };
    }

    int monstersSpawned = 0;

    // The squad of the formation at its start positions.
    void buildGirls() {
        for (const auto& [slot, entry] : player_.curSoul()) {
            const std::string element = player_.soulWear(entry.fight_girl);
            model_manager m;
            m.initPlayerAttribute(entry.fight_girl, element, player_.soulConfig(entry.fight_girl, element),
                                  std::nullopt, player_);
            auto girl = PlayerCharacter::create(fight_, std::move(m), "player");
            AssistPair assists;
            if (entry.first_assist) assists.first_assist = player_.helpgirlId(*entry.first_assist);
            if (entry.second_assist) assists.second_assist = player_.helpgirlId(*entry.second_assist);
            girl->initBattleAssist(assists);
            girl->updateComponentAttr(player_.getSoulComponentlist(entry.fight_girl));
            fight_.addPlayer(addCharacter(std::move(girl), 0, kLaneBaseY, 5), slot);
        }
        fight_.initPlayerPos();
    }

    // One wave of the stage the player stands on.
    void initCurEnemy() override {
        const data::LevelRow* stage =
            data::level_data().find(data::stageKey(player_.curMode(), player_.curLevel()));
        if (!stage) return;
        const data::WaveChoice waves = stage->waveChoice();
        if (waves.empty()) return;
        const int team = waves.pick(int(fight_.random().nextInt(1, waves.total())));
        for (const MonsterSpawnEntry& e : monster_manager::initMonsterList(team).entries) {
            if (!e.majorlist) continue;
            model_manager m;
            m.initCharacterAttribute(*e.majorlist, e.id);
            const double depth = e.offset / 1.414;
            fight_.addEnemy(addCharacter(MonsterCharacter::create(fight_, std::move(m)), e.pos + depth,
                                         kLaneBaseY + depth, 5 - e.offset / 10));
            ++monstersSpawned;
        }
        fight_.setSearchDistance(data::NORMAL_SEARCH_DISTANCE);
    }

private:
    FightManager& fight_;
    const FightPlayerModel& player_;
};

}  // namespace fighttest
