#include "devserver/PlayerAnswers.h"

#include <string>

#include "data/ItemTable.h"

namespace devserver {

using engine::List;
using engine::Record;

namespace {

Record elementValuesRecord(const ElementValues& values) {
    Record r;
    for (size_t e = 0; e < kElementNames.size(); ++e) r.set(kElementNames[e], values[e]);
    return r;
}

Record elementListsRecord(const ElementLists& lists) {
    Record r;
    for (size_t e = 0; e < kElementNames.size(); ++e) {
        List l;
        for (int64_t v : lists[e]) l.emplace_back(v);
        r.set(kElementNames[e], std::move(l));
    }
    return r;
}

Record soulRecord(const Soul& soul) {
    Record r{{"soulid", soul.soulid},
             {"contract", soul.contract},
             {"soul_clothes", elementValuesRecord(soul.soul_clothes)},
             {"soul_dress", elementListsRecord(soul.soul_dress)},
             {"soul_config", elementValuesRecord(soul.soul_config)},
             {"soul_wear", soul.soul_wear},
             {"favorlevel", soul.favorlevel},
             {"favordegree", soul.favordegree}};
    if (!soul.component.empty()) {
        List parts;
        for (const SoulComponent& c : soul.component) {
            parts.emplace_back(Record{
                {"pos", c.pos}, {"id", c.id}, {"component_attr", componentAttrRecord(c.component_attr)}});
        }
        r.set("component", std::move(parts));
    }
    return r;
}

}  // namespace

Record formationEntryRecord(const FormationEntry& entry) {
    Record r{{"pos", entry.pos}, {"fight_girl", entry.fight_girl}};
    if (entry.first_assist) r.set("first_assist", *entry.first_assist);
    if (entry.second_assist) r.set("second_assist", *entry.second_assist);
    return r;
}

Record componentAttrRecord(const ComponentAttr& attr) {
    Record sub;
    for (const auto& [name, value] : attr.sub_attr) sub.set(name, value);
    return Record{
        {"effect", attr.effect}, {"extra", attr.extra}, {"sub_attr", std::move(sub)}, {"lock", attr.lock}};
}

Record serverItemRecord(const ItemStack& stack) {
    Record r{{"itemid", stack.itemid}, {"itemcount", stack.itemcount}};
    if (const data::ItemRow* row = data::item_data().find(static_cast<int>(stack.itemid))) {
        r.set("itemtype", row->bag_item_type);
    }
    if (!stack.component_attrs.empty()) {
        List attrs;
        for (const ComponentAttr& a : stack.component_attrs) attrs.emplace_back(componentAttrRecord(a));
        r.set("component_attrs", std::move(attrs));
    }
    return r;
}

Record levelModeRecord(const Player& player) {
    Record r;
    for (const auto& [key, m] : player.levelmode) {
        r.set(key, Record{{"level", m.level},
                          {"curlevel", m.curlevel},
                          {"status", m.status},
                          {"unlock_level", m.unlock_level}});
    }
    return r;
}

Record playerBasicAnswer(const Player& p) {
    List cursoul;
    for (const FormationEntry& f : p.cursoul) cursoul.emplace_back(formationEntryRecord(f));
    Record data{{"playerid", p.playerid},
                {"gold", std::to_string(p.gold)},
                {"diamond", p.diamond},
                {"honor", p.honor},
                {"exp", std::to_string(p.exp)},
                {"grade", p.grade},
                {"class", p.player_class},
                {"level", p.level},
                {"cur_stayin_level", p.cur_stayin_level},
                {"cur_stayin_mode", p.cur_stayin_mode},
                {"cursoul", std::move(cursoul)},
                {"nickname", p.nickname},
                {"head_sculpture", p.head_sculpture},
                {"component_count", p.component_count},
                {"component_limit", p.component_limit},
                {"component_smeltnum", p.component_smeltnum},
                {"last_login_time", p.last_login_time},
                {"create_time", p.create_time}};
    return Record{{"result", kResultOk}, {"data", std::move(data)}};
}

Record playerCoreAnswer(const Player& p) {
    List cores;
    for (const Core& c : p.cores) {
        cores.emplace_back(Record{
            {"coreorder", c.coreorder}, {"coreid", c.coreid}, {"unlocked", c.unlocked}, {"extra", c.extra}});
    }
    return Record{{"result", kResultOk}, {"cores", std::move(cores)}};
}

Record playerSoulAnswer(const Player& p) {
    List souls;
    for (const auto& [id, soul] : p.souls) souls.emplace_back(soulRecord(soul));
    return Record{{"result", kResultOk}, {"souls", std::move(souls)}};
}

Record giftLimitAnswer(const Player& p) {
    List limits;
    for (const auto& [soul, given] : p.giftsGiven) {
        if (given != 0) limits.emplace_back(Record{{"soulid", soul}, {"limit", given}});
    }
    return Record{{"result", kResultOk}, {"gift_limit", std::move(limits)}};
}

Record playerItemsAnswer(const Player& p) {
    List items;
    for (const auto& [id, stack] : p.items) items.emplace_back(serverItemRecord(stack));
    return Record{{"result", kResultOk}, {"items", std::move(items)}};
}

Record helpGirlAnswer(const Player& p) {
    List girls;
    for (const auto& [type, h] : p.helpgirls) {
        girls.emplace_back(Record{{"helpgirltype", h.helpgirltype},
                                  {"id", h.id},
                                  {"attr", h.attr},
                                  {"status", h.status},
                                  {"exp", h.exp},
                                  {"grade", h.grade}});
    }
    return Record{{"result", kResultOk}, {"helpgirl", std::move(girls)}};
}

Record levelModeAnswer(const Player& p) {
    return Record{{"result", kResultOk}, {"mode", levelModeRecord(p)}};
}

Record guideStepAnswer(const Player& p) {
    return Record{{"result", kResultOk}, {"step", p.guide_step}};
}

Record serverTimeAnswer(int64_t unixSeconds) {
    return Record{{"result", kResultOk}, {"time", std::to_string(unixSeconds)}};
}

Record systemAlertAnswer(const Player& p) {
    List codes;
    for (int64_t code : p.alert_system) codes.emplace_back(code);
    return Record{{"result", kResultOk}, {"alert_system", std::move(codes)}};
}

}  // namespace devserver
