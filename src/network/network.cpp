#include "network/network.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "config.h"
#include "controller/global_func.h"
#include "controller/global_logout.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/codec/Frame.h"
#include "engine/director/Director.h"
#include "engine/net/Base64.h"
#include "engine/net/RandomKey.h"
#include "engine/net/Resolver.h"
#include "network/net_dispatcher.h"
#include "network/net_waitinglayer.h"
#include "network/proto.h"
#include "network/scene_util.h"

namespace {

std::unique_ptr<network>& instance() {
    static std::unique_ptr<network> n;
    return n;
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

const char* kLoginType = "LOGIN";
const char* kReconnectType = "RECONNECT";
constexpr int kHandshakeOk = 1;
constexpr int kReconnectRefused = 2;
constexpr int kReconnectWrongPlayer = 3;
constexpr data::Rgb kOfflineAlertColor{255, 255, 70};

bool isExceptedFromBackground() {
    const std::string scene = shownSceneName();
    if (scene == "LoginScene" || scene == "UpdateScene") return true;
    const auto& open = reloginHooks().recharge_layer_open;
    return open && open();
}

// The player id as the RECONNECT token carries it: decimal digits.
std::string decimalText(const engine::Value& id) {
    if (id.isInteger()) return std::to_string(id.asInteger());
    if (id.isDouble()) return std::to_string(static_cast<long long>(id.asDouble()));
    return id.asText();
}

}  // namespace

network& network::getInstance() {
    if (!instance()) instance() = std::make_unique<network>();
    return *instance();
}

void network::resetInstance() {
    instance().reset();
}

network::network() : ip(config().server_addr), port(config().server_port), clock_(wallClock) {
    const proto& schemas = proto::get();
    host_ = engine::MessageHost(schemas.s2c, PROTO_HEADER_TYPE);
    if (host_.isValid() && schemas.c2s) encoder_ = host_.attach(schemas.c2s);
    if (!encoder_.isValid()) engine::logf("network: no message schemas, nothing can be sent");

    net_requesting::Transport transport;
    transport.send = [this](const std::string& frame) { sendpackage(frame); };
    transport.forget = [this](int64_t session) {
        if (host_.isValid()) host_.forgetSession(session);
    };
    transport.forgetAll = [this] {
        if (host_.isValid()) host_.forgetAllSessions();
    };
    net_requesting::getInstance().setTransport(std::move(transport));
    registerOwnListeners();
}

network::~network() {
    netTick_.cancel();
    heartbeatTick_.cancel();
    reconnectTick_.cancel();
    recoveryBound_.cancel();
    net_requesting::getInstance().setTransport({});
}

// ============================================================ connection

bool network::openSocket(const std::string& host, int port) {
    dropSocket();
    if (host.empty() || port < 1 || port > 65535) {
        engine::logf("network: no server address or port to connect to");
        return false;
    }
    std::string why;
    auto addresses = engine::resolveHost(host, static_cast<uint16_t>(port), engine::AddressFamily::Any, &why);
    if (addresses.empty()) {
        engine::logf("network: %s does not resolve: %s", host.c_str(), why.c_str());
        return false;
    }
    const auto family =
        engine::hasIPv6(addresses) ? engine::AddressFamily::IPv6 : engine::AddressFamily::IPv4;
    const auto timeout = std::chrono::milliseconds(static_cast<int64_t>(login_timeout * 1000));
    engine::ConnectResult result =
        engine::TcpSocket::connect(host, static_cast<uint16_t>(port), timeout, family);
    if (!result) {
        engine::logf("network: connect to %s:%d failed (%s)", host.c_str(), port,
                     engine::connectErrorName(result.error));
        return false;
    }
    socket_client_ = std::move(result.socket);
    socket_client_.setNoDelay(true);
    return true;
}

// Bytes held for a frame and bytes not yet written belong to the socket they came from.
void network::dropSocket() {
    socket_client_.close();
    socket_client_ = engine::TcpSocket();
    outbox_.clear();
    resetReader();
}

bool network::connect(ConnectedCallback connected) {
    return connect(ip, port, std::move(connected));
}

bool network::connect(const std::string& host, int port, ConnectedCallback connected) {
    if (status == NETSTATUS_CONNECTED) {
        if (connected) engine::guard(connected);
        return true;
    }
    status = NETSTATUS_CONNECTING;
    if (!openSocket(host, port)) {
        disconnect();
        status = NETSTATUS_DISCONNECTED;
        return false;
    }
    status = NETSTATUS_CONNECTED;
    connected_ = std::move(connected);
    netschedule();
    net_requesting::getInstance().schedule();
    sendLoginHandshake();
    return true;
}

void network::disconnect() {
    if (status == NETSTATUS_DISCONNECTED) return;
    if (socket_client_.isOpen()) dropSocket();
    if (status != NETSTATUS_RECONNECTING) status = NETSTATUS_DISCONNECTED;
}

void network::shutdown() {
    if (socket_client_.isOpen()) socket_client_.shutdown();
}

std::string network::clientIdentity() const {
    std::string identity = configSettings().getOr(Settings::kClientIdentity, "");
    if (identity.empty()) engine::logf("network: the client_identity setting is missing");
    return identity;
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
    rpc("handshake", fields, [this](const engine::Record& answer) { onLoginHandshake(answer); });
}

void network::onLoginHandshake(const engine::Record& answer) {
    std::optional<std::string> key;
    if (answer.getInteger("result") == kHandshakeOk) key = engine::base64Decode(answer.getText("msg"));
    if (!key) {
        engine::logf("network: the LOGIN handshake was refused");
        global_riseWord(NET_CONNECT_FAILED_TEXT);
        connected_ = nullptr;
        return;
    }
    authkey_ = std::move(*key);
    ConnectedCallback connected = std::move(connected_);
    connected_ = nullptr;
    if (connected) connected();
}

// ============================================================ requests

void network::rpc(const std::string& name, const engine::Record& fields, RequestCallback callback) {
    const int64_t session = session_id_can_use++;
    send_request(name, fields, std::move(callback), session);
}

void network::send_request(const std::string& name, const engine::Record& fields, RequestCallback callback,
                           int64_t session) {
    std::optional<std::string> body = encoder_.encode(name, fields, session);
    if (!body) {
        engine::logf("network: request \"%s\" (session %lld) not sent", name.c_str(),
                     static_cast<long long>(session));
        return;
    }
    std::optional<std::string> frame = pack(*body);
    if (!frame) {
        if (host_.isValid()) host_.forgetSession(session);
        engine::logf("network: request \"%s\" (session %lld) is too long to send", name.c_str(),
                     static_cast<long long>(session));
        return;
    }
    sendpackage(*frame);
    if (callback)
        net_requesting::getInstance().registerRequesting(session, std::move(*frame), std::move(callback));
}

void network::sendpackage(const std::string& frame) {
    if (status != NETSTATUS_CONNECTED || !socket_client_.isOpen()) return;
    outbox_ += frame;
    flushOutbox();
}

void network::flushOutbox() {
    if (outbox_.empty() || !socket_client_.isOpen()) return;
    engine::IoResult r = socket_client_.send(outbox_.data(), outbox_.size(), std::chrono::milliseconds(0));
    if (r.status == engine::IoStatus::Ok || r.status == engine::IoStatus::WouldBlock) {
        outbox_.erase(0, r.bytes);
        return;
    }
    // A broken connection shows up on the next read; the pool resends what matters.
    outbox_.clear();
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

// ============================================================ receive tick

void network::resetReader() {
    wanted_ = 2;
    readingBody_ = false;
    held_.clear();
}

void network::netschedule() {
    if (netTick_.isScheduled()) return;
    resetReader();
    netTick_ = scheduler()->schedule([this](double) { update(); }, NET_TICK_SECONDS);
}

void network::unnetschedule() {
    netTick_.cancel();
    netTick_ = {};
}

void network::update() {
    if (status != NETSTATUS_CONNECTED || !socket_client_.isOpen()) return;
    flushOutbox();

    const size_t missing = wanted_ - held_.size();
    engine::IoResult r;
    r.status = engine::IoStatus::Ok;
    if (missing > 0) {
        std::vector<char> buffer(missing);
        r = socket_client_.receive(buffer.data(), missing);
        held_.append(buffer.data(), r.bytes);
    }
    if (r.status == engine::IoStatus::Closed) {
        engine::logf("network: the server closed the connection");
        lossFound();
        return;
    }
    if (held_.size() < wanted_) return;  // the rest comes on a later tick

    if (!readingBody_) {
        const auto hi = static_cast<unsigned char>(held_[0]);
        const auto lo = static_cast<unsigned char>(held_[1]);
        wanted_ = static_cast<size_t>(hi) * 256 + lo;
        readingBody_ = true;
        held_.clear();
        return;  // the body is read from the next tick on
    }
    std::string body = std::move(held_);
    resetReader();
    route(body);
}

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
            net_requesting::getInstance().exeResponse(in.session.value_or(0), in.fields);
            return;
    }
}

