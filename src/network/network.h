#pragma once
// The one session with the game server: a TCP connection, length-framed
// messages in the schema codec, numbered requests with the retry pool
// (net_requesting), pushes routed to net_dispatcher, the heartbeat watch,
// the resume after a loss, the full login in place, and the background and
// foreground hooks. One object for the run; everything runs on the engine's
// thread from scheduler callbacks.
//
// Timers (seconds of the frame loop):
//   receive tick   NET_TICK_SECONDS       one read per tick: the 2-byte length or the body it announced,
//                                         never both in one tick; pushes and answers run inside it
//   heartbeat      HEARTBEAT_CHECK_SECONDS a loss when more than HEARTBEAT_MISS_LIMIT checks in a row
//                                         saw no "heartbeat" push (9 to 12 s after the last one)
//   reconnect      RECONNECT_SECONDS      at most RECONNECT_MAX_TRIES attempts, the first 3 s after the loss
//   recovery bound RECOVERY_ANSWER_SECONDS a resume or full login whose answers stop coming ends in
//                                         the logout of code 4 instead of leaving the overlay up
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

#include "engine/codec/MessageHost.h"
#include "engine/codec/Value.h"
#include "engine/net/TcpSocket.h"
#include "engine/scheduler/Scheduler.h"
#include "network/net_requesting.h"
#include "network/relogin_hooks.h"

inline constexpr int NETSTATUS_DISCONNECTED = 0;  // no socket
inline constexpr int NETSTATUS_CONNECTING = 1;    // a connect is in progress
inline constexpr int NETSTATUS_CONNECTED = 2;     // socket up, requests are written
inline constexpr int NETSTATUS_RECONNECTING = 3;  // a resume is in progress
inline constexpr int NETSTATUS_FAILED = 4;        // the resume failed or was refused

inline constexpr int LOGININFO_PLAYERID = 2;  // slot of the game login's player id

inline constexpr double NET_TICK_SECONDS = 0.1;
inline constexpr double HEARTBEAT_CHECK_SECONDS = 3;
inline constexpr int HEARTBEAT_MISS_LIMIT = 3;
inline constexpr double RECONNECT_SECONDS = 3;
inline constexpr int RECONNECT_MAX_TRIES = 30;
inline constexpr int BACKGROUND_RELOGIN_SECONDS = 120;
inline constexpr double RECOVERY_ANSWER_SECONDS = 30;
inline constexpr size_t LOGIN_TOKEN_KEY_BYTES = 16;  // random bytes behind the LOGIN token

inline constexpr const char* NET_CONNECT_FAILED_TEXT = "网络连接失败>_<";
inline constexpr const char* NET_TERMINAL_LOST_TEXT = "灵械终端连接失败，请检查网络>_<";

using ConnectedCallback = std::function<void()>;

class network {
public:
    static network& getInstance();
    // Drops the session (socket, timers, numbers); the next getInstance() starts
    // as at launch. Tests only: in the game the session lives for the run.
    static void resetInstance();

    network();
    ~network();
    network(const network&) = delete;
    network& operator=(const network&) = delete;

    // ---- Fields of the session.
    std::string ip;  // from the configuration when created
    int port = 0;
    int status = NETSTATUS_DISCONNECTED;
    double login_timeout = 2;        // seconds a connect attempt may take
    double connecting_timeout = 0;   // once connected nothing blocks
    int64_t session_id_can_use = 1;  // the next request's number; never reset

    // ---- Connection.
    // True when the socket is up. `connected` runs once the LOGIN handshake is
    // accepted, or at once when already connected (no new socket then).
    bool connect(ConnectedCallback connected = {});
    bool connect(const std::string& host, int port, ConnectedCallback connected = {});
    void disconnect();  // closes the socket; status 0 unless a resume runs (it stays 3)
    void shutdown();    // both directions, the socket stays; the status does not change

