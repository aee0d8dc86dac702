#include "devserver/Player.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "devserver/FixtureJson.h"

namespace devserver {

using nlohmann::json;

namespace {

using fixture_json::forEachIn;

[[noreturn]] void fail(const std::string& path, const char* expected) {
    throw std::invalid_argument(path + ": expected " + expected);
}

// Reads key `name` of object `j` into `out` when present; `path` names the
// object in errors.
void read(const json& j, const char* name, int64_t& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_number_integer()) fail(path + "." + name, "an integer");
    out = it->get<int64_t>();
}

void read(const json& j, const char* name, std::optional<int64_t>& out, const std::string& path) {
    if (!j.contains(name)) return;
    int64_t v = 0;
    read(j, name, v, path);
    out = v;
}

void read(const json& j, const char* name, bool& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_boolean()) fail(path + "." + name, "true or false");
    out = it->get<bool>();
}

void read(const json& j, const char* name, std::string& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_string()) fail(path + "." + name, "a text");
    out = it->get<std::string>();
}

// Gold and exp: fixtures may write them as numbers or as the decimal texts of the wire.
void readAmount(const json& j, const char* name, int64_t& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        out = it->get<int64_t>();
        return;
    }
    if (!it->is_string()) fail(path + "." + name, "an integer or a decimal text");
    const std::string& text = it->get_ref<const std::string&>();
    size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) fail(path + "." + name, "a decimal text");
}

const json& objectAt(const json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    return j;
}

// Element names are literals: their views end in a NUL.
const char* nameOf(data::Element e) {
    return data::elementName(e).data();
}

void readElementValues(const json& j, const char* name, ElementValues& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    std::string here = path + "." + name;
    objectAt(*it, here);
    for (data::Element e : data::kElements) read(*it, nameOf(e), out[elementSlot(e)], here);
}

void readElementLists(const json& j, const char* name, ElementLists& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    std::string here = path + "." + name;
    objectAt(*it, here);
    for (data::Element e : data::kElements) {
        if (!it->contains(nameOf(e))) continue;
        std::vector<int64_t>& list = out[elementSlot(e)];
        list.clear();
        forEachIn(*it, nameOf(e), here, [&](const json& v, const std::string& at) {
            if (!v.is_number_integer()) fail(at, "an integer");
            list.push_back(v.get<int64_t>());
        });
    }
}

ComponentAttr readComponentAttr(const json& j, const std::string& path) {
    objectAt(j, path);
    ComponentAttr c;
    read(j, "effect", c.effect, path);
    read(j, "extra", c.extra, path);
    read(j, "lock", c.lock, path);
    if (auto it = j.find("sub_attr"); it != j.end()) {
        std::string here = path + ".sub_attr";
        objectAt(*it, here);
        for (const auto& [key, value] : it->items()) {
            if (!value.is_number_integer()) fail(here + "." + key, "an integer");
            c.sub_attr[key] = value.get<int64_t>();
        }
    }
    return c;
}

void readBasic(const json& j, Player& p, const std::string& path) {
    objectAt(j, path);
    read(j, "nickname", p.nickname, path);
    readAmount(j, "gold", p.gold, path);
    read(j, "diamond", p.diamond, path);
    read(j, "honor", p.honor, path);
    readAmount(j, "exp", p.exp, path);
    read(j, "grade", p.grade, path);
    read(j, "class", p.player_class, path);
    read(j, "cur_stayin_level", p.cur_stayin_level, path);
    read(j, "cur_stayin_mode", p.cur_stayin_mode, path);
    read(j, "head_sculpture", p.head_sculpture, path);
    read(j, "component_count", p.component_count, path);
    read(j, "component_limit", p.component_limit, path);
    read(j, "component_smeltnum", p.component_smeltnum, path);
    read(j, "last_login_time", p.last_login_time, path);
    read(j, "create_time", p.create_time, path);
    if (j.contains("cursoul")) p.cursoul.clear();
    forEachIn(j, "cursoul", path, [&](const json& e, const std::string& at) {
        objectAt(e, at);
        FormationEntry f;
        read(e, "pos", f.pos, at);
        read(e, "fight_girl", f.fight_girl, at);
        read(e, "first_assist", f.first_assist, at);
        read(e, "second_assist", f.second_assist, at);
        p.cursoul.push_back(f);
    });
}

