// The ten requests of the login load, answered from the session's player.

#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/FavorRules.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"
#include "proto/Results.h"

namespace devserver {

namespace {

// The request names the player; a session reads only its own.
proto::get_player_basic::Answer playerBasic(Context& ctx, const proto::get_player_basic::Request& request) {
    if (request.playerid != ctx.playerId()) {
        engine::logf("devserver: connection %lld asked for the basics of another player; refused",
                     static_cast<long long>(ctx.connection()));
        return proto::get_player_basic::Answer{proto::result::kOther, {}};
    }
    return playerBasicAnswer(ctx.readPlayer());
}

// A message answered from the player alone, which it only reads.
template <class M, typename M::Answer (*Answer)(const Player&)>
void fromPlayer(Server& server) {
    // The answer function is a template argument, so the lambda captures nothing, and a function
    // that takes more than the player does not compile here. The request is dropped unread.
    server.on<M>([](Context& ctx, const typename M::Request&) { return Answer(ctx.readPlayer()); });
}

}  // namespace

void registerLoginLoadHandlers(Server& server) {
    // Registered directly because playerBasic must see the request to compare its player id.
    server.on<proto::get_player_basic>(playerBasic);
    fromPlayer<proto::get_player_core, playerCoreAnswer>(server);
    fromPlayer<proto::get_player_soul, playerSoulAnswer>(server);
    // Needs the day besides the player, so fromPlayer does not fit. The day is worked out inside
    // the handler, for each request; taken at registration it would go stale on a server that runs
    // past midnight.
    server.on<proto::get_favor_gift_limit>([](Context& ctx, const proto::get_favor_gift_limit::Request&) {
        return giftLimitAnswer(ctx.readPlayer(), services::todayOf(ctx));
    });
    fromPlayer<proto::get_player_items, playerItemsAnswer>(server);
    fromPlayer<proto::get_player_helpgirl, helpGirlAnswer>(server);
    fromPlayer<proto::get_player_levelmode, levelModeAnswer>(server);
    fromPlayer<proto::get_guide_step, guideStepAnswer>(server);
    // Answers from the clock alone and reads no player; the time is that of handling the request.
    server.on<proto::get_server_time>([](Context& ctx, const proto::get_server_time::Request&) {
        return serverTimeAnswer(ctx.unixTime());
    });
    fromPlayer<proto::check_system_alert, systemAlertAnswer>(server);
}

}  // namespace devserver
