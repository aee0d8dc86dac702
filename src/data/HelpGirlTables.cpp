/*
 * Builds the assist girls' star rows, level rows and jobs, and works out the figures shown from
 * them. Star progress relies on consecutive ids within a family: nextStar steps the id by one and
 * readyToRise takes the price from the row it finds. Jobs are parsed from numbered column groups
 * into slots, which then test a girl's element and class. Level rows supply the experience bar,
 * while the finished-job notice works from gainexp values its caller passes in.
 */
#include "data/HelpGirlTables.h"
#include "data/Tables.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/UnitTables.h"
#include "engine/base/Log.h"

namespace data {

HelpGirlRow::HelpGirlRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    type = requiredInt("type");
    name = requiredText("name");
    model = requiredInt("model");
    skill = requiredInt("skill");
    chip = requiredInt("chip");
    equip_quality = requiredInt("equip_quality");
    compound_quantity = requiredInt("compound_quantity");
    allamount = requiredInt("allamount");
    advanced_quantity = requiredInt("advanced_quantity");
    class_ = requiredInt("class");
    level = requiredInt("level");
    // The first element column present wins, in this order; a row with both fire and dark counts
    // as fire. Element 0 therefore means that none was found.
    for (const char* e : {"wind", "fire", "water", "light", "dark"}) {
        if (has(e)) {
            element = elementIndex(e);
            break;
        }
    }
    if (element == 0) reportColumn("wind .. dark", "are all missing");
    handofmidas_critical = optionalNumber("handofmidas_critical");
}

const HelpGirlTable& HelpGirl_data() {
    return Tables::current().once<HelpGirlTable>("HelpGirl_data", [] {
        return HelpGirlTable::load({"HelpGirl_data", "id"});
    });
}

std::vector<HelpGirlFamily> helpGirlFamilies(const HelpGirlTable& table) {
    std::map<int, HelpGirlFamily> byType;
    for (const auto& row : table) {
        // try_emplace leaves an existing entry alone, so the element stays that of the first row
        // seen. With rows 3040113 and then 3040112 of one family, the id drops to 3040112.
        auto [it, first] = byType.try_emplace(row.type, HelpGirlFamily{row.type, row.id, row.element});
        if (!first && row.id < it->second.id) it->second.id = row.id;
    }
    std::vector<HelpGirlFamily> out;
    out.reserve(byType.size());
    // The map iterates by type, which gives the result its order whatever the order of the table's
    // rows.
    for (const auto& [type, family] : byType) out.push_back(family);
    return out;
}

const HelpGirlRow* nextStar(const HelpGirlRow& row) {
    return HelpGirl_data().tryFind(row.id + 1);
}

bool readyToRise(const HelpGirlRow& current, int chipsOwned) {
    // Six stars is the ceiling, checked before any lookup. Below it the cost comes from the next
    // star's row, not the current one, and a girl without a next row is never ready.
    if (current.star() >= 6) return false;
    const HelpGirlRow* next = nextStar(current);
    return next && chipsOwned >= next->compound_quantity;
}

HelpGirlLevelRow::HelpGirlLevelRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    level = requiredInt("level");
    exp = requiredInt("exp");
    gainexp = requiredInt("gainexp");
    description = requiredText("description");
}

const HelpGirlLevelTable& HelpGirl_level_data() {
    return Tables::current().once<HelpGirlLevelTable>("HelpGirl_level_data", [] {
        return HelpGirlLevelTable::load({"HelpGirl_level_data", "id"});
    });
}

std::optional<std::pair<int, int>> helpGirlExpBar(int level, int exp) {
    const auto& table = HelpGirl_level_data();
    // The last level has nothing further to fill, so the bar borrows the row before: with 100
    // rows, level 100 shows row 99's exp on both sides and ignores the exp passed in. The level >
    // 1 test keeps a one-row table from asking for row 0.
    if (level >= table.count() && level > 1) {
        const HelpGirlLevelRow* before = table.find(table.count() - 1);
        if (!before) return std::nullopt;
        return std::make_pair(before->exp, before->exp);
    }
    const HelpGirlLevelRow* row = table.find(level);
    if (!row) return std::nullopt;
    return std::make_pair(exp, row->exp);
}

bool JobSlot::accepts(int element, int cls) const {
    return std::find(elements.begin(), elements.end(), element) != elements.end() &&
           std::find(classes.begin(), classes.end(), cls) != classes.end();
}

namespace {

// The pieces of a text joined by "&".
std::vector<std::string> pieces(const std::string& text) {
    // Empty pieces are kept: "1&2" gives two pieces, "1&" gives "1" and an empty one, and an empty
    // text gives a single empty piece. Callers must reject the empty ones themselves.
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find('&', start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

AdventureTaskRow::AdventureTaskRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    level = requiredInt("level");
    time = requiredNumber("time");
    drop = requiredInt("drop");
    weight = optionalInt("weight");
    for (int n = 1;; ++n) {
        auto text = getText("pos_" + std::to_string(n));
        // Slots must be numbered without gaps: with pos_1 and pos_3 but no pos_2, only the first
        // slot is read.
        if (!text) break;
        JobSlot slot;
        slot.text = *text;
        std::string attrColumn = "pos_attr_" + std::to_string(n);
        if (auto attrs = optionalText(attrColumn)) {
            for (const auto& name : pieces(*attrs)) {
                int e = elementIndex(name);
                // Bad names are reported and skipped. If no name in the column is known, elements
                // stays empty and accepts turns every girl away; the open default applies only
                // when the column is absent.
                if (e == 0)
                    reportColumn(attrColumn, "names an unknown element");
                else
                    slot.elements.push_back(e);
            }
        } else {
            slot.elements = {1, 2, 3, 4, 5};
        }
        std::string typeColumn = "pos_type_" + std::to_string(n);
        if (auto types = optionalText(typeColumn)) {
            for (const auto& piece : pieces(*types)) {
                char* end = nullptr;
                long cls = std::strtol(piece.c_str(), &end, 10);
                // strtol leaves end on the terminator for an empty piece too, so emptiness needs
                // its own test; the end test refuses trailing characters such as "2x".
                if (piece.empty() || *end != '\0')
                    reportColumn(typeColumn, "holds a class that is not a number");
                else
                    slot.classes.push_back(static_cast<int>(cls));
            }
        } else {
            slot.classes = {1, 2, 3, 4};
        }
        slots.push_back(std::move(slot));
    }
}

const AdventureTaskTable& adventure_task_data() {
    return Tables::current().once<AdventureTaskTable>("adventure_task_data", [] {
        return AdventureTaskTable::load({"adventure_task_data", "id"});
    });
}

std::string jobFinishedNotice(const std::vector<int>& gainexpBeforeJob, double hours) {
    std::string out;
    for (size_t i = 0; i < gainexpBeforeJob.size(); ++i) {
        double n = gainexpBeforeJob[i] * hours;
        if (i > 0) out += ",";
        out += "获得经验";
        // A gainexp of 15 for 0.5 hours prints 7.5, while 12 for 0.5 hours is whole and prints 6
        // through the integer branch.
        out += std::floor(n) == n ? std::to_string(static_cast<long long>(n)) : engine::formatf("%g", n);
    }
    return out;
}

}  // namespace data
