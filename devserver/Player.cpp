/*
 * Turns a Player into fixture JSON and back. playerFromJson lays the file's values over a blank
 * player and throws at the first value of a wrong type, naming its path. playerToJson builds a
 * json tree, while playerText writes the text straight into a string through TextWriter, without
 * the tree. The tree sorts its keys by itself, but playerText has to put them in byte order by
 * hand. A stored field therefore has three places to keep in step: the reader, the tree and, at
 * its sorted position, the text. The lab, trade, adventure, arena and services states are read and
 * turned into trees by functions of their own, but their text is written here.
 */
#include "devserver/Player.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "devserver/FixtureJson.h"

namespace devserver {

using nlohmann::json;

namespace {

using fixture_json::forEachIn;

// Throws, so callers can go on after a failed check without an else branch. A text in place of the
// grade gives "player.basic.grade: expected an integer".
[[noreturn]] void fail(const std::string& path, const char* expected) {
    throw std::invalid_argument(path + ": expected " + expected);
}

// Reads key `name` of object `j` into `out` when present; `path` names the
// object in errors.
void read(const json& j, const char* name, int64_t& out, const std::string& path) {
    // A missing key leaves `out` as it was, which is how the defaults of the structs survive a
    // short fixture. A key that is present with null or 1.0 is refused, since neither is an
    // integer to the library.
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_number_integer()) fail(path + "." + name, "an integer");
    out = it->get<int64_t>();
}

// Goes through a plain integer so that a missing key leaves the optional unset instead of turning
// it into 0. The writers rely on that difference when they decide whether to write the key.
void read(const json& j, const char* name, std::optional<int64_t>& out, const std::string& path) {
    if (!j.contains(name)) return;
    int64_t v = 0;
    read(j, name, v, path);
    out = v;
}

// The numbers 0 and 1 are refused here; a flag has to be written as true or false.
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
    // The text form has to be a whole decimal number that fits 64 bits. The steps below refuse an
    // empty text, trailing characters and an overflow with the same message.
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
        // stoll stops at the first character that is no digit and reports how many it used: "12x"
        // gives 12 with used = 2, which the size check below refuses because the text has 3
        // characters.
        out = std::stoll(text, &used);
    } catch (const std::exception&) {
        // stoll throws for a text without a leading number and for one out of range. Setting used
        // to 0 sends both to the common failure below, so the caller gets the path in the message
        // and not the library's own error.
        used = 0;
    }
    // used == 0 has to be tested on its own: for an empty text the size is 0 too, so comparing the
    // two would let it through.
    if (used == 0 || used != text.size()) fail(path + "." + name, "a decimal text");
}

// Callers check with this before they look up keys. The library's find() on a value that is no
// object just reports the key as missing, so without the check a list or a number in place of an
// object would pass as an object with everything left out.
const json& objectAt(const json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    return j;
}

// Element names are literals: their views end in a NUL.
const char* nameOf(data::Element e) {
    return data::elementName(e).data();
}

// Looks up the known element names and nothing else, so an unknown key in the object is ignored
// and an element left out keeps the value `out` came with.
void readElementValues(const json& j, const char* name, ElementValues& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    std::string here = path + "." + name;
    objectAt(*it, here);
    for (data::Element e : data::kElements) read(*it, nameOf(e), out[elementSlot(e)], here);
}

// Works per element: a list in the file replaces that element's list as a whole, and an element
// that is not named keeps the list it had.
void readElementLists(const json& j, const char* name, ElementLists& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    std::string here = path + "." + name;
    objectAt(*it, here);
    for (data::Element e : data::kElements) {
        if (!it->contains(nameOf(e))) continue;
        std::vector<int64_t>& list = out[elementSlot(e)];
        // Emptied first because the loop appends; without it the file's numbers would be added to
        // whatever the list held before.
        list.clear();
        forEachIn(*it, nameOf(e), here, [&](const json& v, const std::string& at) {
            if (!v.is_number_integer()) fail(at, "an integer");
            list.push_back(v.get<int64_t>());
        });
    }
}

// effect, extra and lock are fixed keys, while sub_attr is an open set of names. Its entries are
// copied under the names the file uses, with the value's type as the sole check.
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

