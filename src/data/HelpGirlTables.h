#pragma once
// The assist girls: HelpGirl_data (one row per girl and star), HelpGirl_level_data
// (levels 1..100) and adventure_task_data (the assist jobs).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/Table.h"

namespace data {

struct HelpGirlRow : Row {
    explicit HelpGirlRow(Row raw);

    int id = 0;    // 30, figure, element, star (3040112); the next star is id + 1
    int type = 0;  // the family: 30, figure, element as two digits (3040101)
    std::string name;
    int model = 0;
    int skill = 0;              // total_skill_data and skill_data id of her effect at this star
    int chip = 0;               // item id of her chips
    int equip_quality = 0;      // stars
    int compound_quantity = 0;  // chips that reaching this star costs
    int allamount = 0;          // chips spent up to this star
    int advanced_quantity = 0;  // 1 on the family's last star
    int class_ = 0;             // column "class": 1 appliance, 2 soul
    int level = 0;
    int element = 0;  // the one element column present, as an index 1..5
    std::optional<double> handofmidas_critical;

    int star() const { return equip_quality; }
    bool isLastStar() const { return advanced_quantity == 1; }
};

using HelpGirlTable = Table<HelpGirlRow>;
const HelpGirlTable& HelpGirl_data();

// One assist-girl family as the player model lists those not owned: its lowest row.
struct HelpGirlFamily {
    int type = 0;
    int id = 0;       // the family's lowest row
    int element = 0;  // element of the first row seen
};
// Every family of the table: the first row seen of a family makes its entry, a later row
// with a smaller id replaces the id and keeps the element. Ordered by family.
std::vector<HelpGirlFamily> helpGirlFamilies(const HelpGirlTable& table);

// The row of the next star (id + 1); nullptr at the last star.
const HelpGirlRow* nextStar(const HelpGirlRow& row);
// Chips a girl at this row has put in with `chipsOwned` in hand: allamount - compound_quantity + owned.
inline int chipsInvested(const HelpGirlRow& current, int chipsOwned) {
    return current.allamount - current.compound_quantity + chipsOwned;
}
// An owned girl below six stars whose chips reach the next star's cost.
bool readyToRise(const HelpGirlRow& current, int chipsOwned);
// A family not owned whose chips reach its lowest row's cost.
inline bool readyToCompound(const HelpGirlRow& lowest, int chipsOwned) {
    return chipsOwned >= lowest.compound_quantity;
}

struct HelpGirlLevelRow : Row {
    explicit HelpGirlLevelRow(Row raw);

    int id = 0;
    int level = 0;
    int exp = 0;      // experience at this level to reach the next
    int gainexp = 0;  // experience an hour of job work gives
    std::string description;
};

using HelpGirlLevelTable = Table<HelpGirlLevelRow>;
const HelpGirlLevelTable& HelpGirl_level_data();

// The detail card's bar: (experience shown, experience of the level). At the last level the
// bar of the level before shows full. nullopt when the level has no row.
std::optional<std::pair<int, int>> helpGirlExpBar(int level, int exp);

// One slot of an assist job.
struct JobSlot {
    std::string text;           // "无限制", "限定风属性"
    std::vector<int> elements;  // element indices accepted; all five without pos_attr_
    std::vector<int> classes;   // classes accepted; 1..4 without pos_type_

    bool accepts(int element, int cls) const;
};

struct AdventureTaskRow : Row {
    explicit AdventureTaskRow(Row raw);

    int id = 0;
    std::string name;
    int level = 0;               // lowest level of each girl sent
    double time = 0;             // hours
    int drop = 0;                // drop_data id of the reward; its drop_id1 / drop_num1 are shown
    std::vector<JobSlot> slots;  // pos_1, pos_2, ... up to the first missing
    std::optional<int> weight;

    // A girl below the job's level is refused before any request.
    bool admits(int girlLevel) const { return girlLevel >= level; }
};

using AdventureTaskTable = Table<AdventureTaskRow>;
const AdventureTaskTable& adventure_task_data();

// The notice of a finished job: "获得经验" + gainexp x hours for each girl, in the order
// given, joined by ",". Whole amounts print without a fraction.
std::string jobFinishedNotice(const std::vector<int>& gainexpBeforeJob, double hours);

}  // namespace data
