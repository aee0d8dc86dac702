#pragma once
// The one session with the game server, under the names the rest of the game
// uses. Three parts, each its own file pair:
//   net_transport  the socket, the reader of framed bodies, the outbox, the heartbeat watch;
//   net_recovery   the resume after a loss, the reconnect loop, the full login in place,
//                  the background and foreground rules;
//   network        (this facade) the status, the codec, numbered requests with the retry pool
//                  (net_requesting), pushes routed to net_dispatcher, the login information.
// The session tells the game what happens through its events (net_events.h)
// and never calls into screens or controllers. Owned by the Game (Game.h);
// getInstance() is the Game's session. Everything runs on the engine's thread
// from scheduler callbacks.
//
// Requests are typed (proto/Messages.h) and belong to an owner (net_owner.h):
// a node or a manager's OwnerToken. A callback whose owner is gone never runs;
// its answer is still read. The catalogue of bindings is built from the
// schemas when the session is made and checked: a catalogue that does not fit
// is one log line, and the session then refuses to encode.
//
//   network::getInstance().rpc<proto::use_gift_bag>({itemtype}, this,
//       [self = engine::NodeRef<BagLayer>(this)](const proto::use_gift_bag::Answer& a) { ... });
//
// Secrets: the client identity comes from the settings (client_identity),
// the session key from the server; neither, nor any request's fields, is
// ever written to the log.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config.h"
#include "engine/base/Log.h"
#include "engine/codec/MessageHost.h"
#include "engine/codec/Value.h"
#include "network/net_events.h"
#include "network/net_owner.h"
#include "network/net_recovery.h"
#include "network/net_requesting.h"
#include "network/net_session.h"
#include "network/net_transport.h"
#include "network/proto.h"
#include "proto/Catalogue.h"
#include "proto/Messages.h"

class net_dispatcher;
class net_waitinglayer;

inline constexpr size_t LOGIN_TOKEN_KEY_BYTES = 16;  // random bytes behind the LOGIN token

class network final : public net_session {
public:
    static network& getInstance();  // the Game's session

    // What the session uses: the server address of `config`, the client identity of `settings`,
    // and the Game's retry pool, push dispatcher and waiting overlay (all outlive it).
    network(const ConfigTable& config, const Settings& settings, net_requesting& pool,
            net_dispatcher& dispatcher, net_waitinglayer& overlay);
    ~network() override;
    network(const network&) = delete;
    network& operator=(const network&) = delete;

    // ---- Fields of the session.
    std::string ip;  // from the configuration when created
    int port = 0;
    int status = NETSTATUS_DISCONNECTED;
    double login_timeout = 2;        // seconds a connect attempt may take
    double connecting_timeout = 0;   // once connected nothing blocks
    int64_t session_id_can_use = 1;  // the next request's number; never reset

    // ---- Events and participants.
    net_events& events() override { return events_; }
    net_recovery& recovery() { return recovery_; }
    const proto_schemas& schemas() const { return schemas_; }
    const proto::Catalogue& catalogue() const { return catalogue_; }

    // ---- Connection.
    // True once the connect completed, within login_timeout (the status is NETSTATUS_CONNECTING until
    // then); false, with the status 0, when it was refused or did not complete in time. `connected`
    // runs once the LOGIN handshake is accepted, or at once when already connected (no new socket then).
    bool connect(ConnectedCallback connected = {}) override;
    bool connect(const std::string& host, int port, ConnectedCallback connected = {});
    void disconnect() override;  // closes the socket; status 0 unless a resume runs (it stays 3)
    void shutdown();             // both directions, the socket stays; the status does not change
    // The session's part of a logout: every recovery loop stops, the socket closes, the retry pool
    // stops and forgets every request; then net_closed{code} is raised.
    void closeForLogout(int code);

    // ---- Requests.
    template <class M>
    using AnswerCallback = std::function<void(const typename M::Answer& answer)>;

    // Sends one request of message M under the next session number. With a
    // callback it waits in the retry pool and the callback gets the typed
    // answer at most once, while `owner` lives; `giveUp` runs instead when the
    // pool drops or clears it. The number used; 0 when nothing was sent.
    template <class M>
    int64_t rpc(const typename M::Request& request) {
        return send_request<M>(request, Owner(), {}, {}, session_id_can_use++);
    }
    template <class M>
    int64_t rpc(const typename M::Request& request, Owner owner, AnswerCallback<M> callback,
                GiveUpCallback giveUp = {}) {
        static_assert(M::kAnswered, "the message is never answered: send it without a callback");
        return send_request<M>(request, std::move(owner), std::move(callback), std::move(giveUp),
                               session_id_can_use++);
    }
    template <class M>
    int64_t send_request(const typename M::Request& request, Owner owner, AnswerCallback<M> callback,
                         GiveUpCallback giveUp, int64_t session);
    // Writes a frame while connected; otherwise nothing.
    void sendpackage(const std::string& frame);
    // The 2 length bytes (big-endian) and the body; nothing (logged) over 65,535 bytes.
    static std::optional<std::string> pack(std::string_view body);

    void set_login_info(int slot, engine::Value value);
    const engine::Value& login_info(int slot) const override;  // absent when never set

