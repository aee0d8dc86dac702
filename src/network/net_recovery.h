#pragma once
// The session's recovery: the resume after a loss (reconnect loop, RECONNECT
// handshake, its time bound), the full login in place, and the background
// and foreground rules. It raises the session's events (net_events.h) and
// runs the relogin steps that participants register; it never calls into
// screens or controllers. The facade (network.h) owns it.
//
// Timers (seconds of the frame loop):
//   reconnect      RECONNECT_SECONDS       at most RECONNECT_MAX_TRIES attempts, the first 3 s after the
//   loss;
//                                          the attempts of one outage count until a resume is answered, also
//                                          when one connects and the connection is lost again
//   recovery bound RECOVERY_ANSWER_SECONDS a RECONNECT or full login whose answers stop coming ends in
//                                          the logout of code 4; each resume has its own bound, and a new
//                                          loss ends the bound and the handshake of the resume before it
//
// Full login in place: RELOGIN_PHASE_STARTED is raised once the old connection
// is dropped; after the LOGIN handshake (RELOGIN_PHASE_CONNECTED) the steps run
// one after another in ascending order (steps of one order in the order added),
// each calling run.next() when its part is done (at once or from a later
// answer); then RELOGIN_PHASE_DONE. Without a step of RELOGIN_ORDER_ACCOUNT the
// session's stand-in guest login (network::defaultAccountLogin) takes that place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/codec/Value.h"
#include "engine/scheduler/Scheduler.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

inline constexpr double RECONNECT_SECONDS = 3;
inline constexpr int RECONNECT_MAX_TRIES = 30;
inline constexpr int BACKGROUND_RELOGIN_SECONDS = 120;
inline constexpr double RECOVERY_ANSWER_SECONDS = 30;

// Places of the known participants among the relogin steps; later ones pick a number between.
inline constexpr int RELOGIN_ORDER_ACCOUNT = 100;      // account backend: the game login, sets the player id
inline constexpr int RELOGIN_ORDER_PLAYERMODEL = 200;  // player model: the login load of that player
inline constexpr int RELOGIN_ORDER_RECHARGE = 300;     // recharge state

class net_session;
class net_recovery;

// One step's view of a full login in place. Copyable, so a step can keep it
// for a later answer; calls on a run that is no longer current do nothing.
class relogin_run {
public:
    int64_t playerid() const;  // set by the account step; 0 before
    void setPlayerId(int64_t id) const;
    void next() const;                            // this step is done: the next one runs (once per step)
    void fail(const std::string& message) const;  // refused: the message, then the logout of code 1
    bool isCurrent() const;                       // false once the login ended, failed or a newer one began

private:
    friend class net_recovery;
    struct State;
    relogin_run(std::shared_ptr<State> state, size_t step) : state_(std::move(state)), step_(step) {}
    std::shared_ptr<State> state_;
    size_t step_ = 0;
};

using ReloginStep = std::function<void(const relogin_run& run)>;

class net_recovery {
public:
    explicit net_recovery(net_session& session);
    ~net_recovery();
    net_recovery(const net_recovery&) = delete;
    net_recovery& operator=(const net_recovery&) = delete;

    // ---- Resume.
    void lossFound();  // stops the receive tick and the watch, then missconnection()
    void missconnection();
    void fixconnection(std::function<void(bool connected)> completion);
    bool isReconnecting() const { return reconnectTick_.isScheduled(); }
    bool reconnect(const std::string& host, int port);

    // ---- Full login in place.
    void relogin();
    CallbackHandle addReloginStep(int order, Owner owner, ReloginStep step);

    // ---- Background and foreground.
    void enterBackground();
    void enterForeground();
    std::optional<int64_t> departureTime() const { return departure_; }
    // While `applies` answers true, leaving and returning keep the session as it is (an open payment screen).
    CallbackHandle addBackgroundExemption(Owner owner, std::function<bool()> applies);

    // Ends every loop, bound and login in progress; a resume under way counts as failed.
    void stopAll();

private:
    friend class relogin_run;
    struct Step {
        int order;
        ReloginStep run;
    };

    void resumeFailed();
    void sendReconnectHandshake();
    void onReconnectHandshake(uint64_t resume, const proto::handshake::Answer& answer);
    void startRecoveryBound();
    void stopRecoveryBound();
    void stopReconnectLoop();
    void forgetHandshake();
    void afterReloginConnect(uint64_t run);
    void runStep(const std::shared_ptr<relogin_run::State>& state);
    void finishRelogin();
    void reloginRefused(const std::string& message);
    bool isExceptedFromBackground();

    net_session& session_;
    engine::TimerHandle reconnectTick_;
    int reconnectTries_ = 0;  // of the outage under way; 0 when none is
    engine::TimerHandle recoveryBound_;
    int64_t handshakeSession_ = 0;  // the pending RECONNECT, 0 for none
    uint64_t resumeRun_ = 0;        // answers of an older resume are ignored
    std::shared_ptr<uint64_t> reloginRun_ = std::make_shared<uint64_t>(0);  // the current full login
    std::optional<int64_t> departure_;
    OwnedCallbacks<Step> steps_;
    OwnedCallbacks<std::function<bool()>> exemptions_;
};
