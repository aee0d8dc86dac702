#include "network/network.h"

#include <chrono>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/codec/Frame.h"
#include "engine/net/Base64.h"
#include "engine/net/RandomKey.h"
#include "network/net_dispatcher.h"
#include "network/net_waitinglayer.h"

namespace {

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

const char* kLoginType = "LOGIN";
constexpr int kHandshakeOk = 1;

}  // namespace

network::network(const ConfigTable& config, const Settings& settings, net_requesting& pool,
                 net_dispatcher& dispatcher, net_waitinglayer& overlay)
    : ip(config.server_addr),
      port(config.server_port),
      schemas_(proto::load()),
      identity_(settings.getOr(Settings::kClientIdentity, "")),
      pool_(pool),
      dispatcher_(dispatcher),
      overlay_(overlay),
      transport_({[this] { return status == NETSTATUS_CONNECTED; },
                  [this](const std::string& body) { route(body); }, [this] { recovery_.lossFound(); }}),
      recovery_(*this),
      clock_(wallClock) {
    host_ = engine::MessageHost(schemas_.s2c, PROTO_HEADER_TYPE);
    if (host_.isValid() && schemas_.c2s) encoder_ = host_.attach(schemas_.c2s);
    if (!encoder_.isValid()) engine::logf("network: no message schemas, nothing can be sent");

    net_requesting::Transport transport;
    transport.send = [this](const std::string& frame) { sendpackage(frame); };
    transport.forget = [this](int64_t session) {
        if (host_.isValid()) host_.forgetSession(session);
    };
    transport.forgetAll = [this] {
        if (host_.isValid()) host_.forgetAllSessions();
    };
    pool_.setTransport(std::move(transport));
    registerOwnListeners();
}

network::~network() {
    pool_.unschedule();
    pool_.setTransport({});
}

// ============================================================ connection

bool network::connect(ConnectedCallback connected) {
    return connect(ip, port, std::move(connected));
}

bool network::connect(const std::string& host, int port, ConnectedCallback connected) {
    if (status == NETSTATUS_CONNECTED) {
        if (connected) engine::guard(connected);
        return true;
    }
    status = NETSTATUS_CONNECTING;
    if (!transport_.open(host, port, login_timeout)) {
        disconnect();
        status = NETSTATUS_DISCONNECTED;
        return false;
    }
    status = NETSTATUS_CONNECTED;
    connected_ = std::move(connected);
    netschedule();
    pool_.schedule();
    sendLoginHandshake();
    return true;
}

void network::disconnect() {
    if (status == NETSTATUS_DISCONNECTED) return;
    if (transport_.isOpen()) transport_.drop();
    if (status != NETSTATUS_RECONNECTING) status = NETSTATUS_DISCONNECTED;
}

void network::shutdown() {
    transport_.shutdown();
}

void network::closeForLogout(int code) {
    recovery_.stopAll();
    disconnect();
    pool_.unschedule();
    pool_.clearAllRequest();
    events_.raise(net_closed{code});
}

std::string network::clientIdentity() const {
    if (identity_.empty()) engine::logf("network: the client_identity setting is missing");
    return identity_;
}

void network::sendLoginHandshake() {
    std::optional<std::string> key = engine::randomKey(LOGIN_TOKEN_KEY_BYTES);
    if (!key) {
        engine::logf("network: no random key for the LOGIN handshake; not sent");
        return;
    }
    engine::Record fields{{"msg", clientIdentity()},
                          {"type", engine::base64Encode(kLoginType)},
                          {"token", engine::base64Encode(*key)}};
    rpc("handshake", fields, Owner(), [this](const engine::Record& answer) { onLoginHandshake(answer); });
}

void network::onLoginHandshake(const engine::Record& answer) {
    std::optional<std::string> key;
    if (answer.getInteger("result") == kHandshakeOk) key = engine::base64Decode(answer.getText("msg"));
    if (!key) {
        engine::logf("network: the LOGIN handshake was refused");
        connected_ = nullptr;
        events_.raise(net_login_refused{});
        return;
    }
    authkey_ = std::move(*key);
    ConnectedCallback connected = std::move(connected_);
    connected_ = nullptr;
    if (connected) engine::guard(connected);
}

// ============================================================ requests

void network::rpc(const std::string& name, const engine::Record& fields) {
    send_request(name, fields, Owner(), {}, {}, session_id_can_use++);
}