    // ---- Requests.
    // Sends one request under the next session number. With a callback it waits
    // in the retry pool and the callback gets the answer at most once.
    void rpc(const std::string& name, const engine::Record& fields = {}, RequestCallback callback = {});
    void send_request(const std::string& name, const engine::Record& fields, RequestCallback callback,
                      int64_t session);
    // Writes a frame while connected; otherwise nothing. What the socket does not
    // take at once is kept and written first on the next tick, so frames never interleave.
    void sendpackage(const std::string& frame);
    // The 2 length bytes (big-endian) and the body; nothing (logged) over 65,535 bytes.
    static std::optional<std::string> pack(std::string_view body);

    void set_login_info(int slot, engine::Value value);
    const engine::Value& login_info(int slot) const;  // absent when never set

    // ---- Receive tick.
    void netschedule();    // starts the tick unless it runs (the reader then starts at a length)
    void unnetschedule();  // stops it
    bool isNetScheduled() const { return netTick_.isScheduled(); }
    void update();  // the tick's body

    // ---- Heartbeat watch.
    void connect_check_schedule();  // starts it unless it runs
    void disable_connect_check();   // stops it, count 0
    bool isConnectCheckScheduled() const { return heartbeatTick_.isScheduled(); }
    int heartbeatMisses() const { return heartbeatMisses_; }

    // ---- Recovery.
    void missconnection();  // the resume after a loss; callers stop the receive tick and the watch first
    void fixconnection(std::function<void(bool connected)> completion);  // the reconnect loop
    bool isReconnecting() const { return reconnectTick_.isScheduled(); }
    bool reconnect();  // one attempt on a new socket; true when connected
    bool reconnect(const std::string& host, int port);
    void relogin();  // the full login in place

    // ---- The session's own hold on the waiting overlay: at most one reference.
    void addWaitingLayer();
    void removeWaitingLayer();

    // ---- Background and foreground (BACKGROUND_RELOGIN_SECONDS).
    void enterBackground();
    void enterForeground();
    std::optional<int64_t> departureTime() const { return departure_; }

    // ---- The clock of the departure time and the heartbeat answer: Unix seconds.
    // The wall clock unless a test installs its own.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    int64_t unixTime() const;

    // Stand-ins used while the hooks of relogin_hooks.h are empty.
    void defaultAccountLogin(AccountLoginDone done);
    void defaultLoginSceneLogout(int code);

    bool hasSocket() const { return socket_client_.isOpen(); }
    bool hasSessionKey() const { return !authkey_.empty(); }

private:
    bool openSocket(const std::string& host, int port);
    void dropSocket();
    void resetReader();
    void flushOutbox();
    void route(const std::string& body);
    void answerPush(engine::Dispatched& push);
    void sendLoginHandshake();
    void onLoginHandshake(const engine::Record& answer);
    void sendReconnectHandshake();
    void onReconnectHandshake(const engine::Record& answer);
    void lossFound();
    void resumeFailed();
    void afterReloginConnect();
    void finishRelogin();
    void startRecoveryBound();
    void stopRecoveryBound();
    void stopReconnectLoop();
    void registerOwnListeners();
    std::string clientIdentity() const;

    engine::MessageHost host_;
    engine::RequestEncoder encoder_;
    engine::TcpSocket socket_client_;
    std::string authkey_;  // session key of the LOGIN handshake; a secret
    std::map<int, engine::Value> playerinfo_;
    ConnectedCallback connected_;  // waits for the LOGIN handshake's answer

    // Reader state: bytes wanted for the current item, whether it is a body, bytes held.
    size_t wanted_ = 2;
    bool readingBody_ = false;
    std::string held_;
    std::string outbox_;

    engine::TimerHandle netTick_;
    engine::TimerHandle heartbeatTick_;
    int heartbeatMisses_ = 0;
    engine::TimerHandle reconnectTick_;
    int reconnectTries_ = 0;
    engine::TimerHandle recoveryBound_;

    bool waitingMark_ = false;
    uint64_t waitingGeneration_ = 0;
    std::optional<int64_t> departure_;
    std::function<double()> clock_;
    uint64_t reloginRun_ = 0;  // answers of an older full login are ignored
};

// The platform's lifecycle hooks.
void appEnterBackground();
void appEnterForeground();
