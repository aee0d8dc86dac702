/*
 * Turns stage, monster team, monster and drop rows into typed records and looks them up by key. A
 * stage key leads to a level row, whose weighted waves give a WaveChoice; the team it picks leads
 * to a monster team row, whose members name monster rows. Numbered column families are read until
 * their first missing id, and a missing companion column is reported and read as 0 without
 * dropping the entry.
 */
#include "data/StageTables.h"
#include "data/Tables.h"

namespace data {

std::string stageKey(int mode, int level) {
    return std::to_string(mode) + "-" + std::to_string(level);
}

// Stores running sums, which pick relies on: weights 3, 2 and 5 become 3, 5 and 10, so r = 4 picks
// the second team. A team of weight 0 adds nothing to the sum and is never picked.
WaveChoice::WaveChoice(const std::vector<WaveTeam>& teams) {
    for (const auto& t : teams) {
        total_ += t.weight;
        entries_.emplace_back(t.team, total_);
    }
}

int WaveChoice::pick(int r) const {
    // Also covers an empty choice, whose total is 0. Past this check the loop finds a team,
    // because the last running sum equals the total.
    if (r < 1 || r > total_) return 0;
    for (const auto& [team, running] : entries_)
        if (running >= r) return team;
    return 0;
}

LevelRow::LevelRow(Row raw) : Row(std::move(raw)) {
    id = textKey();
    for (int n = 1;; ++n) {
        auto team = memberInt("monster_team", n);
        if (!team) break;
        auto weight = memberInt("monster_weight", n);
        if (!weight) reportColumn(familyColumn("monster_weight", n), "is missing");
        // A team without a weight stays in the list with weight 0. A row without a first team has
        // no waves, and its waveChoice() then yields no team for any draw.
        waves.push_back({*team, weight.value_or(0)});
    }
    boss_team = requiredInt("boss_team");
    enemycount = optionalInt("enemycount").value_or(3);
    equip_drop = requiredInt("equip_drop");
    combat_power_limit = optionalInt("combat_power_limit");
    sceneConfigure1 = requiredText("sceneConfigure1");
    sceneConfigure2 = requiredText("sceneConfigure2");
    sceneConfigure3 = requiredText("sceneConfigure3");
    nextname = optionalText("nextname");
    description = optionalText("description");
    name = optionalText("name");
    fight_ticket = optionalInt("fight_ticket");
    for (int n = 1;; ++n) {
        auto affix = memberText("affix", n);
        if (!affix) break;
        affixes.push_back(*affix);
    }
}

const LevelTable& level_data() {
    return Tables::current().once<LevelTable>("level_data", [] {
        return LevelTable::load({"level_data", "id"});
    });
}

const LevelRow& requireStage(const std::string& key) {
    return level_data().require(key, kMissingStage);
}

int stageCountOfMode(const LevelTable& table, int mode) {
    std::string prefix = std::to_string(mode);
    // The dash keeps one-digit modes apart from two-digit ones: mode 1 searches for "1-" and so
    // does not count "11-5", while mode 11 searches for "11".
    if (prefix.size() < 2) prefix += "-";
    int n = 0;
    // The comparison gives 0 or 1, which is added to the count.
    for (const auto& row : table) n += row.id.compare(0, prefix.size(), prefix) == 0;
    return n;
}

MonsterTeamRow::MonsterTeamRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    // Reads one place in the team. A positive n selects the numbered columns of that member; 0
    // selects the plain column names, as used for the boss.
    auto member = [&](int monster, std::string_view pos, std::string_view offset, int n) {
        auto p = n > 0 ? memberNumber(pos, n) : getNumber(pos);
        auto o = n > 0 ? memberInt(offset, n) : getInt(offset);
        if (!p) reportColumn(n > 0 ? familyColumn(pos, n) : std::string(pos), "is missing");
        if (!o) reportColumn(n > 0 ? familyColumn(offset, n) : std::string(offset), "is missing");
        return TeamMember{monster, p.value_or(0), o.value_or(0)};
    };
    for (int n = 1;; ++n) {
        auto monster = memberInt("monster", n);
        if (!monster) break;
        members.push_back(member(*monster, "pos", "offset", n));
    }
    // Without a boss column the optional stays empty, and the position columns are not looked at
    // or reported.
    if (auto monster = optionalInt("boss")) boss = member(*monster, "posboss", "offsetboss", 0);
}

const MonsterTeamTable& monster_team_data() {
    return Tables::current().once<MonsterTeamTable>("monster_team_data", [] {
        return MonsterTeamTable::load({"monster_team_data", "id"});
    });
}

const MonsterTeamRow& requireMonsterTeam(int teamId) {
    return monster_team_data().require(teamId, kMissingMonsterTeam);
}

// The base takes over the raw row, so the columns below are read from this object.
MonsterRow::MonsterRow(Row raw) : UnitStatsRow(std::move(raw), ExtraPoints::Required) {
    id = intKey();
    modelid = requiredInt("modelid");
    equip_drop = requiredInt("equip_drop");
}

const MonsterTable& monster_data() {
    return Tables::current().once<MonsterTable>("monster_data", [] {
        return MonsterTable::load({"monster_data", "id"});
    });
}

DropRow::DropRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    gold = optionalInt("gold").value_or(0);
    diamond = optionalInt("diamond").value_or(0);
    exp = optionalInt("exp").value_or(0);
    // Yields a double, as rates may be fractions; whole below is for counts and weights that must
    // be integers.
    auto number = [&](std::string_view prefix, int n) {
        auto v = memberNumber(prefix, n);
        if (!v) reportColumn(familyColumn(prefix, n), "is missing");
        return v.value_or(0);
    };
    auto whole = [&](std::string_view prefix, int n) {
        auto v = memberInt(prefix, n);
        if (!v) reportColumn(familyColumn(prefix, n), "is missing or not a whole number");
        return v.value_or(0);
    };
    // The four families are independent: each counts from 1 and ends at its own first missing id,
    // so an empty one does not stop the next.
    for (int n = 1;; ++n) {
        auto item = memberInt("drop_id", n);
        if (!item) break;
        rated.push_back({*item, whole("drop_num", n), number("drop_rate", n)});
    }
    for (int n = 1;; ++n) {
        auto item = memberInt("rd_drop_id", n);
        if (!item) break;
        weighted.push_back({*item, whole("rd_drop_num", n), whole("rd_drop_weight", n)});
    }
    for (int n = 1;; ++n) {
        auto drop = memberInt("dropmodel_id", n);
        if (!drop) break;
        nested.push_back({*drop, whole("dropmodel_num", n), number("dropmodel_rate", n)});
    }
    for (int n = 1;; ++n) {
        auto drop = memberInt("rd_dropmodel_id", n);
        if (!drop) break;
        // The weight is read as a number because it goes into the rate field that NestedDrop
        // shares between chances and weights.
        weightedNested.push_back({*drop, whole("rd_dropmodel_num", n), number("rd_dropmodel_rate", n)});
    }
}

const DropTable& drop_data() {
    return Tables::current().once<DropTable>("drop_data", [] {
        return DropTable::load({"drop_data", "id"});
    });
}

}  // namespace data
