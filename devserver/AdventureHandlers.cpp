// The side dungeons: status, sweeps, won fights and bought training tries,
// answered by AdventureRules.h. A status answer starts one fight of its family
// on the client session; the first report taken for the family ends it.

#include <memory>

#include "devserver/AdventureRules.h"
#include "devserver/ClientSession.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "proto/Results.h"

namespace devserver {

void registerAdventureHandlers(Server& server) {
    auto rules = std::make_shared<AdventureRules>(services::zoneOffset(server.config().timeZone));
    server.on<proto::get_adventure_status>([rules](Context& ctx, const proto::get_adventure_status::Request& req) {
        proto::get_adventure_status::Answer a = rules->status(ctx.player(), req.ad_type, ctx.unixTime());
        if (a.result == proto::result::kDone)
            if (ClientSession* session = ctx.clientSession()) session->adventureStarts.insert(req.ad_type);
        return a;
    });
    server.on<proto::get_adventure_drop>([rules](Context& ctx, const proto::get_adventure_drop::Request& req) {
        return rules->sweep(ctx.player(), req, ctx.unixTime());
    });
    server.on<proto::pass_adventure>([rules](Context& ctx, const proto::pass_adventure::Request& req) {
        ClientSession* session = ctx.clientSession();
        const int64_t family = req.mode / 10;
        const bool started = session && session->adventureStarts.count(family) != 0;
        proto::pass_adventure::Answer a = rules->pass(ctx.player(), req, started, ctx.unixTime());
        if (a.result == proto::result::kDone) session->adventureStarts.erase(family);
        return a;
    });
    server.on<proto::add_train_time>([rules](Context& ctx, const proto::add_train_time::Request&) {
        return rules->buyTry(ctx.player(), ctx.unixTime());
    });
}

}  // namespace devserver