void network::rpc(const std::string& name, const engine::Record& fields, Owner owner,
                  RequestCallback callback, GiveUpCallback giveUp) {
    send_request(name, fields, std::move(owner), std::move(callback), std::move(giveUp),
                 session_id_can_use++);
}

int64_t network::send_request(const std::string& name, const engine::Record& fields, Owner owner,
                              RequestCallback callback, GiveUpCallback giveUp, int64_t session) {
    std::optional<std::string> body = encoder_.encode(name, fields, session);
    if (!body) {
        engine::logf("network: request \"%s\" (session %lld) not sent", name.c_str(),
                     static_cast<long long>(session));
        return 0;
    }
    std::optional<std::string> frame = pack(*body);
    if (!frame) {
        if (host_.isValid()) host_.forgetSession(session);
        engine::logf("network: request \"%s\" (session %lld) is too long to send", name.c_str(),
                     static_cast<long long>(session));
        return 0;
    }
    sendpackage(*frame);
    if (callback)
        pool_.registerRequesting(session, std::move(*frame), std::move(owner), std::move(callback),
                                 std::move(giveUp));
    return session;
}

void network::sendpackage(const std::string& frame) {
    if (status != NETSTATUS_CONNECTED || !transport_.isOpen()) return;
    transport_.write(frame);
}

std::optional<std::string> network::pack(std::string_view body) {
    return engine::packFrame(body);
}

void network::set_login_info(int slot, engine::Value value) {
    playerinfo_[slot] = std::move(value);
}

const engine::Value& network::login_info(int slot) const {
    static const engine::Value absent;
    auto it = playerinfo_.find(slot);
    return it == playerinfo_.end() ? absent : it->second;
}

// ============================================================ what arrives

void network::route(const std::string& body) {
    engine::Dispatched in = host_.dispatch(body);
    switch (in.kind) {
        case engine::Dispatched::Kind::Invalid:
            engine::logf("network: dropped a frame that does not decode: %s", in.error.c_str());
            return;
        case engine::Dispatched::Kind::Request:
            answerPush(in);
            return;
        case engine::Dispatched::Kind::Response:
            pool_.exeResponse(in.session.value_or(0), in.fields);
            return;
    }
}

void network::answerPush(engine::Dispatched& push) {
    std::optional<engine::Record> answer = dispatcher_.dispatch_request(push.name, push.fields);
    if (!answer || !push.answer.expectsAnswer()) return;
    std::optional<std::string> body = push.answer.encode(*answer);
    if (!body) return;
    if (std::optional<std::string> frame = pack(*body)) sendpackage(*frame);
}

void network::registerOwnListeners() {
    dispatcher_.registerListener(
        [this](const engine::Record&) -> std::optional<engine::Record> {
            transport_.heard();
            return engine::Record{{"msg", unixTime()}, {"power", "0"}, {"platform", "windows"}};
        },
        "heartbeat");
}

int64_t network::unixTime() const {
    return static_cast<int64_t>(std::floor(clock_ ? clock_() : wallClock()));
}

// ============================================================ stand-ins

void network::defaultAccountLogin(AccountLoginDone done) {
    const engine::Value& id = login_info(LOGININFO_PLAYERID);
    if (!id.isInteger()) {
        events_.raise(net_logout{LOGOUT_REJECTED});
        return;
    }
    rpc("guest_login", engine::Record{{"playerid", id.asInteger()}}, Owner(),
        [this, done = std::move(done)](const engine::Record& answer) {
            switch (answer.getInteger("result")) {
                case 1: {
                    const int64_t playerid = answer.getInteger("playerid");
                    set_login_info(LOGININFO_PLAYERID, playerid);
                    connect_check_schedule();
                    done(1, engine::Value(playerid));
                    return;
                }
                case 2:
                    events_.raise(net_logout{LOGOUT_REJECTED});
                    return;
                case 3:
                    done(3, engine::Value(answer.getText("errmsg")));
                    return;
                default:
                    return;
            }
        });
}

void network::defaultLoginSceneLogout(int) {
    disconnect();
    pool_.unschedule();
    pool_.clearAllRequest();
    overlay_.clearWaitingLayer();
}

// ============================================================ waiting overlay hold

void network::addWaitingLayer() {
    // A clear since our add took our reference with it.
    if (waitingMark_ && waitingGeneration_ == overlay_.generation()) return;
    overlay_.addWaitingLayer();
    waitingMark_ = true;
    waitingGeneration_ = overlay_.generation();
}

void network::removeWaitingLayer() {
    overlay_.removeWaitingLayer();
    waitingMark_ = false;
}