// Overlays the profile fields on `p`, so a field that is missing keeps what the blank player has.
// Gold and exp go through readAmount because they may come as texts; diamond and honor have to be
// numbers.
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
    // Cleared when the key is there, as the loop below appends. An empty list in the file thus
    // gives an empty formation, while a file without the key keeps the formation the player
    // started with.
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

// Changes the soul that blankPlayer already made, so fields the entry leaves out keep their
// defaults. If two entries carry the same soulid, the second overlays the first and its components
// are appended to those already there.
void readSoul(const json& j, Player& p, const std::string& path) {
    objectAt(j, path);
    int64_t id = 0;
    read(j, "soulid", id, path);
    // Must come before the lookup, because indexing souls with an unknown id would add an entry.
    // An entry without soulid is refused as well, since id is then still 0. The message spells its
    // range out, so it has to follow a change of kSoulCount.
    if (id < 1 || id > kSoulCount) fail(path + ".soulid", "a soul id 1..12");
    Soul& s = p.souls[id];
    s.soulid = id;
    read(j, "contract", s.contract, path);
    readElementValues(j, "soul_clothes", s.soul_clothes, path);
    readElementLists(j, "soul_dress", s.soul_dress, path);
    readElementValues(j, "soul_config", s.soul_config, path);
    read(j, "soul_wear", s.soul_wear, path);
    // Runs even when the file has no soul_wear, so the default a Soul starts with has to be an
    // element name too.
    if (!data::elementFromName(s.soul_wear)) fail(path + ".soul_wear", "an element name");
    read(j, "favorlevel", s.favorlevel, path);
    read(j, "favordegree", s.favordegree, path);
    forEachIn(j, "component", path, [&](const json& e, const std::string& at) {
        objectAt(e, at);
        SoulComponent c;
        read(e, "pos", c.pos, at);
        read(e, "id", c.id, at);
        // A component may come without attributes; it then keeps the ones a new SoulComponent has.
        if (auto it = e.find("component_attr"); it != e.end()) {
            c.component_attr = readComponentAttr(*it, at + ".component_attr");
        }
        s.component.push_back(std::move(c));
    });
}

}  // namespace

// Gives the player an entry for each soul from 1 to kSoulCount, with soulid equal to its key.
// Souls that a fixture does not mention are therefore still present after loading, and are written
// out again.
Player blankPlayer() {
    Player p;
    for (int64_t id = 1; id <= kSoulCount; ++id) p.souls[id].soulid = id;
    return p;
}

// Gives the stage of this difficulty that is open, or 0 when status is not positive. Usually that
// is `level`. The exception is the step past a stage divisible by ten: with curlevel 20 and level
// 21 the answer stays 20, while curlevel 14 and level 15 give 15.
int64_t openStage(const LevelModeEntry& e) {
    if (e.status <= 0) return 0;
    // Both conditions are needed. With curlevel 21 and level 21 the first fails, and with curlevel
    // 21 and level 22 the second does, so in both cases `level` is returned.
    const bool chapterEnd = e.level == e.curlevel + 1 && e.curlevel % 10 == 0;
    return chapterEnd ? e.curlevel : e.level;
}

// Takes the best difficulty, not the sum, and counts the stage at `level` as not yet passed.
// Entries with level 31 and level 5 give max(30, 4) = 30. The result is 0 without entries and
// cannot go below 0. The status of an entry plays no part.
int64_t stagesPassed(const Player& player) {
    int64_t passed = 0;
    for (const auto& [difficulty, e] : player.levelmode) passed = std::max(passed, e.level - 1);
    return passed;
}

