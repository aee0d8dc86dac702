// What the scene flow asks of the server: "quit" (the player leaves; the time is
// the departure that offline gains count from) and the undelivered-purchase
// check of the payment state; and the pushes that fault controls send.

#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "proto/Results.h"

namespace devserver {

void registerShellHandlers(Server& server) {
    server.on<proto::quit>([](Context& ctx, const proto::quit::Request&) {
        ctx.player().quit_time = ctx.unixTime();
        return proto::NoAnswer{};
    });
    server.on<proto::check_uncomplete_form>([](Context& ctx, const proto::check_uncomplete_form::Request&) {
        namespace codes = proto::result::check_uncomplete_form;
        return proto::check_uncomplete_form::Answer{ctx.player().undelivered_purchases ? codes::kWaiting
                                                                                       : codes::kNone};
    });
}

size_t Server::raiseAlert(int64_t playerid, int64_t system) {
    proto::push::alert_main::Request push;
    push.system = system;
    return pushToPlayer<proto::push::alert_main>(playerid, push);
}

size_t Server::orderLogout(int64_t playerid, int64_t order) {
    proto::push::logout_order::Request push;
    push.order = order;
    return pushToPlayer<proto::push::logout_order>(playerid, push);
}

}  // namespace devserver
