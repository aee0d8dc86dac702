/*
 * Ties the socket, the codec, the retry pool and the push dispatcher into one session. connect()
 * opens the socket, starts the receive tick and the pool and sends the LOGIN handshake, whose
 * answer brings the session key and releases the waiting callback. A complete body reaches
 * route(), which gives pushes to the dispatcher and answers to the pool. `status` gates the
 * traffic: sendpackage() and the receive tick do nothing unless it is NETSTATUS_CONNECTED.
 */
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
#include "proto/Results.h"

namespace {

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

const char* kLoginType = "LOGIN";

}  // namespace

// The transport's hooks capture `this` before recovery_ is constructed, which works because they
// run only from ticks, not started here. catalogue_ is built from schemas_, so schemas_ must stay
// declared before it.
network::network(const ConfigTable& config, const Settings& settings, net_requesting& pool,
                 net_dispatcher& dispatcher, net_waitinglayer& overlay)
    : ip(config.server_addr),
      port(config.server_port),
      schemas_(proto_schemas::load()),
      catalogue_(schemas_.c2s, schemas_.s2c),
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
    if (!catalogue_.isValid())
        engine::logf(
            "network: the message catalogue does not fit the schemas (%zu problems, first: %s); "
            "nothing will be sent",
            catalogue_.problems().size(), catalogue_.problems().front().c_str());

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

// The pool outlives the session, so its timer stops and the callbacks holding `this` are taken
// back here.
network::~network() {
    pool_.unschedule();
    pool_.setTransport({});
}

// ============================================================ connection

bool network::connect(ConnectedCallback connected) {
    return connect(ip, port, std::move(connected));
}

bool network::connect(const std::string& host, int port, ConnectedCallback connected) {
    // An open session is reused whatever host and port say; no new handshake is sent.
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
    // Set before the handshake goes out, since sendpackage() drops frames in any other status.
    // connected_ is stored first too, ready for the answer.
    status = NETSTATUS_CONNECTED;
    connected_ = std::move(connected);
    netschedule();
    pool_.schedule();
    sendLoginHandshake();
    return true;
}

// Leaves the timers scheduled: with any status but NETSTATUS_CONNECTED the receive tick returns at
// once and the heartbeat watch holds its count at 0.
void network::disconnect() {
    if (status == NETSTATUS_DISCONNECTED) return;
    if (transport_.isOpen()) transport_.drop();
    if (status != NETSTATUS_RECONNECTING) status = NETSTATUS_DISCONNECTED;
}

void network::shutdown() {
    transport_.shutdown();
}

// The recovery stops first, so that none of its loops opens a new socket behind the logout. The
// event comes last: its listeners find the socket closed and the pool cleared.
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
    // Type and key travel as base64 text: the 16 random bytes become 24 characters.
    proto::handshake::Request request{clientIdentity(), engine::base64Encode(kLoginType),
                                      engine::base64Encode(*key)};
    rpc<proto::handshake>(request, Owner(),
                          [this](const proto::handshake::Answer& answer) { onLoginHandshake(answer); });
}

void network::onLoginHandshake(const proto::handshake::Answer& answer) {
    std::optional<std::string> key;
    // An accepted answer whose msg does not decode as base64 ends as a refusal too, since it
    // yields no key.
    if (answer.result == proto::result::kDone) key = engine::base64Decode(answer.msg);
    if (!key) {
        engine::logf("network: the LOGIN handshake was refused");
        connected_ = nullptr;
        events_.raise(net_login_refused{});
        return;
    }
    authkey_ = std::move(*key);
    // Moved out before the call, so a callback that disconnects and connects again can store a new
    // connected_ without this code erasing it. The explicit null is needed because a moved-from
    // std::function has no specified state.
    ConnectedCallback connected = std::move(connected_);
    connected_ = nullptr;
    if (connected) engine::guard(connected);
}

// ============================================================ requests