// Works on a local player, so when a check throws the caller gets the exception and no half-filled
// player. Unknown keys of the top object are ignored; a misspelled section is therefore skipped
// without an error.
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
    // The file's "limit" holds the number of gifts given to that soul, not a maximum. The soul id
    // is not held to the range readSoul asks for, and a later entry for the same soul replaces the
    // earlier one.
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
        // std::move is just a cast, so itemid is still intact when it serves as the key; the
        // contents move in the assignment that follows. A second stack with the same itemid
        // replaces the first, and their counts are not added up.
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
        // Keyed by helpgirltype and not by id, so two entries of one type leave the later one.
        p.helpgirls[h.helpgirltype] = h;
    });
    if (auto it = fixture.find("levelmode"); it != fixture.end()) {
        std::string here = root + ".levelmode";
        objectAt(*it, here);
        for (const auto& [key, value] : it->items()) {
            std::string at = here + "." + key;
            // The key decides where the entry is stored, so an unknown one is an error here,
            // unlike the unknown keys in other objects.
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
            // The entry is built new and replaces the difficulty's entry whole, so a field missing
            // from the file gets the default of LevelModeEntry. Difficulties the file does not
            // name are left as they were.
            p.levelmode[*difficulty] = m;
        }
    }
    read(fixture, "playerid", p.playerid, root);
    read(fixture, "guide_step", p.guide_step, root);
    // "counters" is a group in the file alone; in the Player these values are direct members.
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
        // gifts_day may be unset, and that state has to survive saving and loading. It is assigned
        // only when the key exists, and both writers leave the key out when there is no value.
        if (it->contains("gifts_day")) {
            int64_t day = 0;
            read(*it, "gifts_day", day, here);
            p.gifts_day = day;
        }
        // The count is unsigned in the player but signed in the file. The casts here and in the
        // writers undo each other: a count of 2^64 - 1 is written as -1 and comes back as 2^64 -
        // 1. A counters object without the key sets the count to 0.
        int64_t draws = 0;
        read(*it, "draws", draws, here);
        p.draws = static_cast<uint64_t>(draws);
    }
    // One object in the file feeds several members of the player: the board's jobs are appended to
    // assist_jobs in file order, and the renewal and refresh values go to members of their own.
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
    // Each of these states is optional and has its own reader, which gets the path so far to name
    // the place of an error.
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

// Lists the elements in the order of kElements; the json object sorts its keys, so that order does
// not show in the result. Elements with the value 0 are written too.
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

// sub starts as an explicit object so that a component without sub attributes gets {} and not
// null, which readComponentAttr would refuse.
json componentAttrJson(const ComponentAttr& c) {
    json sub = json::object();
    for (const auto& [name, value] : c.sub_attr) sub[name] = value;
    return json{{"effect", c.effect}, {"extra", c.extra}, {"sub_attr", sub}, {"lock", c.lock}};
}

// An assist that is not set is left out rather than written as 0, so reading the entry back leaves
// it unset again.
json formationJson(const FormationEntry& f) {
    json j{{"pos", f.pos}, {"fight_girl", f.fight_girl}};
    if (f.first_assist) j["first_assist"] = *f.first_assist;
    if (f.second_assist) j["second_assist"] = *f.second_assist;
    return j;
}

}  // namespace

// The reverse of playerFromJson, section by section, with the same key names. Keys may be added in
// whatever order suits, because the json object sorts them. Gold and exp go out as numbers, one of
// the two forms readAmount takes.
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
    // Set to an array before the loop because a value that nothing is pushed to would otherwise
    // stay null. The other lists below start the same way for the same reason.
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
    // The braces hold pairs that begin with a text, which the library turns into one object, so
    // each entry becomes {"limit": ..., "soulid": ...}.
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
    // Has to follow the assignment of the whole counters object above, which would otherwise
    // overwrite this key.
    if (p.gifts_day) j["counters"]["gifts_day"] = *p.gifts_day;
    return j;
}

// ============================================================ the file's text

namespace {

// Writes JSON as nlohmann's dump() does: no spaces, each object's keys in byte order. The caller
// writes the keys in that order.
class TextWriter {
public:
    // Appends to the caller's string and holds a reference to it, so the string has to outlive the
    // writer.
    explicit TextWriter(std::string& out) : out_(out) {}

