// The player services: mail, tasks, the daily sign-in, the events panel, the
// share count, redeem codes, the rename and the test chat room, answered by
// ServiceRules.h. The notices are the account handlers' (AccountHandlers.cpp).

#include <memory>

#include "data/ServerTime.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "devserver/ServiceRules.h"
#include "engine/base/Log.h"

namespace devserver {

namespace {

using services::todayOf;
using services::zoneOf;

// The chat line goes to every connection with a game login, sender included.
proto::chat::Answer chat(Context& ctx, const proto::chat::Request& req, services::ChatLimiter& limiter) {
    const int64_t player = ctx.player().playerid;
    // Tested before the limiter, so a line refused for its text does not use up one of the
    // player's lines in the window.
    if (!services::chatTextFits(req.msg, services::kMaxChatBytes) ||
        !services::chatTextFits(req.name, services::kMaxChatNameBytes)) {
        engine::logf("devserver: chat of player %lld refused: empty, too long or not plain text",
                     static_cast<long long>(player));
        return {proto::result::kOther};
    }
    // The window runs on ctx.now(), while the time shown in the line comes from ctx.unixTime().
    if (!limiter.admit(player, ctx.now())) {
        engine::logf("devserver: chat of player %lld refused: too many lines",
                     static_cast<long long>(player));
        return {proto::result::kOther};
    }
    Server& server = ctx.server();
    // Built once, so every receiver gets the same text and the same time, written in the server's
    // zone.
    proto::push::chatting::Request line{req.name, req.msg,
                                        data::dateTimeText(data::dateTimeAt(ctx.unixTime(), zoneOf(ctx)))};
    for (ConnectionId id : server.connections()) {
        if (server.playerOf(id)) server.push<proto::push::chatting>(id, line);
    }
    return {proto::result::kDone};
}

}  // namespace

// Binds each request type to its rule. The lambdas turn the Context into the plain values the
// rules take: the player, the Unix time, and the zone offset or the local day.
void registerServiceHandlers(Server& server) {
    // Read once, at registration, so later edits of the file are not seen by these handlers. The
    // handler's copy of the pointer keeps the table alive after this function returns. An unusable
    // file gives an empty table, and every code is then answered as invalid.
    auto codes = std::make_shared<services::CodeTable>(
        services::loadCodeTable(server.config().resourceRoot + "/devserver/redeem_codes.json"));
    // One limiter serves all connections and counts by player id, so reconnecting does not give a
    // player a new window.
    auto limiter = std::make_shared<services::ChatLimiter>();

    // Listing also changes the player: new mails get their ids here, and expired ones are dropped.
    server.on<proto::get_mail_data>([](Context& ctx, const proto::get_mail_data::Request&) {
        return proto::get_mail_data::Answer{proto::result::kDone,
                                            services::mailList(ctx.player(), ctx.unixTime(), zoneOf(ctx))};
    });
    // Reading a mail credits its attachments and removes it; the answer carries the list that
    // remains.
    server.on<proto::read_mail>([](Context& ctx, const proto::read_mail::Request& req) {
        return services::readMail(ctx.player(), req.mailid, ctx.unixTime(), zoneOf(ctx));
    });
    server.on<proto::get_tasks>([](Context& ctx, const proto::get_tasks::Request& req) {
        return services::taskList(ctx.player(), req.task_type, todayOf(ctx));
    });
    server.on<proto::get_task_reward>([](Context& ctx, const proto::get_task_reward::Request& req) {
        return services::taskReward(ctx.player(), req.taskid, todayOf(ctx));
    });
    // Not a pure read: signs of an earlier day are cleared first.
    server.on<proto::get_sign_time>([](Context& ctx, const proto::get_sign_time::Request&) {
        return services::signTime(ctx.player(), ctx.unixTime(), zoneOf(ctx));
    });
    server.on<proto::get_sign_awards>([](Context& ctx, const proto::get_sign_awards::Request&) {
        return services::signAwards(ctx.player(), ctx.unixTime(), zoneOf(ctx));
    });
    // The panel's state is itself the result code, and asking changes nothing.
    server.on<proto::get_activity_info>([](Context& ctx, const proto::get_activity_info::Request& req) {
        return proto::get_activity_info::Answer{
            services::activityState(ctx.player(), ctx.server().accounts(), req.panel)};
    });
    // The rule works out the panel's state again, so a claim does not depend on an earlier
    // get_activity_info.
    server.on<proto::get_activity_drop>([](Context& ctx, const proto::get_activity_drop::Request& req) {
        return services::activityDrop(ctx.player(), ctx.server().accounts(), req.panel);
    });
    server.on<proto::get_gameshare_times>([](Context& ctx, const proto::get_gameshare_times::Request&) {
        return proto::get_gameshare_times::Answer{proto::result::kDone, ctx.player().services.share_times};
    });
    server.on<proto::use_certificate_code>(
        [codes](Context& ctx, const proto::use_certificate_code::Request& req) {
            // The whole store is needed because a code used by one player is spent for the others
            // too.
            const PlayerStore& players = ctx.server().players();
            const int64_t result = services::useCode(ctx.player(), players, *codes, req.code, ctx.unixTime());
            // The gift arrives as a mail, hence the mail alert; a refused code sends none.
            if (result == proto::result::kDone)
                ctx.server().raiseAlert(ctx.player().playerid, data::ALERT_MAIL);
            return proto::use_certificate_code::Answer{result};
        });
    server.on<proto::set_nickname>([](Context& ctx, const proto::set_nickname::Request& req) {
        return proto::set_nickname::Answer{services::setNickname(ctx.player(), req.nickname)};
    });
    server.on<proto::chat>(
        [limiter](Context& ctx, const proto::chat::Request& req) { return chat(ctx, req, *limiter); });
}

}  // namespace devserver
