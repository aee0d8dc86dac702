#include "controller/adventure_manager.h"

#include "data/StageTables.h"

void adventure_manager::initCurrentPlayer(
    const std::function<void(std::optional<double>)>& initNormalPlayer) const {
    if (initNormalPlayer) initNormalPlayer(fixedSciencePoint);
}

int adventure_manager::getAdventureMonsterTeam() const {
    const data::LevelRow* row = data::level_data().find(data::stageKey(curMode, curLevel));
    return row ? row->boss_team : 0;
}

void adventure_manager::fightSuccess(bool canrob, SuccessCallback callback) {
    wins.push_back(Report{canrob, std::move(callback)});
}

void adventure_manager::fightFail() {
    ++losses;
}