void network::logRefused(std::string_view name, int64_t session, const char* why) const {
    engine::logf("network: request \"%.*s\" (session %lld) not sent: %s", static_cast<int>(name.size()),
                 name.data(), static_cast<long long>(session), why);
}

// Drops the frame silently when offline. A request with a callback is still registered in the pool
// by send_request() and can go out from there later.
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
    // One shared absent value lets an unset slot return a reference; find() keeps the lookup from
    // inserting the slot.
    static const engine::Value absent;
    auto it = playerinfo_.find(slot);
    return it == playerinfo_.end() ? absent : it->second;
}

// ============================================================ what arrives

void network::route(const std::string& body) {
    const engine::BodyHeader header = host_.peek(body);
    switch (header.kind) {
        case engine::BodyHeader::Kind::Invalid:
            engine::logf("network: dropped a frame that does not decode: %s", header.error.c_str());
            return;
        case engine::BodyHeader::Kind::Request: {
            const std::string name(header.name);
            std::optional<std::string> answer = dispatcher_.dispatch(name, body, host_, catalogue_);
            if (!answer) return;
            if (std::optional<std::string> frame = pack(*answer)) sendpackage(*frame);
            return;
        }
        // rpc() counts from 1, so an answer without a session number becomes 0, which no rpc()
        // request carries.
        case engine::BodyHeader::Kind::Response:
            // Nobody waits for it (sent without a callback): read it all the same, closing its session.
            if (!pool_.exeResponse(header.session.value_or(0), body)) {
                engine::Dispatched in = host_.dispatch(body);
                if (in.kind == engine::Dispatched::Kind::Invalid)
                    engine::logf("network: dropped a frame that does not decode: %s", in.error.c_str());
            }
            return;
    }
}

void network::registerOwnListeners() {
    dispatcher_.registerListener<proto::push::heartbeat>(
        Owner(),
        [this](const proto::push::heartbeat::Request&) -> std::optional<proto::push::heartbeat::Answer> {
            // Sets the watch's count back to 0; the answer returned below is framed and sent by
            // route().
            transport_.heard();
            return proto::push::heartbeat::Answer{unixTime(), "0", "windows"};
        });
}

int64_t network::unixTime() const {
    // An empty clock falls back to the wall clock; fractions are cut downwards, 1000.9 to 1000.
    return static_cast<int64_t>(std::floor(clock_ ? clock_() : wallClock()));
}

// ============================================================ stand-ins

void network::defaultAccountLogin(AccountLoginDone done) {
    const engine::Value& id = login_info(LOGININFO_PLAYERID);
    if (!id.isInteger()) {
        events_.raise(net_logout{LOGOUT_REJECTED});
        return;
    }
    rpc<proto::guest_login>({id.asInteger()}, Owner(),
                            [this, done = std::move(done)](const proto::guest_login::Answer& answer) {
                                switch (answer.result) {
                                    case proto::result::kDone:
                                        // The id is stored and the heartbeat watch started before
                                        // `done`, so the code it runs finds both in place. A watch
                                        // already running is left as it is.
                                        set_login_info(LOGININFO_PLAYERID, answer.playerid);
                                        connect_check_schedule();
                                        done(1, engine::Value(answer.playerid));
                                        return;
                                    case proto::result::game_login::kRefused:
                                        events_.raise(net_logout{LOGOUT_REJECTED});
                                        return;
                                    case proto::result::game_login::kShowMessage:
                                        done(3, engine::Value(answer.errmsg));
                                        return;
                                    default:
                                        return;
                                }
                            });
}

// Unlike closeForLogout(), raises no event and leaves the recovery alone; it also clears the
// overlay, with the references of all its holders.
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
    // Remembers which clear the hold belongs to: taken at generation 4, it no longer matches once
    // a clear makes it 5, and the next add takes a new reference instead of returning early.
    waitingGeneration_ = overlay_.generation();
}

void network::removeWaitingLayer() {
    overlay_.removeWaitingLayer();
    waitingMark_ = false;
}
