#pragma once
// The fights against monsters: level_data (stages, keyed by the stage key
// "mode-level"), monster_team_data (who stands where), monster_data (the
// monsters) and drop_data (drop models; rolled by the drop previews).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/Table.h"
#include "data/UnitStats.h"

namespace data {

// The stage key: the mode in decimal, "-", the level ("1-1", "11-5").
std::string stageKey(int mode, int level);

struct WaveTeam {
    int team = 0;    // monster_team_data id
    int weight = 0;  // whole-number weight
};

// The wave teams of one stage with their running sums; a draw r in 1..total picks the
// first team whose running sum is at least r.
class WaveChoice {
public:
    WaveChoice() = default;
    explicit WaveChoice(const std::vector<WaveTeam>& teams);

    int total() const { return total_; }
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<int, int>>& entries() const { return entries_; }  // (team, running sum)
    // The team for a draw r; 0 (no team) when r lies outside 1..total.
    int pick(int r) const;

private:
    std::vector<std::pair<int, int>> entries_;
    int total_ = 0;
};

struct LevelRow : Row {
    explicit LevelRow(Row raw);

    std::string id;               // the stage key
    std::vector<WaveTeam> waves;  // monster_team1 / monster_weight1, ... up to the first missing team
    int boss_team = 0;
    int enemycount = 3;                                             // waves won before the boss fight
    int equip_drop = 0;                                             // drop model of the stage's preview
    std::optional<int> combat_power_limit;                          // recommended science point
    std::string sceneConfigure1, sceneConfigure2, sceneConfigure3;  // front to back
    std::optional<std::string> nextname;                            // first stage of a story chapter
    std::optional<std::string> description;  // chapter text, or a dungeon stage's name in its loss notice
    std::optional<std::string> name;
    std::optional<int> fight_ticket;   // adventure stages: the ticket item a fight needs
    std::vector<std::string> affixes;  // affix1, affix2, ... up to the first missing

    WaveChoice waveChoice() const { return WaveChoice(waves); }
};

using LevelTable = Table<LevelRow, std::string>;
const LevelTable& level_data();

// The stage set-up lookup: stops with "there is no data of level <key> in leveldata".
const LevelRow& requireStage(const std::string& key);
// Stages of a mode: for a dungeon mode (two digits) the keys whose first two characters
// are the mode, for a story difficulty the keys that begin with the mode and "-".
int stageCountOfMode(const LevelTable& table, int mode);

struct TeamMember {
    int monster = 0;  // monster_data id
    double pos = 0;   // spawn position on the stage map, points
    int offset = 0;   // lane, -40 .. 40 in steps of 10
};

struct MonsterTeamRow : Row {
    explicit MonsterTeamRow(Row raw);

    int id = 0;
    std::vector<TeamMember> members;  // monster1 .. up to the first missing
    std::optional<TeamMember> boss;   // boss / posboss / offsetboss
};

using MonsterTeamTable = Table<MonsterTeamRow>;
const MonsterTeamTable& monster_team_data();

// The team lookup of the monster lists: stops with
// "there is no data of team <id> in monster team data!!!".
const MonsterTeamRow& requireMonsterTeam(int teamId);

// The stat block (UnitStats), with both extra points in every row.
struct MonsterRow : UnitStatsRow {
    explicit MonsterRow(Row raw);

    int id = 0;
    int modelid = 0;
    int equip_drop = 0;  // drop model of a kill
};

using MonsterTable = Table<MonsterRow>;
const MonsterTable& monster_data();

// Entries of drop_data's families; each family ends at its first missing id.
struct RatedDrop {
    int id = 0;  // item id
    int num = 0;
    double rate = 0;  // chance 0..1
};
struct WeightedDrop {
    int id = 0;
    int num = 0;
    int weight = 0;
};
struct NestedDrop {
    int drop = 0;     // drop_data id
    int num = 0;      // rolls
    double rate = 0;  // chance 0..1, or a whole-number weight in the weighted family
};

struct DropRow : Row {
    explicit DropRow(Row raw);

    int id = 0;
    int gold = 0, diamond = 0, exp = 0;  // 0 when absent
    std::vector<RatedDrop> rated;        // drop_id / drop_num / drop_rate
    std::vector<WeightedDrop> weighted;  // rd_drop_id / rd_drop_num / rd_drop_weight
    std::vector<NestedDrop> nested;      // dropmodel_id / dropmodel_num / dropmodel_rate
    std::vector<NestedDrop>
        weightedNested;  // rd_dropmodel_id / rd_dropmodel_num / rd_dropmodel_rate (a weight)
};

using DropTable = Table<DropRow>;
const DropTable& drop_data();

}  // namespace data
