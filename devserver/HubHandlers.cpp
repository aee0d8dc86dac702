// The hub's request for the girl shown on the hub (which is also the player's
// portrait): "set_sculpture" takes 0 (the layered lead model) or a girl the
// player owns; anything else is refused with result 0. The favour a tap on
// her earns is answered with the other favour requests (FavorHandlers.cpp).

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

}  // namespace

void registerHubHandlers(Server& server) {
    server.on<proto::set_sculpture>(setSculpture);
}

}  // namespace devserver
