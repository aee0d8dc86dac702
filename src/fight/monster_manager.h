#pragma once
// monster_manager: the enemies one row of the monster team table spawns, each
// with its monster row and its place on the battle line. The battle stage
// builds every wave from such a list; the dungeon service and the fight
// preview read the same lists.

#include <optional>
#include <vector>

namespace data {
struct MonsterRow;
}

struct MonsterSpawnEntry {
    int id = 0;                                   // monster_data id
    const data::MonsterRow* majorlist = nullptr;  // that row (for initCharacterAttribute); null when missing
    double pos = 0;                               // lane position
    int offset = 0;                               // depth lane, -40 .. 40 in steps of 10
};

// The numbered entries in column order, and for a boss list its boss.
struct MonsterList {
    std::vector<MonsterSpawnEntry> entries;
    std::optional<MonsterSpawnEntry> boss;
};

namespace monster_manager {

// The numbered monsters of a team. A missing team stops with
// "there is no data of team <id> in monster team data!!!" (data::MissingRowError).
MonsterList initMonsterList(int teamId);
// The same, plus the boss when the team names one.
MonsterList initBossList(int teamId);

}  // namespace monster_manager
