// The hub's request for the girl shown on the hub (which is also the player's
// portrait): "set_sculpture" takes 0 (the layered lead model) or a girl the
// player owns; anything else is refused with result 0. The favour a tap on
// her earns is answered with the other favour requests (FavorHandlers.cpp).

#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/HandlerKit.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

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
