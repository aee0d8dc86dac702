/*
 * Turns one player's stored state into the wire structs the login load sends, reading the player
 * and changing nothing. The record functions convert the nested parts (looks, parts, items,
 * difficulties), and the answer functions set the result to done and fill their data through them.
 * Most fields are copied as they stand. The exceptions are worked out on the way: stages passed,
 * the chapters of an open difficulty, the gifts counted for a day, and numbers that travel as
 * text.
 */
#include "devserver/PlayerAnswers.h"

#include "devserver/FavorRules.h"

#include <algorithm>
#include <string>

#include "data/Difficulty.h"
#include "data/StageTables.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

// Rolled sub attributes by their wire name.
struct SubAttr {
    const char* name;
    // The wire field is optional, so an attribute that was not rolled stays absent instead of
    // being sent as 0.
    std::optional<int64_t> proto::sub_attrs::*member;
};
// The one list that ties stored names to wire fields. A name without a row here is logged and
// dropped by componentAttrRecord.
constexpr SubAttr kSubAttrs[] = {
    {"defence", &proto::sub_attrs::defence},
    {"dodge", &proto::sub_attrs::dodge},
    {"strike", &proto::sub_attrs::strike},
    {"critical", &proto::sub_attrs::critical},
    {"spellpower", &proto::sub_attrs::spellpower},
    {"ex_attack_point", &proto::sub_attrs::ex_attack_point},
    {"ex_defence_point", &proto::sub_attrs::ex_defence_point},
};

// Copies element by element through byElement and elementSlot, so the record's field order need
// not match the array's. Element index 1 reads slot 0, index 5 reads slot 4.
proto::element_lists elementListsRecord(const ElementLists& lists) {
    proto::element_lists r;
    for (data::Element e : data::kElements) data::byElement(r, e) = lists[elementSlot(e)];
    return r;
}

// Copies a whole soul whether it is owned or not; locked looks keep their -1 values.
proto::soul_info soulRecord(const Soul& soul) {
    proto::soul_info r;
    r.soulid = soul.soulid;
    r.contract = soul.contract;
    r.soul_clothes = elementValuesRecord(soul.soul_clothes);
    r.soul_dress = elementListsRecord(soul.soul_dress);
    r.soul_config = elementValuesRecord(soul.soul_config);
    r.soul_wear = soul.soul_wear;
    r.favorlevel = soul.favorlevel;
    r.favordegree = soul.favordegree;
    for (const SoulComponent& c : soul.component) {
        r.component.push_back(proto::soul_component{c.pos, c.id, componentAttrRecord(c.component_attr)});
    }
    return r;
}

// Chapters of a difficulty in the stage table (stages run from 1 without gaps): the last chapter
// whose first stage exists.
int64_t chaptersOf(data::Difficulty difficulty) {
    const int mode = data::difficultyNumber(difficulty);
    // Stages are grouped in tens, so chapter 1 begins at stage 1 and chapter 3 at 10 * 3 - 9 = 21.
    auto exists = [mode](int chapter) {
        return data::level_data().tryFind(data::stageKey(mode, 10 * chapter - 9)) != nullptr;
    };
    // A binary search, which is right only because no chapter is missing in between. The upper
    // bound means at most 100 chapters are counted.
    int low = 0, high = 100;  // exists(low) or low == 0; !exists(high + 1)
    while (low < high) {
        // Rounds up so that the range shrinks at each step: with low 3 and high 4 it tries 4,
        // while rounding down would try 3 and could loop forever.
        const int mid = (low + high + 1) / 2;
        if (exists(mid)) low = mid;
        else high = mid - 1;
    }
    // 0 when not even chapter 1 has its first stage in the table.
    return low;
}

// An open difficulty has every chapter of the stage table released: the client opens the next
// chapter only while `status` is above the chapter the squad stands in.
proto::levelmode_entry levelModeEntry(data::Difficulty difficulty, const LevelModeEntry& m) {
    // The stored number only says open or closed. A status of 1 with 12 chapters in the table goes
    // out as 12, while 0 or below goes out unchanged. The floor of 1 keeps an open difficulty from
    // reading as closed when the table has no stages for it.
    const int64_t status = m.status <= 0 ? m.status : std::max<int64_t>(1, chaptersOf(difficulty));
    return proto::levelmode_entry{m.level, m.curlevel, status, openStage(m)};
}

}  // namespace

proto::element_values elementValuesRecord(const ElementValues& values) {
    proto::element_values r;
    for (data::Element e : data::kElements) data::byElement(r, e) = values[elementSlot(e)];
    return r;
}

// An absent assist stays absent, as the optionals are handed on as they are.
proto::formation_entry formationEntryRecord(const FormationEntry& entry) {
    return proto::formation_entry{entry.pos, entry.fight_girl, entry.first_assist, entry.second_assist};
}

