/*
 * Finds a lab room by its type and carries the lab state to and from fixture JSON. readLabState
 * lays the keys it finds over a LabState the caller already holds, so absent keys keep their
 * values. labStateJson writes the same keys, so its output can be read back; a new field needs a
 * line in both.
 */
#include "devserver/LabState.h"

#include "devserver/FixtureJson.h"

namespace devserver {

using nlohmann::json;

using fixture_json::fail;
using fixture_json::read;

LabRoomState* LabState::room(int64_t labtype) {
    // Types count from 1 and the array from 0: type 4 is rooms[3], while 0 and 5 give nullptr. The
    // range test must come first, as the index is otherwise unchecked.
    return labtype >= 1 && labtype <= kLabRooms ? &rooms[static_cast<size_t>(labtype - 1)] : nullptr;
}

const LabRoomState* LabState::room(int64_t labtype) const {
    return labtype >= 1 && labtype <= kLabRooms ? &rooms[static_cast<size_t>(labtype - 1)] : nullptr;
}

void readLabState(const json& j, LabState& lab, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    if (auto it = j.find("rooms"); it != j.end()) {
        // The loop indexes the fixed array directly, so a longer list has to be stopped here. A
        // shorter one is fine: two entries leave rooms 3 and 4 untouched.
        if (!it->is_array() || it->size() > kLabRooms) fail(path + ".rooms", "a list of at most 4 rooms");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string at = path + ".rooms[" + std::to_string(i) + "]";
            if (!(*it)[i].is_object()) fail(at, "an object");
            read((*it)[i], "status", lab.rooms[i].status, at);
            read((*it)[i], "level", lab.rooms[i].level, at);
        }
    }
    read(j, "levelup_lab", lab.levelup_lab, path);
    read(j, "levelup_end", lab.levelup_end, path);
    read(j, "finished_lab", lab.finished_lab, path);
    read(j, "gold_stored", lab.gold_stored, path);
    read(j, "gold_since", lab.gold_since, path);
    if (auto it = j.find("compound"); it != j.end()) {
        const std::string at = path + ".compound";
        if (!it->is_object()) fail(at, "an object");
        read(*it, "status", lab.compound_status, at);
        read(*it, "crystal", lab.compound_crystal, at);
        read(*it, "scroll", lab.compound_scroll, at);
        read(*it, "product", lab.compound_product, at);
        read(*it, "end", lab.compound_end, at);
    }
}

json labStateJson(const LabState& lab) {
    json rooms = json::array();
    // Position alone tells readLabState which room an entry belongs to, so locked rooms are
    // written too.
    for (const LabRoomState& r : lab.rooms) rooms.push_back({{"status", r.status}, {"level", r.level}});
    return {{"rooms", std::move(rooms)},
            {"levelup_lab", lab.levelup_lab},
            {"levelup_end", lab.levelup_end},
            {"finished_lab", lab.finished_lab},
            {"gold_stored", lab.gold_stored},
            {"gold_since", lab.gold_since},
            {"compound",
             {{"status", lab.compound_status},
              {"crystal", lab.compound_crystal},
              {"scroll", lab.compound_scroll},
              {"product", lab.compound_product},
              {"end", lab.compound_end}}}};
}

}  // namespace devserver
