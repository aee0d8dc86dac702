// The item shop, the markets and the gold exchange, answered by ShopRules.h.

#include <memory>

#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "devserver/ShopRules.h"

namespace devserver {

// Connects the shop, market and gold exchange messages to one ShopRules object. The catalogue is
// read once, at registration, so an edited rules file takes effect at the next registration. The
// handlers unpack the request and pass on the player, plus the server's Unix time where a renewal
// period or a local day matters; the rules do the checking and change the player.
void registerShopHandlers(Server& server) {
    // Each lambda below holds a copy of this shared pointer, which keeps the rules alive after
    // this function returns.
    auto rules = std::make_shared<ShopRules>(
        loadShopCatalogue(server.config().resourceRoot + "/devserver/shop_rules.json"),
        services::zoneOffset(server.config().timeZone));
    server.on<proto::get_shop_data>([rules](Context& ctx, const proto::get_shop_data::Request& req) {
        return rules->shopData(ctx.player(), req.shoptype);
    });
    server.on<proto::shop_buy>([rules](Context& ctx, const proto::shop_buy::Request& req) {
        return rules->shopBuy(ctx.player(), req);
    });
    server.on<proto::get_market_data>([rules](Context& ctx, const proto::get_market_data::Request& req) {
        return rules->marketData(ctx.player(), req.markettype, ctx.unixTime());
    });
    server.on<proto::market_buy>([rules](Context& ctx, const proto::market_buy::Request& req) {
        return rules->marketBuy(ctx.player(), req, ctx.unixTime());
    });
    server.on<proto::get_market_refresh_time>(
        [rules](Context& ctx, const proto::get_market_refresh_time::Request& req) {
            return rules->refreshTimes(ctx.player(), req.markettype, ctx.unixTime());
        });
    server.on<proto::refresh_market>([rules](Context& ctx, const proto::refresh_market::Request& req) {
        return rules->refresh(ctx.player(), req.markettype, ctx.unixTime());
    });
    server.on<proto::get_daily_midas_times>(
        [rules](Context& ctx, const proto::get_daily_midas_times::Request&) {
            return proto::get_daily_midas_times::Answer{rules->midasUsed(ctx.player(), ctx.unixTime())};
        });
    server.on<proto::hand_of_midas>([rules](Context& ctx, const proto::hand_of_midas::Request&) {
        proto::hand_of_midas::Answer a = rules->midas(ctx.player(), ctx.unixTime());
        // Counted after midas() has settled the exchange, so a refused use, such as one short of
        // diamonds, does not advance a task.
        if (a.result == proto::result::kDone) services::countForTasks(ctx, services::kMidasUses);
        return a;
    });
}

}  // namespace devserver
