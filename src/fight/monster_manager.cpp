/*
 * Turns a monster team row into a spawn list by copying each member's id and place and looking up
 * its monster row; initBossList builds on initMonsterList.
 */
#include "fight/monster_manager.h"

#include "data/StageTables.h"

namespace {

MonsterSpawnEntry entryOf(const data::TeamMember& member) {
    return MonsterSpawnEntry{member.monster, data::monster_data().find(member.monster), member.pos,
                             member.offset};
}

}  // namespace

namespace monster_manager {

MonsterList initMonsterList(int teamId) {
    const data::MonsterTeamRow& row = data::requireMonsterTeam(teamId);
    MonsterList list;
    list.entries.reserve(row.members.size());
    for (const data::TeamMember& member : row.members) list.entries.push_back(entryOf(member));
    return list;
}

MonsterList initBossList(int teamId) {
    MonsterList list = initMonsterList(teamId);
    const data::MonsterTeamRow& row = data::requireMonsterTeam(teamId);
    // A team without a boss still gives a list: boss stays empty and the entries stand alone.
    if (row.boss) list.boss = entryOf(*row.boss);
    return list;
}

}  // namespace monster_manager