void readSoul(const json& j, Player& p, const std::string& path) {
    objectAt(j, path);
    int64_t id = 0;
    read(j, "soulid", id, path);
    if (id < 1 || id > kSoulCount) fail(path + ".soulid", "a soul id 1..12");
    Soul& s = p.souls[id];
    s.soulid = id;
    read(j, "contract", s.contract, path);
    readElementValues(j, "soul_clothes", s.soul_clothes, path);
    readElementLists(j, "soul_dress", s.soul_dress, path);
    readElementValues(j, "soul_config", s.soul_config, path);
    read(j, "soul_wear", s.soul_wear, path);
    if (!data::elementFromName(s.soul_wear)) fail(path + ".soul_wear", "an element name");
    read(j, "favorlevel", s.favorlevel, path);
    read(j, "favordegree", s.favordegree, path);
    forEachIn(j, "component", path, [&](const json& e, const std::string& at) {
        objectAt(e, at);
        SoulComponent c;
        read(e, "pos", c.pos, at);
        read(e, "id", c.id, at);
        if (auto it = e.find("component_attr"); it != e.end()) {
            c.component_attr = readComponentAttr(*it, at + ".component_attr");
        }
        s.component.push_back(std::move(c));
    });
}

}  // namespace

Player blankPlayer() {
    Player p;
    for (int64_t id = 1; id <= kSoulCount; ++id) p.souls[id].soulid = id;
    return p;
}

int64_t openStage(const LevelModeEntry& e) {
    if (e.status <= 0) return 0;
    const bool chapterEnd = e.level == e.curlevel + 1 && e.curlevel % 10 == 0;
    return chapterEnd ? e.curlevel : e.level;
}

int64_t stagesPassed(const Player& player) {
    int64_t passed = 0;
    for (const auto& [difficulty, e] : player.levelmode) passed = std::max(passed, e.level - 1);
    return passed;
}

