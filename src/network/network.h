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
// Requests belong to an owner (net_owner.h): a node or a manager's OwnerToken.
// A callback whose owner is gone never runs; its answer is still read.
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
#include "engine/codec/MessageHost.h"
#include "engine/codec/Value.h"
#include "network/net_events.h"
#include "network/net_owner.h"
#include "network/net_recovery.h"
#include "network/net_requesting.h"
#include "network/net_session.h"
#include "network/net_transport.h"
#include "network/proto.h"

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
    const proto& schemas() const { return schemas_; }

    // ---- Connection.
    // True when the socket is up. `connected` runs once the LOGIN handshake is
    // accepted, or at once when already connected (no new socket then).
    bool connect(ConnectedCallback connected = {}) override;
    bool connect(const std::string& host, int port, ConnectedCallback connected = {});
    void disconnect() override;  // closes the socket; status 0 unless a resume runs (it stays 3)
    void shutdown();             // both directions, the socket stays; the status does not change
    // The session's part of a logout: every recovery loop stops, the socket closes, the retry pool
    // stops and forgets every request; then net_closed{code} is raised.
    void closeForLogout(int code);

    // ---- Requests.
    // Sends one request under the next session number. With a callback it waits
    // in the retry pool and the callback gets the answer at most once, while
    // `owner` lives; `giveUp` runs instead when the pool drops or clears it.
    void rpc(const std::string& name, const engine::Record& fields = {});
    void rpc(const std::string& name, const engine::Record& fields, Owner owner, RequestCallback callback,
             GiveUpCallback giveUp = {});
    // The number used; 0 when nothing could be encoded.
    int64_t send_request(const std::string& name, const engine::Record& fields, Owner owner,
                         RequestCallback callback, GiveUpCallback giveUp, int64_t session);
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
    int64_t request(const std::string& name, const engine::Record& fields, Owner owner,
                    RequestCallback callback) override {
        return send_request(name, fields, std::move(owner), std::move(callback), {}, session_id_can_use++);
    }
    const std::string& sessionKey() const override { return authkey_; }
    std::string clientIdentity() const override;
    net_transport& transport() override { return transport_; }
    net_requesting& pool() override { return pool_; }

private:
    void route(const std::string& body);
    void answerPush(engine::Dispatched& push);
    void sendLoginHandshake();
    void onLoginHandshake(const engine::Record& answer);
    void registerOwnListeners();

    proto schemas_;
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

// The platform's lifecycle hooks: the Game's session leaves and returns.
void appEnterBackground();
void appEnterForeground();
