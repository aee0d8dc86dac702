// The ten requests of the login load, answered from the session's player.

#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/Server.h"
#include "engine/base/Log.h"

namespace devserver {

using engine::Record;

namespace {

// The request names the player; a session reads only its own.
Record playerBasic(Context& ctx, const Record& request) {
    const engine::Value& asked = request.get("playerid");
    if (!asked.isInteger() || asked.asInteger() != ctx.playerId()) {
        engine::logf("devserver: connection %lld asked for the basics of another player; refused",
                     static_cast<long long>(ctx.connection()));
        return Record{{"result", kResultFailed}};
    }
    return playerBasicAnswer(ctx.player());
}

template <Record (*Answer)(const Player&)>
Record fromPlayer(Context& ctx, const Record&) {
    return Answer(ctx.player());
}

}  // namespace

void registerLoginLoadHandlers(Server& server) {
    server.on("get_player_basic", playerBasic);
    server.on("get_player_core", fromPlayer<playerCoreAnswer>);
    server.on("get_player_soul", fromPlayer<playerSoulAnswer>);
    server.on("get_favor_gift_limit", fromPlayer<giftLimitAnswer>);
    server.on("get_player_items", fromPlayer<playerItemsAnswer>);
    server.on("get_player_helpgirl", fromPlayer<helpGirlAnswer>);
    server.on("get_player_levelmode", fromPlayer<levelModeAnswer>);
    server.on("get_guide_step", fromPlayer<guideStepAnswer>);
    server.on("get_server_time",
              [](Context& ctx, const Record&) { return serverTimeAnswer(ctx.unixTime()); });
    server.on("check_system_alert", fromPlayer<systemAlertAnswer>);
}

}  // namespace devserver
