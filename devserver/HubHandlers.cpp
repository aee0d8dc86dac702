// The hub's requests: the girl shown on the hub (which is also the player's
// portrait) and the favour a tap on her earns.
//
// "set_sculpture" takes 0 (the layered lead model) or a girl the player owns;
// anything else is refused with result 0. "add_favor_degree" refuses a girl
// the player does not own with result 2, and with result 0 points below 1 or
// above what one hub line gives (role_conversation_data's favorability);
// otherwise the points fill her favour levels in the order of favor_data
// (a full level passes its surplus on), up to the last level, whose bar stops
// full.

#include <algorithm>

#include "data/DialogueTables.h"
#include "data/FavorTables.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

void refuse(Context& ctx, const char* why) {
    engine::logf("devserver: connection %lld: %s refused: %s", static_cast<long long>(ctx.connection()),
                 ctx.message().c_str(), why);
}

Soul* ownedSoul(Player& p, int64_t soulid) {
    auto it = p.souls.find(soulid);
    return it != p.souls.end() && it->second.contract ? &it->second : nullptr;
}

proto::set_sculpture::Answer setSculpture(Context& ctx, const proto::set_sculpture::Request& req) {
    Player& p = ctx.player();
    if (req.sculpture != 0 && !ownedSoul(p, req.sculpture)) {
        refuse(ctx, "the girl is not the player's");
        return {proto::result::kOther};
    }
    p.head_sculpture = req.sculpture;
    return {proto::result::kDone};
}

// The most favour one line said on the hub gives.
int64_t mostFavourOfALine() {
    int64_t most = 0;
    for (const data::TalkLineRow& line : data::role_conversation_data())
        most = std::max<int64_t>(most, line.favorability);
    return most;
}

// Adds `points` to a girl at `level` with `degree` points, level by level.
void fillFavor(int64_t& level, int64_t& degree, int64_t points) {
    degree += points;
    const data::FavorTable& levels = data::favor_data();
    while (const data::FavorRow* row = levels.tryFind(static_cast<int>(level))) {
        if (degree < row->experience) return;
        if (!levels.tryFind(static_cast<int>(level) + 1)) {
            degree = row->experience;  // the last level: its bar stays full
            return;
        }
        degree -= row->experience;
        ++level;
    }
}

proto::add_favor_degree::Answer addFavorDegree(Context& ctx, const proto::add_favor_degree::Request& req) {
    proto::add_favor_degree::Answer a;
    Soul* soul = ownedSoul(ctx.player(), req.soulid);
    if (!soul) {
        a.result = proto::result::add_favor_degree::kNotOwned;
        return a;
    }
    if (req.favor < 1 || req.favor > mostFavourOfALine()) {
        refuse(ctx, "not the points of a hub line");
        return a;
    }
    fillFavor(soul->favorlevel, soul->favordegree, req.favor);
    a.result = proto::result::kDone;
    a.favorlevel = soul->favorlevel;
    a.favordegree = soul->favordegree;
    return a;
}

}  // namespace

void registerHubHandlers(Server& server) {
    server.on<proto::set_sculpture>(setSculpture);
    server.on<proto::add_favor_degree>(addFavorDegree);
}

}  // namespace devserver
