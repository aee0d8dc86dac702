// "handshake", the first request on every connection. LOGIN opens a client
// session and hands out its key, unless this connection's session has a game
// login; RECONNECT resumes one, checking the key and the player it plays. Refusals are logged by reason,
// never with what the client sent.

#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/Server.h"
#include "devserver/Tokens.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"
#include "proto/Results.h"

namespace devserver {

namespace {

using Answer = proto::handshake::Answer;
namespace codes = proto::result::handshake;

Answer refuse(Context& ctx, const char* why, int64_t result = codes::kRefused) {
    engine::logf("devserver: connection %lld handshake refused: %s", static_cast<long long>(ctx.connection()),
                 why);
    return Answer{result, {}};
}

Answer login(Context& ctx) {
    // A fresh session here would leave the game login behind without a word to the client.
    if (ctx.hasPlayer()) return refuse(ctx, "LOGIN on a connection whose session has a game login");
    std::optional<std::string> key = ctx.openSession();
    if (!key) return Answer{proto::result::kOther, {}};
    return Answer{proto::result::kDone, engine::base64Encode(*key)};
}

// token: Base64 of the session key "@" Base64 of the player id's decimal digits.
Answer reconnect(Context& ctx, const proto::handshake::Request& request) {
    if (std::optional<int64_t> result = ctx.takeReconnectRefusal()) {
        return refuse(ctx, "reconnects are refused for now", *result);
    }
    auto pieces = decodeToken(request.token, 2);
    if (!pieces) return refuse(ctx, "the RECONNECT token does not parse");
    std::optional<int64_t> playerid = parseDecimal((*pieces)[1]);
    if (!playerid) return refuse(ctx, "the RECONNECT token's player id is not a number");
    switch (ctx.resumeSession((*pieces)[0], *playerid)) {
        case Context::Resume::Resumed:
            return Answer{proto::result::kDone, {}};
        case Context::Resume::UnknownKey:
            return refuse(ctx, "no session has that key");
        case Context::Resume::WrongPlayer:
            return refuse(ctx, "the session plays another player", codes::kWrongPlayer);
    }
    return refuse(ctx, "unreachable");
}

Answer handshake(Context& ctx, const proto::handshake::Request& request) {
    if (!ctx.identityMatches(request.msg)) return refuse(ctx, "the client identity does not match");
    std::optional<std::string> type = engine::base64Decode(request.type);
    if (type == "LOGIN") return login(ctx);
    if (type == "RECONNECT") return reconnect(ctx, request);
    return refuse(ctx, "the type is neither LOGIN nor RECONNECT in Base64");
}

}  // namespace

void registerHandshakeHandlers(Server& server) {
    server.on<proto::handshake>(handshake, Access::Connection);
}

}  // namespace devserver
