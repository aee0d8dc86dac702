/*
 * Adds a second list built with the same entry() helper and joins it to the first, so a caller
 * picks one group or the whole set through one type. As there, making a list loads nothing; the
 * closures inside do so when called. Both functions return new vectors by value, so a caller may
 * reorder or change its list freely.
 */
#pragma once
// The content tables (units, skills, assist girls, stages, dialogue, favour,
// album and player services) in the form of AllTables.h, and every table of
// the game: the tables of AllTables.h followed by these.

#include "AllTables.h"
#include "data/DialogueTables.h"
#include "data/FavorTables.h"
#include "data/HelpGirlTables.h"
#include "data/PlayerServiceTables.h"
#include "data/SkillTables.h"
#include "data/StageTables.h"
#include "data/UnitTables.h"

namespace tables_under_test {

// The key column is not the same throughout: conversation_class_data goes by "classification",
// favor_data by "level", and sign_data spells its key "ID" in capitals.
inline std::vector<TableEntry> contentTables() {
    using namespace data;
    return {
        entry("model_data", "id", &model_data),
        entry("major_factor_data", "id", &major_factor_data),
        entry("total_skill_data", "id", &total_skill_data),
        entry("skill_data", "id", &skill_data),
        entry("buff_data", "id", &buff_data),
        entry("status_data", "id", &status_data),
        entry("HelpGirl_data", "id", &HelpGirl_data),
        entry("HelpGirl_level_data", "id", &HelpGirl_level_data),
        entry("adventure_task_data", "id", &adventure_task_data),
        entry("level_data", "id", &level_data),
        entry("monster_team_data", "id", &monster_team_data),
        entry("monster_data", "id", &monster_data),
        entry("drop_data", "id", &drop_data),
        entry("conversation_data", "id", &conversation_data),
        entry("favorconversation_data", "id", &favorconversation_data),
        entry("conversation_class_data", "classification", &conversation_class_data),
        entry("role_conversation_data", "id", &role_conversation_data),
        entry("favor_data", "level", &favor_data),
        entry("favorevent_data", "id", &favorevent_data),
        entry("favorfile_data", "id", &favorfile_data),
        entry("photo_data", "id", &photo_data),
        entry("photofile_data", "id", &photofile_data),
        entry("sign_data", "ID", &sign_data),
        entry("task_data", "id", &task_data),
        entry("mail_data", "id", &mail_data),
    };
}

// The order is fixed, with the tables of allTables() first, so an index below that list's size
// means the same table in both.
inline std::vector<TableEntry> everyTable() {
    std::vector<TableEntry> all = allTables();
    // The loop keeps the temporary vector alive until it ends, so its entries can be moved out
    // instead of copying their closures.
    for (auto& t : contentTables()) all.push_back(std::move(t));
    return all;
}

}  // namespace tables_under_test