    TextWriter& open() { return put('{'); }
    // The closed object was itself a value of what encloses it, so first_ ends up false and the
    // next key or item there gets its comma.
    TextWriter& close() {
        first_ = false;
        return put('}');
    }
    TextWriter& openList() { return put('['); }
    TextWriter& closeList() {
        first_ = false;
        return put(']');
    }
    // A key of the object being written; item() starts the next value of a list.
    TextWriter& key(const char* name) {
        // The comma goes before a key and not after a value, so nothing has to know which entry is
        // the last. The name is copied without escaping, which holds for plain literals; names
        // that come from data go through item().value(name).colon() instead.
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
        return *this;
    }
    // Writes the separating comma and nothing else; a value, an object or a list has to follow.
    // Leaving it out between two list values would run them together.
    TextWriter& item() {
        if (!first_) out_ += ',';
        first_ = false;
        return *this;
    }
    // Used after a key that was written with item().value(), where key() has not supplied the
    // colon.
    TextWriter& colon() {
        out_ += ':';
        return *this;
    }
    TextWriter& value(int64_t v) {
        // The longest 64-bit number, -9223372036854775808, takes 20 characters, so the buffer
        // suffices, to_chars cannot fail here and ec needs no check.
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
        out_.append(digits, end);
        first_ = false;
        return *this;
    }
    // Overloads matter here: a bare char pointer passed to value() would convert to bool sooner
    // than to std::string and come out as true. Texts have to be passed as std::string.
    TextWriter& value(bool v) {
        out_ += v ? "true" : "false";
        first_ = false;
        return *this;
    }
    // Plain printable ASCII goes as it is; any other text through the library, which escapes it as
    // dump() does. Broken UTF-8 (a client's nickname may be any bytes) is written with U+FFFD in
    // place of the bad bytes, where dump() would throw on the writer's thread.
    TextWriter& value(const std::string& v) {
        // Bytes from 0x80 up fail this test whether char is signed (they are negative) or unsigned
        // (they exceed 0x7f), so text beyond ASCII goes to the library. An empty text passes and
        // gives "".
        const bool plain = std::all_of(v.begin(), v.end(),
                                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
        if (plain) {
            out_ += '"';
            out_ += v;
            out_ += '"';
        } else {
            // Indent -1 and false for ASCII-only are dump()'s own defaults: one compact line, with
            // valid UTF-8 left unescaped. Only the error handler differs.
            out_ += json(v).dump(-1, ' ', false, json::error_handler_t::replace);
        }
        first_ = false;
        return *this;
    }
    // Takes a list or a set alike and keeps its iteration order; an empty one gives [].
    template <class List>
    TextWriter& numbers(const List& list) {
        openList();
        for (int64_t v : list) item().value(v);
        return closeList();
    }

    template <class List>
    TextWriter& texts(const List& list) {
        openList();
        for (const std::string& v : list) item().value(v);
        return closeList();
    }

private:
    // The one place that sets first_ back to true: after an opening bracket, nothing has been
    // written at that level yet.
    TextWriter& put(char c) {
        out_ += c;
        first_ = c == '{' || c == '[';
        return *this;
    }
    std::string& out_;
    // Tells whether the next key or item is the first at the current level. One flag is enough for
    // nested levels, because a level that has just been closed counts as an entry of its parent.
    // In {"a":[],"b":1} it is true after [, then false after ], which puts the comma before "b".
    bool first_ = true;
};

// The elements in the order of their names, as a JSON object lists them.
const std::array<data::Element, data::kElements.size()>& elementsByName() {
    // Sorted once, at the first call; the language makes that initialization safe when several
    // threads arrive together. Later calls get a reference to the same array.
    static const auto sorted = [] {
        std::array<data::Element, data::kElements.size()> out = data::kElements;
        std::sort(out.begin(), out.end(), [](data::Element a, data::Element b) {
            return data::elementName(a) < data::elementName(b);
        });
        return out;
    }();
    return sorted;
}

// The text form of elementValuesJson. It walks the sorted elements because no json object puts the
// keys in order here; each value is still found by its element's slot, not by its sorted position.
void writeElementValues(TextWriter& w, const ElementValues& values) {
    w.open();
    for (data::Element e : elementsByName()) w.key(nameOf(e)).value(values[elementSlot(e)]);
    w.close();
}

void writeElementLists(TextWriter& w, const ElementLists& lists) {
    w.open();
    for (data::Element e : elementsByName()) {
        w.key(nameOf(e));
        w.numbers(lists[elementSlot(e)]);
    }
    w.close();
}

// The names in sub_attr come from data, so they are written as escaped values followed by a colon.
// They keep the container's order, so the keys are in byte order only as long as the container is
// sorted by name.
void writeComponentAttr(TextWriter& w, const ComponentAttr& c) {
    w.open().key("effect").value(c.effect).key("extra").value(c.extra).key("lock").value(c.lock);
    w.key("sub_attr").open();
    for (const auto& [name, value] : c.sub_attr) {
        w.item().value(name);
        w.colon().value(value);
    }
    // The first close ends sub_attr, the second the component's object.
    w.close().close();
}

// Takes the fields one by one because two types use it: the player's FormationEntry and the
// arena's proto::formation_entry. The order looks scattered but follows the bytes: fight_girl,
// first_assist, pos, second_assist.
void writeFormation(TextWriter& w, int64_t pos, int64_t girl, const std::optional<int64_t>& first,
                    const std::optional<int64_t>& second) {
    w.open().key("fight_girl").value(girl);
    if (first) w.key("first_assist").value(*first);
    w.key("pos").value(pos);
    if (second) w.key("second_assist").value(*second);
    w.close();
}

// The mode is the key of the map and not a field of its value, so it is written into each entry
// from the key.
void writeAdventure(TextWriter& w, const AdventureState& a) {
    w.open().key("modes").openList();
    for (const auto& [mode, m] : a.modes)
        w.item()
            .open()
            .key("level")
            .value(m.level)
            .key("mode")
            .value(mode)
            .key("roblevel")
            .value(m.roblevel)
            .close();
    w.closeList().key("train_bought").value(a.trainBought).key("train_day").value(a.trainDay);
    w.key("train_used").value(a.trainUsed).close();
}

void writeArena(TextWriter& w, const ArenaState& a) {
    w.open().key("batch").value(a.batch).key("battlearray").openList();
    for (const proto::formation_entry& f : a.battlearray) {
        w.item();
        writeFormation(w, f.pos, f.fight_girl, f.first_assist, f.second_assist);
    }
    w.closeList().key("bought").value(a.bought).key("day").value(a.day).key("fights").value(a.fights);
    w.key("last_fight")
        .value(a.last_fight)
        .key("offered")
        .numbers(a.offered)
        .key("rank")
        .value(a.rank)
        .close();
}

// The compound_ fields lie flat in LabState but form an object of their own in the text; it is
// closed after "status", before finished_lab.
void writeLab(TextWriter& w, const LabState& lab) {
    w.open()
        .key("compound")
        .open()
        .key("crystal")
        .value(lab.compound_crystal)
        .key("end")
        .value(lab.compound_end);
    w.key("product").value(lab.compound_product).key("scroll").value(lab.compound_scroll);
    w.key("status").value(lab.compound_status).close();
    w.key("finished_lab").value(lab.finished_lab).key("gold_since").value(lab.gold_since);
    w.key("gold_stored").value(lab.gold_stored).key("levelup_end").value(lab.levelup_end);
    w.key("levelup_lab").value(lab.levelup_lab).key("rooms").openList();
    for (const LabRoomState& r : lab.rooms)
        w.item().open().key("level").value(r.level).key("status").value(r.status).close();
    w.closeList().close();
}

void writeServices(TextWriter& w, const ServicesState& s) {
    w.open()
        .key("activity_claimed")
        .numbers(s.activity_claimed)
        .key("arena_best_rank")
        .value(s.arena_best_rank);
    w.key("code_kinds").numbers(s.code_kinds).key("codes_used").texts(s.codes_used);
    // The counts are an object keyed by the needs_type's digits, listed in the order of those texts.
    std::vector<std::pair<std::string, int64_t>> counts;
    // Sorting happens on the texts and not on the numbers, so the kinds 2, 9 and 10 come out as
    // "10", "2", "9". The map's own numeric order would put "10" last.
    for (const auto& [kind, n] : s.daily_counts) counts.emplace_back(std::to_string(kind), n);
    std::sort(counts.begin(), counts.end());
    w.key("daily").open().key("claimed").numbers(s.daily_claimed).key("counts").open();
    for (const auto& [kind, n] : counts) w.item().value(kind).colon().value(n);
    w.close().key("day").value(s.daily_day).key("idle_minute").value(s.idle_minute).close();
    w.key("kills").value(s.kills).key("mails").openList();
    // The mails keep their order in the list; just the keys inside each mail are sorted, which is
    // why "template" stands before "title".
    for (const Mail& m : s.mails) {
        w.item().open().key("diamond").value(m.diamond).key("gold").value(m.gold).key("honor").value(m.honor);
        w.key("info").value(m.info).key("items").openList();
        for (const auto& [id, count] : m.items)
            w.item().open().key("count").value(count).key("id").value(id).close();
        w.closeList().key("mailid").value(m.mailid).key("sent").value(m.sent).key("target").value(m.target);
        w.key("template").value(m.template_id).key("title").value(m.title).close();
    }
    w.closeList().key("next_mail").value(s.next_mail).key("share_times").value(s.share_times);
    w.key("sign").open().key("day").value(s.sign_day).key("hours").numbers(s.sign_hours).close();
    w.key("tasks_claimed").numbers(s.tasks_claimed).close();
}

// Nested lists are written from the inside out: a market's goods come before its type and counters
// because "goods" sorts before "markettype". A good's soldbydiamond and tag are left out when they
// are not set.
void writeTrade(TextWriter& w, const TradeState& t) {
    w.open().key("markets").openList();
    for (const auto& [type, m] : t.markets) {
        w.item().open().key("goods").openList();
        for (const proto::market_good& g : m.goods) {
            w.item().open().key("discount").value(g.discount).key("have_bought").value(g.have_bought);
            w.key("item_number")
                .value(g.item_number)
                .key("itemtype")
                .value(g.itemtype)
                .key("pos")
                .value(g.pos);
            w.key("shopid").value(g.shopid);
            if (g.soldbydiamond) w.key("soldbydiamond").value(*g.soldbydiamond);
            if (g.tag) w.key("tag").value(*g.tag);
            w.close();
        }
        w.closeList().key("markettype").value(type).key("period").value(m.period);
        w.key("refresh_day").value(m.refreshDay).key("refresh_used").value(m.refreshUsed).close();
    }
    w.closeList().key("midas_day").value(t.midasDay).key("midas_used").value(t.midasUsed);
    w.key("recharge").open().key("bought").openList();
    for (const auto& [product, times] : t.recharge.times)
        w.item().open().key("product").value(product).key("times").value(times).close();
    w.closeList()
        .key("card_days")
        .value(t.recharge.cardDays)
        .key("credited")
        .texts(t.recharge.credited)
        .close();
    w.key("shop_bought").openList();
    // The key of the map is a pair, the shop type first and the shop id second; the text lists the
    // id before the type because "shopid" sorts before "shoptype".
    for (const auto& [key, count] : t.shopBought)
        w.item()
            .open()
            .key("count")
            .value(count)
            .key("shopid")
            .value(key.second)
            .key("shoptype")
            .value(key.first)
            .close();
    w.closeList().close();
}

}  // namespace

// Writes the whole player in one pass, with no json tree in between. Nothing checks the key order:
// a key put in the wrong place still gives valid JSON that playerFromJson reads, but the text then
// differs from a sorted dump. A new key therefore has to be placed by its bytes, as "cores" stands
// before "counters".
std::string playerText(const Player& p) {
    std::string out;
    // Room for the start, to spare the string repeated growth; a longer text simply grows past it.
    out.reserve(8192);
    TextWriter w(out);
    w.open();
    w.key("adventure");
    writeAdventure(w, p.adventure);
    w.key("alert_system").numbers(p.alert_system);
    w.key("arena");
    writeArena(w, p.arena);
    w.key("assist_jobs").open().key("board").openList();
    for (const AssistJob& job : p.assist_jobs) {
        w.item().open().key("end_time").value(job.end_time).key("helpgirls").numbers(job.helpgirls);
        w.key("id").value(job.id).key("order").value(job.order).key("status").value(job.status).close();
    }
    w.closeList();
    w.key("refresh_day").value(p.assist_refresh_day).key("refresh_used").value(p.assist_refresh_used);
    w.key("renewed").value(p.assist_jobs_renewed).close();

    w.key("basic").open();
    w.key("class").value(p.player_class).key("component_count").value(p.component_count);
    w.key("component_limit").value(p.component_limit).key("component_smeltnum").value(p.component_smeltnum);
    w.key("create_time").value(p.create_time).key("cur_stayin_level").value(p.cur_stayin_level);
    w.key("cur_stayin_mode").value(p.cur_stayin_mode).key("cursoul").openList();
    for (const FormationEntry& f : p.cursoul) {
        w.item();
        writeFormation(w, f.pos, f.fight_girl, f.first_assist, f.second_assist);
    }
    w.closeList();
    w.key("diamond").value(p.diamond).key("exp").value(p.exp).key("gold").value(p.gold);
    w.key("grade").value(p.grade).key("head_sculpture").value(p.head_sculpture).key("honor").value(p.honor);
    w.key("last_login_time").value(p.last_login_time).key("nickname").value(p.nickname).close();

    w.key("cores").openList();
    for (const Core& c : p.cores) {
        w.item().open().key("coreid").value(c.coreid).key("coreorder").value(c.coreorder);
        w.key("extra").value(c.extra).key("unlocked").value(c.unlocked).close();
    }
    w.closeList();

    w.key("counters").open();
    w.key("arena_fights").value(p.arena_fights).key("bag_content").value(p.bag_content);
    w.key("departure_time").value(p.departure_time).key("draws").value(static_cast<int64_t>(p.draws));
    // Stands between "draws" and "parts_smelted" to keep the order, and is skipped when unset, as
    // in playerToJson.
    if (p.gifts_day) w.key("gifts_day").value(*p.gifts_day);
    w.key("parts_smelted").value(p.parts_smelted).key("quick_pass_day").value(p.quick_pass_day);
    w.key("quick_pass_total").value(p.quick_pass_total).key("quick_pass_used").value(p.quick_pass_used);
    w.key("quit_time").value(p.quit_time).key("stone").value(p.stone);
    w.key("twist_free_day").value(p.twist_free_day).key("twist_free_used").value(p.twist_free_used);
    w.key("undelivered_purchases").value(p.undelivered_purchases).close();

    w.key("favor_events").numbers(p.favor_events_unread);
    w.key("gift_limit").openList();
    for (const auto& [soul, given] : p.giftsGiven)
        w.item().open().key("limit").value(given).key("soulid").value(soul).close();
    w.closeList();
    w.key("guide_step").value(p.guide_step);
    w.key("helpgirl").openList();
    for (const auto& [type, h] : p.helpgirls) {
        w.item().open().key("attr").value(h.attr).key("exp").value(h.exp).key("grade").value(h.grade);
        w.key("helpgirltype")
            .value(h.helpgirltype)
            .key("id")
            .value(h.id)
            .key("status")
            .value(h.status)
            .close();
    }
    w.closeList();
    w.key("items").openList();
    for (const auto& [id, stack] : p.items) {
        w.item().open().key("component_attrs").openList();
        for (const ComponentAttr& c : stack.component_attrs) {
            w.item();
            writeComponentAttr(w, c);
        }
        w.closeList().key("itemcount").value(stack.itemcount).key("itemid").value(stack.itemid).close();
    }
    w.closeList();
    w.key("lab");
    writeLab(w, p.lab);

    // The map is ordered by difficulty, not by the name of its key, so the names are sorted first:
    // easy, hard, hell, nightmare, normal. The list holds pointers into p.levelmode, which is not
    // changed while they are in use.
    std::vector<std::pair<std::string_view, const LevelModeEntry*>> modes;
    for (const auto& [difficulty, m] : p.levelmode) modes.emplace_back(data::difficultyKey(difficulty), &m);
    std::sort(modes.begin(), modes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    w.key("levelmode").open();
    for (const auto& [name, m] : modes) {
        // The key is a string view, and value() has no overload for one, so it is copied into a
        // std::string.
        w.item().value(std::string(name));
        w.colon().open().key("curlevel").value(m->curlevel).key("level").value(m->level);
        w.key("opens_after").value(m->opens_after).key("status").value(m->status).close();
    }
    w.close();
    w.key("playerid").value(p.playerid);
    w.key("services");
    writeServices(w, p.services);

    w.key("souls").openList();
    // Written in the order of the container, the same one playerToJson walks; sorting concerns the
    // keys of an object, not the entries of a list. Inside a soul, "component" comes first because
    // it sorts before "contract".
    for (const auto& [id, s] : p.souls) {
        w.item().open().key("component").openList();
        for (const SoulComponent& c : s.component) {
            w.item().open().key("component_attr");
            writeComponentAttr(w, c.component_attr);
            w.key("id").value(c.id).key("pos").value(c.pos).close();
        }
        w.closeList();
        w.key("contract").value(s.contract).key("favordegree").value(s.favordegree);
        w.key("favorlevel").value(s.favorlevel).key("soul_clothes");
        writeElementValues(w, s.soul_clothes);
        w.key("soul_config");
        writeElementValues(w, s.soul_config);
        w.key("soul_dress");
        writeElementLists(w, s.soul_dress);
        w.key("soul_wear").value(s.soul_wear).key("soulid").value(s.soulid).close();
    }
    w.closeList();
    w.key("trade");
    writeTrade(w, p.trade);
    w.close();
    return out;
}

}  // namespace devserver
