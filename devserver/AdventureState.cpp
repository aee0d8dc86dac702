/*
 * Converts a player's side dungeon state from fixture JSON and back, both directions using the
 * same keys so that what adventureStateJson() writes, readAdventureState() can take in.
 */
#include "devserver/AdventureState.h"

#include "devserver/FixtureJson.h"

namespace devserver {

using nlohmann::json;
using fixture_json::fail;
using fixture_json::read;

void readAdventureState(const json& j, AdventureState& state, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    fixture_json::forEachIn(j, "modes", path, [&](const json& e, const std::string& at) {
        // Entries are keyed by mode, so a mode listed twice fills one record, and modes already in
        // the state are kept.
        AdventureProgress& m = state.modes[fixture_json::required(e, "mode", at)];
        read(e, "level", m.level, at);
        read(e, "roblevel", m.roblevel, at);
    });
    read(j, "train_day", state.trainDay, path);
    read(j, "train_used", state.trainUsed, path);
    read(j, "train_bought", state.trainBought, path);
}

json adventureStateJson(const AdventureState& state) {
    // Made an array explicitly: a default json value is null, and a player without progress should
    // give an empty list.
    json modes = json::array();
    for (const auto& [mode, m] : state.modes)
        modes.push_back({{"mode", mode}, {"level", m.level}, {"roblevel", m.roblevel}});
    return {{"modes", std::move(modes)},
            {"train_day", state.trainDay},
            {"train_used", state.trainUsed},
            {"train_bought", state.trainBought}};
}

}  // namespace devserver