Player playerFromJson(const json& fixture) {
    const std::string root = "player";
    objectAt(fixture, root);
    Player p = blankPlayer();
    if (auto it = fixture.find("basic"); it != fixture.end()) readBasic(*it, p, root + ".basic");

    forEachIn(fixture, "cores", root, [&](const json& e, const std::string& at) {
        objectAt(e, at);
        Core c;
        read(e, "coreorder", c.coreorder, at);
        read(e, "coreid", c.coreid, at);
        read(e, "unlocked", c.unlocked, at);
        read(e, "extra", c.extra, at);
        p.cores.push_back(c);
    });
    forEachIn(fixture, "souls", root, [&](const json& e, const std::string& at) { readSoul(e, p, at); });
    forEachIn(fixture, "gift_limit", root, [&](const json& e, const std::string& at) {
        objectAt(e, at);
        int64_t soul = 0, given = 0;
        read(e, "soulid", soul, at);
        read(e, "limit", given, at);
        p.giftsGiven[soul] = given;
    });
    forEachIn(fixture, "favor_events", root, [&](const json& v, const std::string& at) {
        if (!v.is_number_integer()) fail(at, "an integer");
        p.favor_events_unread.insert(v.get<int64_t>());
    });
    forEachIn(fixture, "items", root, [&](const json& e, const std::string& at) {
        objectAt(e, at);
        ItemStack s;
        read(e, "itemid", s.itemid, at);
        read(e, "itemcount", s.itemcount, at);
        forEachIn(e, "component_attrs", at, [&](const json& c, const std::string& cat) {
            s.component_attrs.push_back(readComponentAttr(c, cat));
        });
        p.items[s.itemid] = std::move(s);
    });
    forEachIn(fixture, "helpgirl", root, [&](const json& e, const std::string& at) {
        objectAt(e, at);
        HelpGirl h;
        read(e, "helpgirltype", h.helpgirltype, at);
        read(e, "id", h.id, at);
        read(e, "attr", h.attr, at);
        read(e, "status", h.status, at);
        read(e, "exp", h.exp, at);
        read(e, "grade", h.grade, at);
        p.helpgirls[h.helpgirltype] = h;
    });
    if (auto it = fixture.find("levelmode"); it != fixture.end()) {
        std::string here = root + ".levelmode";
        objectAt(*it, here);
        for (const auto& [key, value] : it->items()) {
            std::string at = here + "." + key;
            const std::optional<data::Difficulty> difficulty = data::difficultyFromKey(key);
            if (!difficulty) fail(at, "a difficulty key (easy, normal, hard, nightmare, hell)");
            objectAt(value, at);
            LevelModeEntry m;
            read(value, "level", m.level, at);
            read(value, "curlevel", m.curlevel, at);
            read(value, "status", m.status, at);
            read(value, "opens_after", m.opens_after, at);
            // A file written before opens_after kept the gate in unlock_level.
            if (!value.contains("opens_after")) read(value, "unlock_level", m.opens_after, at);
            p.levelmode[*difficulty] = m;
        }
    }
    read(fixture, "playerid", p.playerid, root);
    read(fixture, "guide_step", p.guide_step, root);
    if (auto it = fixture.find("counters"); it != fixture.end()) {
        const std::string here = root + ".counters";
        objectAt(*it, here);
        read(*it, "departure_time", p.departure_time, here);
        read(*it, "quit_time", p.quit_time, here);
        read(*it, "undelivered_purchases", p.undelivered_purchases, here);
        read(*it, "quick_pass_day", p.quick_pass_day, here);
        read(*it, "quick_pass_used", p.quick_pass_used, here);
        read(*it, "quick_pass_total", p.quick_pass_total, here);
        read(*it, "parts_smelted", p.parts_smelted, here);
        read(*it, "arena_fights", p.arena_fights, here);
        read(*it, "stone", p.stone, here);
        read(*it, "bag_content", p.bag_content, here);
        read(*it, "twist_free_day", p.twist_free_day, here);
        read(*it, "twist_free_used", p.twist_free_used, here);
        if (it->contains("gifts_day")) {
            int64_t day = 0;
            read(*it, "gifts_day", day, here);
            p.gifts_day = day;
        }
        int64_t draws = 0;
        read(*it, "draws", draws, here);
        p.draws = static_cast<uint64_t>(draws);
    }
    if (auto it = fixture.find("assist_jobs"); it != fixture.end()) {
        const std::string here = root + ".assist_jobs";
        objectAt(*it, here);
        read(*it, "renewed", p.assist_jobs_renewed, here);
        read(*it, "refresh_day", p.assist_refresh_day, here);
        read(*it, "refresh_used", p.assist_refresh_used, here);
        forEachIn(*it, "board", here, [&](const json& e, const std::string& at) {
            objectAt(e, at);
            AssistJob job;
            read(e, "order", job.order, at);
            read(e, "id", job.id, at);
            read(e, "status", job.status, at);
            read(e, "end_time", job.end_time, at);
            forEachIn(e, "helpgirls", at, [&](const json& v, const std::string& vat) {
                if (!v.is_number_integer()) fail(vat, "an integer");
                job.helpgirls.push_back(v.get<int64_t>());
            });
            p.assist_jobs.push_back(std::move(job));
        });
    }
    if (auto it = fixture.find("lab"); it != fixture.end()) readLabState(*it, p.lab, root + ".lab");
    if (auto it = fixture.find("trade"); it != fixture.end()) readTradeState(*it, p.trade, root + ".trade");
    if (auto it = fixture.find("adventure"); it != fixture.end())
        readAdventureState(*it, p.adventure, root + ".adventure");
    if (auto it = fixture.find("arena"); it != fixture.end()) readArenaState(*it, p.arena, root + ".arena");
    if (auto it = fixture.find("services"); it != fixture.end())
        readServicesState(*it, p.services, root + ".services");
    forEachIn(fixture, "alert_system", root, [&](const json& v, const std::string& at) {
        if (!v.is_number_integer()) fail(at, "an integer");
        p.alert_system.push_back(v.get<int64_t>());
    });
    return p;
}

// ============================================================ writing

namespace {

json elementValuesJson(const ElementValues& values) {
    json j = json::object();
    for (data::Element e : data::kElements) j[nameOf(e)] = values[elementSlot(e)];
    return j;
}

json elementListsJson(const ElementLists& lists) {
    json j = json::object();
    for (data::Element e : data::kElements) j[nameOf(e)] = lists[elementSlot(e)];
    return j;
}

json componentAttrJson(const ComponentAttr& c) {
    json sub = json::object();
    for (const auto& [name, value] : c.sub_attr) sub[name] = value;
    return json{{"effect", c.effect}, {"extra", c.extra}, {"sub_attr", sub}, {"lock", c.lock}};
}

json formationJson(const FormationEntry& f) {
    json j{{"pos", f.pos}, {"fight_girl", f.fight_girl}};
    if (f.first_assist) j["first_assist"] = *f.first_assist;
    if (f.second_assist) j["second_assist"] = *f.second_assist;
    return j;
}

}  // namespace