void network::answerPush(engine::Dispatched& push) {
    std::optional<engine::Record> answer =
        net_dispatcher::getInstance().dispatch_request(push.name, push.fields);
    if (!answer || !push.answer.expectsAnswer()) return;
    std::optional<std::string> body = push.answer.encode(*answer);
    if (!body) return;
    if (std::optional<std::string> frame = pack(*body)) sendpackage(*frame);
}

void network::registerOwnListeners() {
    auto& dispatcher = net_dispatcher::getInstance();
    dispatcher.registerListener(
        [this](const engine::Record&) -> std::optional<engine::Record> {
            heartbeatMisses_ = 0;
            return engine::Record{{"msg", unixTime()}, {"power", "0"}, {"platform", "windows"}};
        },
        "heartbeat");
    dispatcher.registerListener(
        [](const engine::Record& fields) -> std::optional<engine::Record> {
            global_riseWord(fields.getText("msg"), RiseWordOptions().withColor(kOfflineAlertColor));
            return std::nullopt;
        },
        "offline_alert");
    dispatcher.registerListener(
        [](const engine::Record& fields) -> std::optional<engine::Record> {
            global_logout(static_cast<int>(fields.getInteger("order")));
            return std::nullopt;
        },
        "logout_order");
}

int64_t network::unixTime() const {
    return static_cast<int64_t>(std::floor(clock_ ? clock_() : wallClock()));
}