    // ---- Receive tick (net_transport).
    void netschedule() { transport_.startReading(); }
    void unnetschedule() { transport_.stopReading(); }
    bool isNetScheduled() const { return transport_.isReading(); }
    void update() { transport_.readOnce(); }

    // ---- Heartbeat watch (net_transport).
    void connect_check_schedule() { transport_.startWatch(); }
    void disable_connect_check() { transport_.stopWatch(); }
    bool isConnectCheckScheduled() const { return transport_.isWatching(); }
    int heartbeatMisses() const { return transport_.misses(); }

    // ---- Recovery (net_recovery).
    void missconnection() { recovery_.missconnection(); }
    void fixconnection(std::function<void(bool connected)> completion) {
        recovery_.fixconnection(std::move(completion));
    }
    bool isReconnecting() const { return recovery_.isReconnecting(); }
    bool reconnect() { return reconnect(ip, port); }
    bool reconnect(const std::string& host, int port) { return recovery_.reconnect(host, port); }
    void relogin() { recovery_.relogin(); }
    void enterBackground() { recovery_.enterBackground(); }
    void enterForeground() { recovery_.enterForeground(); }
    std::optional<int64_t> departureTime() const { return recovery_.departureTime(); }

    // ---- The session's own hold on the waiting overlay: at most one reference.
    void addWaitingLayer() override;
    void removeWaitingLayer() override;

    // ---- The clock of the departure time and the heartbeat answer: Unix seconds.
    // The wall clock unless a test installs its own.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    int64_t unixTime() const override;

    // The game login of a guest by the stored player id, as the test account
    // backend sends it; the stand-in relogin step until an account step is registered.
    void defaultAccountLogin(AccountLoginDone done) override;
    // The session's part of the login scene's logout, while the login scene has none of its own.
    void defaultLoginSceneLogout(int code);

    bool hasSocket() const { return transport_.isOpen(); }
    bool hasSessionKey() const { return !authkey_.empty(); }

    // ---- net_session (what the recovery uses).
    int& sessionStatus() override { return status; }
    const std::string& serverHost() const override { return ip; }
    int serverPort() const override { return port; }
    double connectTimeout() const override { return login_timeout; }
    int64_t sendHandshake(const proto::handshake::Request& request,
                          std::function<void(const proto::handshake::Answer&)> answered) override {
        return rpc<proto::handshake>(request, Owner(), std::move(answered));
    }
    const std::string& sessionKey() const override { return authkey_; }
    std::string clientIdentity() const override;
    net_transport& transport() override { return transport_; }
    net_requesting& pool() override { return pool_; }

private:
    // The framed request, or nothing (logged) when it cannot be encoded or framed.
    template <class M>
    std::optional<std::string> encodeRequest(const typename M::Request& request, int64_t session);
    void route(const std::string& body);
    void sendLoginHandshake();
    void onLoginHandshake(const proto::handshake::Answer& answer);
    void registerOwnListeners();
    void logRefused(std::string_view name, int64_t session, const char* why) const;

    proto_schemas schemas_;
    proto::Catalogue catalogue_;
    std::string identity_;
    net_requesting& pool_;
    net_dispatcher& dispatcher_;
    net_waitinglayer& overlay_;
    net_events events_;
    engine::MessageHost host_;
    engine::RequestEncoder encoder_;
    net_transport transport_;
    net_recovery recovery_;
    std::string authkey_;  // session key of the LOGIN handshake; a secret
    std::map<int, engine::Value> playerinfo_;
    ConnectedCallback connected_;  // waits for the LOGIN handshake's answer
    bool waitingMark_ = false;
    uint64_t waitingGeneration_ = 0;
    std::function<double()> clock_;
};

template <class M>
std::optional<std::string> network::encodeRequest(const typename M::Request& request, int64_t session) {
    if (!catalogue_.isValid()) {
        logRefused(M::kName, session, "the message catalogue does not fit the schemas");
        return std::nullopt;
    }
    std::optional<std::string> body = encoder_.encode(M::kName, catalogue_.request<M>(), request, session);
    if (!body) {
        logRefused(M::kName, session, "it does not encode");
        return std::nullopt;
    }
    std::optional<std::string> frame = pack(*body);
    if (!frame) {
        if (host_.isValid()) host_.forgetSession(session);
        logRefused(M::kName, session, "it is too long to send");
    }
    return frame;
}

template <class M>
int64_t network::send_request(const typename M::Request& request, Owner owner, AnswerCallback<M> callback,
                              GiveUpCallback giveUp, int64_t session) {
    std::optional<std::string> frame = encodeRequest<M>(request, session);
    if (!frame) return 0;
    sendpackage(*frame);
    if constexpr (M::kAnswered) {
        if (callback) {
            AnswerReader reader = [this, callback = std::move(callback)](std::string_view body,
                                                                         bool deliver) {
                typename M::Answer answer;
                std::string error;
                if (!host_.decodeAnswer(body, catalogue_.answer<M>(), answer, &error)) {
                    engine::logf("network: dropped an answer that does not decode: %s", error.c_str());
                    return;
                }
                if (deliver) callback(answer);
            };
            pool_.registerRequesting(session, std::move(*frame), std::move(owner), std::move(reader),
                                     std::move(giveUp));
        }
    }
    return session;
}

// The platform's lifecycle hooks: the Game's session leaves and returns.
void appEnterBackground();
void appEnterForeground();