json playerToJson(const Player& p) {
    json basic{{"nickname", p.nickname},
               {"gold", p.gold},
               {"diamond", p.diamond},
               {"honor", p.honor},
               {"exp", p.exp},
               {"grade", p.grade},
               {"class", p.player_class},
               {"cur_stayin_level", p.cur_stayin_level},
               {"cur_stayin_mode", p.cur_stayin_mode},
               {"head_sculpture", p.head_sculpture},
               {"component_count", p.component_count},
               {"component_limit", p.component_limit},
               {"component_smeltnum", p.component_smeltnum},
               {"last_login_time", p.last_login_time},
               {"create_time", p.create_time}};
    basic["cursoul"] = json::array();
    for (const FormationEntry& f : p.cursoul) basic["cursoul"].push_back(formationJson(f));

    json j{{"playerid", p.playerid}, {"basic", basic}, {"guide_step", p.guide_step}};
    j["cores"] = json::array();
    for (const Core& c : p.cores) {
        j["cores"].push_back(
            {{"coreorder", c.coreorder}, {"coreid", c.coreid}, {"unlocked", c.unlocked}, {"extra", c.extra}});
    }
    j["souls"] = json::array();
    for (const auto& [id, s] : p.souls) {
        json soul{{"soulid", s.soulid},
                  {"contract", s.contract},
                  {"soul_clothes", elementValuesJson(s.soul_clothes)},
                  {"soul_dress", elementListsJson(s.soul_dress)},
                  {"soul_config", elementValuesJson(s.soul_config)},
                  {"soul_wear", s.soul_wear},
                  {"favorlevel", s.favorlevel},
                  {"favordegree", s.favordegree}};
        soul["component"] = json::array();
        for (const SoulComponent& c : s.component) {
            soul["component"].push_back(
                {{"pos", c.pos}, {"id", c.id}, {"component_attr", componentAttrJson(c.component_attr)}});
        }
        j["souls"].push_back(std::move(soul));
    }
    j["gift_limit"] = json::array();
    for (const auto& [soul, given] : p.giftsGiven)
        j["gift_limit"].push_back({{"soulid", soul}, {"limit", given}});
    j["favor_events"] = p.favor_events_unread;
    j["items"] = json::array();
    for (const auto& [id, stack] : p.items) {
        json item{{"itemid", stack.itemid}, {"itemcount", stack.itemcount}};
        item["component_attrs"] = json::array();
        for (const ComponentAttr& c : stack.component_attrs)
            item["component_attrs"].push_back(componentAttrJson(c));
        j["items"].push_back(std::move(item));
    }
    j["helpgirl"] = json::array();
    for (const auto& [type, h] : p.helpgirls) {
        j["helpgirl"].push_back({{"helpgirltype", h.helpgirltype},
                                 {"id", h.id},
                                 {"attr", h.attr},
                                 {"status", h.status},
                                 {"exp", h.exp},
                                 {"grade", h.grade}});
    }
    j["levelmode"] = json::object();
    for (const auto& [difficulty, m] : p.levelmode) {
        j["levelmode"][std::string(data::difficultyKey(difficulty))] = {{"level", m.level},
                                                                        {"curlevel", m.curlevel},
                                                                        {"status", m.status},
                                                                        {"opens_after", m.opens_after}};
    }
    j["alert_system"] = p.alert_system;
    json board = json::array();
    for (const AssistJob& job : p.assist_jobs) {
        board.push_back({{"order", job.order},
                         {"id", job.id},
                         {"status", job.status},
                         {"end_time", job.end_time},
                         {"helpgirls", job.helpgirls}});
    }
    j["assist_jobs"] = {{"board", std::move(board)},
                        {"renewed", p.assist_jobs_renewed},
                        {"refresh_day", p.assist_refresh_day},
                        {"refresh_used", p.assist_refresh_used}};
    j["lab"] = labStateJson(p.lab);
    j["trade"] = tradeStateJson(p.trade);
    j["adventure"] = adventureStateJson(p.adventure);
    j["arena"] = arenaStateJson(p.arena);
    j["services"] = servicesStateJson(p.services);
    j["counters"] = {{"departure_time", p.departure_time},
                     {"quit_time", p.quit_time},
                     {"undelivered_purchases", p.undelivered_purchases},
                     {"quick_pass_day", p.quick_pass_day},
                     {"quick_pass_used", p.quick_pass_used},
                     {"quick_pass_total", p.quick_pass_total},
                     {"parts_smelted", p.parts_smelted},
                     {"arena_fights", p.arena_fights},
                     {"draws", static_cast<int64_t>(p.draws)},
                     {"stone", p.stone},
                     {"bag_content", p.bag_content},
                     {"twist_free_day", p.twist_free_day},
                     {"twist_free_used", p.twist_free_used}};
    if (p.gifts_day) j["counters"]["gifts_day"] = *p.gifts_day;
    return j;
}

}  // namespace devserver
