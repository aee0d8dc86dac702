#include "devserver/ArenaState.h"

#include "devserver/FixtureJson.h"

namespace devserver {

using nlohmann::json;

namespace {

using fixture_json::fail;
using fixture_json::forEachIn;
using fixture_json::read;

void readOptional(const json& j, const char* name, std::optional<int64_t>& out, const std::string& path) {
    if (!j.contains(name)) return;
    int64_t v = 0;
    read(j, name, v, path);
    out = v;
}

}  // namespace

void readArenaState(const json& j, ArenaState& arena, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    read(j, "rank", arena.rank, path);
    if (j.contains("battlearray")) arena.battlearray.clear();
    forEachIn(j, "battlearray", path, [&](const json& e, const std::string& at) {
        if (!e.is_object()) fail(at, "an object");
        proto::formation_entry f;
        read(e, "pos", f.pos, at);
        read(e, "fight_girl", f.fight_girl, at);
        readOptional(e, "first_assist", f.first_assist, at);
        readOptional(e, "second_assist", f.second_assist, at);
        arena.battlearray.push_back(f);
    });
    read(j, "day", arena.day, path);
    read(j, "fights", arena.fights, path);
    read(j, "bought", arena.bought, path);
    read(j, "last_fight", arena.last_fight, path);
    if (j.contains("offered")) arena.offered.clear();
    forEachIn(j, "offered", path, [&](const json& v, const std::string& at) {
        if (!v.is_number_integer()) fail(at, "an integer");
        arena.offered.push_back(v.get<int64_t>());
    });
    read(j, "batch", arena.batch, path);
}

json arenaStateJson(const ArenaState& arena) {
    json team = json::array();
    for (const proto::formation_entry& f : arena.battlearray) {
        json e{{"pos", f.pos}, {"fight_girl", f.fight_girl}};
        if (f.first_assist) e["first_assist"] = *f.first_assist;
        if (f.second_assist) e["second_assist"] = *f.second_assist;
        team.push_back(std::move(e));
    }
    return {{"rank", arena.rank},       {"battlearray", std::move(team)},
            {"day", arena.day},         {"fights", arena.fights},
            {"bought", arena.bought},   {"last_fight", arena.last_fight},
            {"offered", arena.offered}, {"batch", arena.batch}};
}

}  // namespace devserver
