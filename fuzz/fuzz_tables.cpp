// Fuzz target over the data tables, which an update may replace (data/*.json):
// the text goes through the row parser, then becomes every table of the game
// at once (each table file read gives the input), so each table's builder
// meets it. A table refuses what it cannot use, with a report, and never
// crashes or reads outside the input.
//
// Beyond that: the rows the parser gives are sorted by their key and none
// repeats.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/ArenaAwardsTable.h"
#include "data/ClassUpdateTable.h"
#include "data/ComponentEffectTable.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "data/CoreTable.h"
#include "data/DialogueTables.h"
#include "data/DiamondUpdateTable.h"
#include "data/FavorTables.h"
#include "data/GradeExpTable.h"
#include "data/HandOfMidasTable.h"
#include "data/HelpGirlTables.h"
#include "data/ImageTable.h"
#include "data/ItemTable.h"
#include "data/LabTables.h"
#include "data/MarketLevelTable.h"
#include "data/MarketTable.h"
#include "data/PlayerServiceTables.h"
#include "data/RechargeTable.h"
#include "data/SkillTables.h"
#include "data/StageTables.h"
#include "data/TableLoader.h"
#include "data/Tables.h"
#include "data/UnitTables.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const data::KeyKind kind : {data::KeyKind::Int, data::KeyKind::Text}) {
        const std::vector<data::Row> rows = data::parseTableRows({"fuzz_data", "id", kind}, text);
        for (size_t i = 1; i < rows.size(); ++i)
            if (!(rows[i - 1].key() < rows[i].key())) std::abort();
    }
    data::Tables tables([&text](const std::string&) { return std::optional<std::string>(text); });
    data::TablesScope scope(tables);
    using namespace data;
    arenaawards_data();
    class_update_data();
    component_effect_data();
    component_strengthen_data();
    elementstone_data();
    component_data();
    core_data();
    core_strengthen();
    conversation_data();
    favorconversation_data();
    conversation_class_data();
    role_conversation_data();
    diamond_update_data();
    favor_data();
    favorevent_data();
    favorfile_data();
    photo_data();
    photofile_data();
    grade_exp_data();
    handofmidas_data();
    HelpGirl_data();
    HelpGirl_level_data();
    adventure_task_data();
    image_data();
    item_data();
    lab_adventure_data();
    lab_compound_data();
    lab_gold_data();
    lab_smelt_data();
    lab_levelup_data();
    market_level_data();
    market_data();
    sign_data();
    task_data();
    mail_data();
    recharge_data();
    skill_data();
    buff_data();
    total_skill_data();
    status_data();
    level_data();
    monster_team_data();
    monster_data();
    drop_data();
    model_data();
    major_factor_data();
    return 0;
}