// ============================================================ heartbeat watch

void network::connect_check_schedule() {
    if (heartbeatTick_.isScheduled()) return;
    heartbeatTick_ = scheduler()->schedule(
        [this](double) {
            if (status != NETSTATUS_CONNECTED) {
                heartbeatMisses_ = 0;
                return;
            }
            if (++heartbeatMisses_ > HEARTBEAT_MISS_LIMIT) {
                engine::logf("network: no heartbeat for %d checks", heartbeatMisses_);
                lossFound();
            }
        },
        HEARTBEAT_CHECK_SECONDS);
}

void network::disable_connect_check() {
    heartbeatTick_.cancel();
    heartbeatTick_ = {};
    heartbeatMisses_ = 0;
}

// ============================================================ resume

void network::lossFound() {
    unnetschedule();
    disable_connect_check();
    missconnection();
}

void network::missconnection() {
    if (status == NETSTATUS_RECONNECTING) return;
    if (shownSceneName() == "LoginScene") {
        global_logout(LOGOUT_MAINTENANCE);
        global_ShowBlockWords(NET_TERMINAL_LOST_TEXT);
        return;
    }
    status = NETSTATUS_RECONNECTING;
    heartbeatMisses_ = 0;
    net_requesting::getInstance().unschedule();
    addWaitingLayer();
    if (login_info(LOGININFO_PLAYERID).isAbsent()) {
        engine::logf("network: connection lost before a game login; nothing to resume");
        global_logout(LOGOUT_NETWORK);
        return;
    }
    fixconnection([this](bool connected) {
        if (!connected) {
            engine::logf("network: the reconnect attempts are used up");
            resumeFailed();
            return;
        }
        netschedule();
        sendReconnectHandshake();
    });
}