// Looks each stored attribute up in kSubAttrs and writes it through the member pointer found
// there. An unknown name costs only that attribute; the rest of the piece is still sent.
proto::component_attr componentAttrRecord(const ComponentAttr& attr) {
    proto::component_attr r;
    r.effect = attr.effect;
    r.extra = attr.extra;
    for (const auto& [name, value] : attr.sub_attr) {
        bool known = false;
        for (const SubAttr& s : kSubAttrs) {
            if (name == s.name) {
                r.sub_attr.*s.member = value;
                known = true;
            }
        }
        if (!known) engine::logf("devserver: sub attribute '%s' is not on the wire; left out", name.c_str());
    }
    r.lock = attr.lock;
    return r;
}

// The server names the item kind by its id in both fields; readers take the
// category from their own item table.
proto::server_item serverItemRecord(const ItemStack& stack) {
    proto::server_item r{stack.itemid, stack.itemid, stack.itemcount, {}};
    // Keeps the order of the pieces. A stack without pieces sends an empty list.
    for (const ComponentAttr& a : stack.component_attrs) r.component_attrs.push_back(componentAttrRecord(a));
    return r;
}

// A difficulty the player has no entry for keeps the record's default values.
proto::levelmode levelModeRecord(const Player& player) {
    proto::levelmode r;
    for (const auto& [difficulty, entry] : player.levelmode)
        data::byDifficulty(r, difficulty) = levelModeEntry(difficulty, entry);
    return r;
}

proto::get_player_basic::Answer playerBasicAnswer(const Player& p) {
    proto::get_player_basic::Answer a;
    a.result = proto::result::kDone;
    proto::player_basic& d = a.data;
    d.playerid = p.playerid;
    // Gold and exp are numbers in the state but text in the answer, so both need the conversion.
    d.gold = std::to_string(p.gold);
    d.diamond = p.diamond;
    d.honor = p.honor;
    d.exp = std::to_string(p.exp);
    d.grade = p.grade;
    d.class_ = p.player_class;
    // Worked out from the frontiers rather than stored: frontiers of 31 and 5 give 30. It is
    // separate from cur_stayin_level, which is where the squad stands.
    d.level = stagesPassed(p);
    d.cur_stayin_level = p.cur_stayin_level;
    d.cur_stayin_mode = p.cur_stayin_mode;
    for (const FormationEntry& f : p.cursoul) d.cursoul.push_back(formationEntryRecord(f));
    d.nickname = p.nickname;
    d.head_sculpture = p.head_sculpture;
    // Sent as stored; it is not counted again from the parts in the items.
    d.component_count = p.component_count;
    d.component_limit = p.component_limit;
    d.component_smeltnum = p.component_smeltnum;
    d.last_login_time = p.last_login_time;
    d.create_time = p.create_time;
    return a;
}

proto::get_player_core::Answer playerCoreAnswer(const Player& p) {
    proto::get_player_core::Answer a{proto::result::kDone, {}};
    for (const Core& c : p.cores)
        a.cores.push_back(proto::core_entry{c.coreorder, c.coreid, c.unlocked, c.extra});
    return a;
}

// Sends each soul in the map, locked ones included, in ascending id order.
proto::get_player_soul::Answer playerSoulAnswer(const Player& p) {
    proto::get_player_soul::Answer a{proto::result::kDone, {}};
    for (const auto& [id, soul] : p.souls) a.souls.push_back(soulRecord(soul));
    return a;
}

proto::get_favor_gift_limit::Answer giftLimitAnswer(const Player& p, int64_t day) {
    proto::get_favor_gift_limit::Answer a{proto::result::kDone, {}};
    for (const auto& [soul, ignored] : p.giftsGiven) {
        // The map supplies only the soul ids. The count comes from giftsGivenOn, because the
        // stored counts belong to one day, which may not be the day asked for.
        const int64_t given = giftsGivenOn(p, soul, day);
        // A soul with no gifts that day is left out rather than listed with 0.
        if (given != 0) a.gift_limit.push_back(proto::gift_limit_entry{soul, given});
    }
    return a;
}

proto::get_player_items::Answer playerItemsAnswer(const Player& p) {
    proto::get_player_items::Answer a{proto::result::kDone, {}};
    for (const auto& [id, stack] : p.items) a.items.push_back(serverItemRecord(stack));
    return a;
}

proto::get_player_helpgirl::Answer helpGirlAnswer(const Player& p) {
    proto::get_player_helpgirl::Answer a{proto::result::kDone, {}};
    for (const auto& [type, h] : p.helpgirls) {
        a.helpgirl.push_back(proto::helpgirl_info{h.helpgirltype, h.id, h.attr, h.status, h.exp, h.grade});
    }
    return a;
}

proto::get_player_levelmode::Answer levelModeAnswer(const Player& p) {
    return proto::get_player_levelmode::Answer{proto::result::kDone, levelModeRecord(p)};
}

proto::get_guide_step::Answer guideStepAnswer(const Player& p) {
    return proto::get_guide_step::Answer{proto::result::kDone, p.guide_step};
}

proto::get_server_time::Answer serverTimeAnswer(int64_t unixSeconds) {
    return proto::get_server_time::Answer{proto::result::kDone, std::to_string(unixSeconds)};
}

// Copies the waiting codes; answering does not remove them from the player.
proto::check_system_alert::Answer systemAlertAnswer(const Player& p) {
    return proto::check_system_alert::Answer{proto::result::kDone, p.alert_system};
}

}  // namespace devserver