void network::resumeFailed() {
    stopRecoveryBound();
    status = NETSTATUS_FAILED;
    global_logout(LOGOUT_NETWORK);
}

void network::sendReconnectHandshake() {
    const std::string token = engine::base64Encode(authkey_) + "@" +
                              engine::base64Encode(decimalText(login_info(LOGININFO_PLAYERID)));
    engine::Record fields{
        {"msg", clientIdentity()}, {"type", engine::base64Encode(kReconnectType)}, {"token", token}};
    startRecoveryBound();
    rpc("handshake", fields, [this](const engine::Record& answer) { onReconnectHandshake(answer); });
}

void network::onReconnectHandshake(const engine::Record& answer) {
    const int64_t result = answer.getInteger("result");
    if (result == kHandshakeOk) {
        stopRecoveryBound();
        engine::logf("network: session resumed");
        connect_check_schedule();
        net_requesting::getInstance().sendAllRequestAgain();
        net_requesting::getInstance().schedule();
        removeWaitingLayer();
    } else if (result == kReconnectRefused || result == kReconnectWrongPlayer) {
        engine::logf("network: the RECONNECT handshake was refused (%lld)", static_cast<long long>(result));
        resumeFailed();
    }
}

void network::fixconnection(std::function<void(bool connected)> completion) {
    stopReconnectLoop();
    reconnectTries_ = 1;
    reconnectTick_ = scheduler()->schedule(
        [this, completion = std::move(completion)](double) {
            if (reconnectTries_ > RECONNECT_MAX_TRIES) {
                stopReconnectLoop();
                completion(false);
                return;
            }
            disconnect();
            engine::logf("network: reconnect attempt %d of %d", reconnectTries_, RECONNECT_MAX_TRIES);
            ++reconnectTries_;
            if (reconnect()) {
                stopReconnectLoop();
                completion(true);
            }
        },
        RECONNECT_SECONDS);
}

void network::stopReconnectLoop() {
    reconnectTick_.cancel();
    reconnectTick_ = {};
}

bool network::reconnect() {
    return reconnect(ip, port);
}

bool network::reconnect(const std::string& host, int port) {
    status = NETSTATUS_RECONNECTING;
    if (!openSocket(host, port)) return false;
    status = NETSTATUS_CONNECTED;
    return true;
}

void network::startRecoveryBound() {
    recoveryBound_.cancel();
    recoveryBound_ = scheduler()->scheduleOnce(
        [this](double) {
            engine::logf("network: no answer within %.0f s while restoring the session",
                         RECOVERY_ANSWER_SECONDS);
            ++reloginRun_;
            resumeFailed();
        },
        RECOVERY_ANSWER_SECONDS);
}

void network::stopRecoveryBound() {
    recoveryBound_.cancel();
    recoveryBound_ = {};
}

// ============================================================ full login in place

void network::relogin() {
    unnetschedule();
    disable_connect_check();
    net_requesting::getInstance().unschedule();
    stopReconnectLoop();  // a resume still trying would fight this login over the socket
    stopRecoveryBound();
    disconnect();
    const relogin_hooks& hooks = reloginHooks();
    if (hooks.stage_stopCamera) hooks.stage_stopCamera();
    if (hooks.fight_unloop) hooks.fight_unloop();
    net_requesting::getInstance().clearAllRequest();
    addWaitingLayer();
    const uint64_t run = ++reloginRun_;
    const bool up = connect([this, run] {
        if (run == reloginRun_) afterReloginConnect();
    });
    if (!up) {
        removeWaitingLayer();
        global_logout(LOGOUT_NETWORK);
        return;
    }
    startRecoveryBound();
}

void network::afterReloginConnect() {
    const uint64_t run = reloginRun_;
    AccountLoginDone done = [this, run](int result, const engine::Value& value) {
        if (run != reloginRun_) return;
        if (result != 1) {
            stopRecoveryBound();
            global_riseWord(value.asText());
            global_logout(LOGOUT_MAINTENANCE);
            return;
        }
        auto loaded = [this, run] {
            if (run != reloginRun_) return;
            auto charged = [this, run] {
                if (run == reloginRun_) finishRelogin();
            };
            if (const auto& init = reloginHooks().recharge_init) {
                init(charged);
            } else {
                charged();
            }
        };
        if (const auto& init = reloginHooks().playermodel_init) {
            init(value.asInteger(), loaded);
        } else {
            loaded();
        }
    };
    if (const auto& login = reloginHooks().account_login) {
        login(done);
    } else {
        defaultAccountLogin(done);
    }
}

void network::finishRelogin() {
    stopRecoveryBound();
    removeWaitingLayer();
    const relogin_hooks& hooks = reloginHooks();
    if (hooks.stage_reload) hooks.stage_reload();
    if (hooks.fightlayer_reInitCore) hooks.fightlayer_reInitCore();
    if (hooks.main_calOfflineAwards) {
        scheduler()->scheduleOnce(
            [](double) {
                if (const auto& offline = reloginHooks().main_calOfflineAwards) offline();
            },
            1.0);
    }
    engine::logf("network: logged in again in place");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("reloadLayer");
}

// ============================================================ stand-ins

// The game login of a guest by the stored player id, as the test account
// backend sends it; replaced by account_manager once it is installed.
void network::defaultAccountLogin(AccountLoginDone done) {
    const engine::Value& id = login_info(LOGININFO_PLAYERID);
    if (!id.isInteger()) {
        global_logout(LOGOUT_REJECTED);
        return;
    }
    rpc("guest_login", engine::Record{{"playerid", id.asInteger()}},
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
                    global_logout(LOGOUT_REJECTED);
                    return;
                case 3:
                    done(3, engine::Value(answer.getText("errmsg")));
                    return;
                default:
                    return;
            }
        });
}

// The session's part of the login scene's logout.
void network::defaultLoginSceneLogout(int) {
    disconnect();
    net_requesting::getInstance().unschedule();
    net_requesting::getInstance().clearAllRequest();
    net_waitinglayer::getInstance().clearWaitingLayer();
}

// ============================================================ waiting overlay hold

void network::addWaitingLayer() {
    auto& overlay = net_waitinglayer::getInstance();
    // A clear since our add took our reference with it.
    if (waitingMark_ && waitingGeneration_ == overlay.generation()) return;
    overlay.addWaitingLayer();
    waitingMark_ = true;
    waitingGeneration_ = overlay.generation();
}

void network::removeWaitingLayer() {
    net_waitinglayer::getInstance().removeWaitingLayer();
    waitingMark_ = false;
}

// ============================================================ background

void network::enterBackground() {
    if (isExceptedFromBackground()) return;
    departure_ = unixTime();
    shutdown();
}

void network::enterForeground() {
    if (isExceptedFromBackground()) {
        departure_.reset();
        return;
    }
    if (!departure_) return;
    const int64_t away = unixTime() - *departure_;
    departure_.reset();  // each departure is answered by one return only
    if (away >= BACKGROUND_RELOGIN_SECONDS) {
        engine::logf("network: back after %lld s, logging in again", static_cast<long long>(away));
        relogin();
        return;
    }
    unnetschedule();
    disable_connect_check();
    missconnection();
}

void appEnterBackground() {
    network::getInstance().enterBackground();
}

void appEnterForeground() {
    network::getInstance().enterForeground();
}
