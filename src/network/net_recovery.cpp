/*
 * Brings a broken session back in one of two ways: a resume that reopens the socket and sends a
 * RECONNECT handshake, or a full login that runs registered steps in order. Both arm the same time
 * bound, and both number their attempts: a newer attempt raises the counter, so callbacks that
 * captured the old number return without effect. A full login first cancels any resume, because
 * they share one socket. Going to the background shuts the transport down, and the time away
 * decides on return which of the two runs.
 */
#include "network/net_recovery.h"

#include <algorithm>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/Base64.h"
#include "network/net_events.h"
#include "network/net_session.h"
#include "network/net_transport.h"
#include "network/scene_util.h"
#include "proto/Results.h"

namespace {

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

const char* kReconnectType = "RECONNECT";

// The player id as the RECONNECT token carries it: decimal digits.
std::string decimalText(const engine::Value& id) {
    if (id.isInteger()) return std::to_string(id.asInteger());
    // The cast drops the fraction: 12345.0 gives "12345", where to_string on the double itself
    // would give "12345.000000".
    if (id.isDouble()) return std::to_string(static_cast<long long>(id.asDouble()));
    return id.asText();
}

}  // namespace

// ============================================================ relogin_run

struct relogin_run::State {
    std::weak_ptr<uint64_t> current;  // the recovery's run counter; expired with the recovery
    // Used only after isCurrent() has found `current` alive, which shows that the recovery still
    // exists.
    net_recovery* recovery = nullptr;
    uint64_t run = 0;
    size_t at = 0;  // the step running now
    int64_t playerid = 0;
    // Copied once per login, so steps added or removed while it runs count from the next login on.
    std::vector<ReloginStep> steps;
};

// The recovery must exist, its counter must still show this run, and this step must be the running
// one. A handle of step 0 kept after next() compares 1 with 0, so calling next() on it again
// cannot skip step 1.
bool relogin_run::isCurrent() const {
    auto current = state_ ? state_->current.lock() : nullptr;
    return current && *current == state_->run && state_->at == step_;
}

int64_t relogin_run::playerid() const {
    return state_ ? state_->playerid : 0;
}

// Writes to the state that the handles of one login share, so later steps read the id through
// their own handle.
void relogin_run::setPlayerId(int64_t id) const {
    if (isCurrent()) state_->playerid = id;
}

void relogin_run::next() const {
    if (!isCurrent()) return;
    // Moved on before runStep(), which picks the step and builds its handle from `at`. A step that
    // calls next() at once runs its successor inside that call.
    ++state_->at;
    state_->recovery->runStep(state_);
}

void relogin_run::fail(const std::string& message) const {
    if (!isCurrent()) return;
    state_->recovery->reloginRefused(message);
}

// ============================================================ net_recovery

net_recovery::net_recovery(net_session& session) : session_(session) {}

// Both timer callbacks capture `this`, so neither may fire after destruction.
net_recovery::~net_recovery() {
    reconnectTick_.cancel();
    recoveryBound_.cancel();
}

void net_recovery::stopAll() {
    stopReconnectLoop();
    reconnectTries_ = 0;
    stopRecoveryBound();
    forgetHandshake();
    // Raising both counters makes reconnect completions, handshake answers and step handles of the
    // stopped attempts outdated.
    ++resumeRun_;
    ++*reloginRun_;
    if (session_.sessionStatus() == NETSTATUS_RECONNECTING) session_.sessionStatus() = NETSTATUS_FAILED;
}

// ============================================================ resume

void net_recovery::lossFound() {
    session_.transport().stopReading();
    session_.transport().stopWatch();
    missconnection();
}

void net_recovery::missconnection() {
    int& status = session_.sessionStatus();
    // Further reports while the status is RECONNECTING end here, so a loop under way keeps its
    // timer and its count.
    if (status == NETSTATUS_RECONNECTING) return;
    // This loss ends the resume before it, if one waits for its RECONNECT answer:
    // its bound and its handshake belong to the socket that just went.
    stopRecoveryBound();
    forgetHandshake();
    // The completion below compares this number; a later loss, a full login or stopAll() raises
    // the counter and so disowns it.
    const uint64_t resume = ++resumeRun_;
    if (shownSceneName() == "LoginScene") {
        session_.events().raise(net_logout{LOGOUT_MAINTENANCE});
        session_.events().raise(net_connection_lost{false});
        return;
    }
    status = NETSTATUS_RECONNECTING;
    session_.transport().heard();
    // Pending requests stay filed but do not age while the socket is down; they are written again
    // once the handshake is accepted.
    session_.pool().unschedule();
    session_.addWaitingLayer();
    // The RECONNECT token is built from the player id, so without one no reconnect loop is
    // started.
    if (session_.login_info(LOGININFO_PLAYERID).isAbsent()) {
        engine::logf("network: connection lost before a game login; nothing to resume");
        session_.events().raise(net_logout{LOGOUT_NETWORK});
        return;
    }
    session_.events().raise(net_connection_lost{true});
    fixconnection([this, resume](bool connected) {
        if (resume != resumeRun_) return;
        if (!connected) {
            engine::logf("network: the reconnect attempts are used up");
            resumeFailed();
            return;
        }
        // Reading starts before the handshake is sent, since its answer comes in over this same
        // socket.
        session_.transport().startReading();
        sendReconnectHandshake();
    });
}

// Also ends a full login that ran out of time, as the bound calls it for both kinds of recovery.
// With the count back at 0, the next loss gets all its tries.
void net_recovery::resumeFailed() {
    reconnectTries_ = 0;
    stopRecoveryBound();
    forgetHandshake();
    session_.sessionStatus() = NETSTATUS_FAILED;
    session_.events().raise(net_logout{LOGOUT_NETWORK});
}

void net_recovery::sendReconnectHandshake() {
    // The parts are encoded separately; "@" is not in the base64 alphabet, so it marks the border
    // between them.
    const std::string token = engine::base64Encode(session_.sessionKey()) + "@" +
                              engine::base64Encode(decimalText(session_.login_info(LOGININFO_PLAYERID)));
    proto::handshake::Request request{session_.clientIdentity(), engine::base64Encode(kReconnectType), token};
    // Started per handshake, so time spent in the reconnect loop does not shorten the wait for
    // this answer.
    startRecoveryBound();
    const uint64_t resume = resumeRun_;
    handshakeSession_ = session_.sendHandshake(
        request,
        [this, resume](const proto::handshake::Answer& answer) { onReconnectHandshake(resume, answer); });
}

void net_recovery::onReconnectHandshake(uint64_t resume, const proto::handshake::Answer& answer) {
    if (resume != resumeRun_) return;
    handshakeSession_ = 0;
    // A result that is neither done nor one of the two refusals changes nothing here: the bound
    // keeps running and ends the resume when it expires.
    const int64_t result = answer.result;
    if (result == proto::result::kDone) {
        stopRecoveryBound();
        reconnectTries_ = 0;  // the outage is over: the next loss has its own tries
        engine::logf("network: session resumed");
        session_.transport().startWatch();
        // Resending sets each entry's wait back to full before the pool's tick starts, so ageing
        // counts from this send.
        session_.pool().sendAllRequestAgain();
        session_.pool().schedule();
        session_.removeWaitingLayer();
        session_.events().raise(net_resumed{});
    } else if (result == proto::result::handshake::kRefused ||
               result == proto::result::handshake::kWrongPlayer) {
        engine::logf("network: the RECONNECT handshake was refused (%lld)", static_cast<long long>(result));
        resumeFailed();
    }
}

// Taking the handshake out of the pool keeps an outdated one from being written again with the
// pending requests on a later socket.
void net_recovery::forgetHandshake() {
    if (handshakeSession_ != 0) session_.pool().cancelRequest(handshakeSession_);
    handshakeSession_ = 0;
}

void net_recovery::fixconnection(std::function<void(bool connected)> completion) {
    stopReconnectLoop();
    // A connection that closes again before its resume is answered does not start the count
    // anew: the tries of one outage add up until a resume is answered.
    if (reconnectTries_ == 0) reconnectTries_ = 1;
    reconnectTick_ = scheduler()->schedule(
        [this, completion = std::move(completion)](double) {
            // Tries 1 to 30 each open a connection; the tick that finds 31 reports failure without
            // another attempt.
            if (reconnectTries_ > RECONNECT_MAX_TRIES) {
                stopReconnectLoop();
                completion(false);
                return;
            }
            session_.disconnect();
            engine::logf("network: reconnect attempt %d of %d", reconnectTries_, RECONNECT_MAX_TRIES);
            // Counted before the outcome is known. If try 4 connects and the connection drops
            // before the resume is answered, the next loop goes on with try 5.
            ++reconnectTries_;
            if (reconnect(session_.serverHost(), session_.serverPort())) {
                stopReconnectLoop();
                completion(true);
            }
        },
        RECONNECT_SECONDS);
}

void net_recovery::stopReconnectLoop() {
    reconnectTick_.cancel();
    reconnectTick_ = {};
}

// A failed attempt leaves the status at RECONNECTING, so missconnection() ignores further loss
// reports between tries.
bool net_recovery::reconnect(const std::string& host, int port) {
    session_.sessionStatus() = NETSTATUS_RECONNECTING;
    if (!session_.transport().open(host, port, session_.connectTimeout())) return false;
    session_.sessionStatus() = NETSTATUS_CONNECTED;
    return true;
}

void net_recovery::startRecoveryBound() {
    recoveryBound_.cancel();
    recoveryBound_ = scheduler()->scheduleOnce(
        [this](double) {
            engine::logf("network: no answer within %.0f s while restoring the session",
                         RECOVERY_ANSWER_SECONDS);
            // Outdates the handles of a full login whose step is still waiting. A resume does not
            // use this counter; its handshake is cancelled by resumeFailed().
            ++*reloginRun_;
            resumeFailed();
        },
        RECOVERY_ANSWER_SECONDS);
}

void net_recovery::stopRecoveryBound() {
    recoveryBound_.cancel();
    recoveryBound_ = {};
}

// ============================================================ full login in place

CallbackHandle net_recovery::addReloginStep(int order, Owner owner, ReloginStep step) {
    return steps_.add(std::move(owner), Step{order, std::move(step)});
}

void net_recovery::relogin() {
    session_.transport().stopReading();
    session_.transport().stopWatch();
    session_.pool().unschedule();
    stopReconnectLoop();  // a resume still trying would fight this login over the socket
    reconnectTries_ = 0;
    stopRecoveryBound();
    forgetHandshake();
    ++resumeRun_;
    session_.disconnect();
    session_.events().raise(net_relogin_phase{RELOGIN_PHASE_STARTED});
    // Cleared after the STARTED event, so its listeners run before the give-up callbacks of the
    // dropped requests.
    session_.pool().clearAllRequest();
    session_.addWaitingLayer();
    const uint64_t run = ++*reloginRun_;
    const bool up = session_.connect([this, run] {
        if (run == *reloginRun_) afterReloginConnect(run);
    });
    if (!up) {
        session_.removeWaitingLayer();
        session_.events().raise(net_logout{LOGOUT_NETWORK});
        return;
    }
    // One bound covers the LOGIN handshake and all steps together; it is not restarted between
    // steps, so their answers share the 30 seconds.
    startRecoveryBound();
}

void net_recovery::afterReloginConnect(uint64_t run) {
    session_.events().raise(net_relogin_phase{RELOGIN_PHASE_CONNECTED});
    if (run != *reloginRun_) return;  // a listener ended it

    std::vector<Step> steps;
    bool hasAccount = false;
    // each() passes over steps whose owner is gone. The rest are copied because they may run much
    // later, from answers.
    steps_.each([&](const Step& step) {
        steps.push_back(step);
        hasAccount = hasAccount || step.order == RELOGIN_ORDER_ACCOUNT;
    });
    if (!hasAccount) {
        net_session& session = session_;
        steps.push_back({RELOGIN_ORDER_ACCOUNT, [&session](const relogin_run& r) {
                             // The handle is captured by value, so it outlives this step's call
                             // and is still usable when the answer comes.
                             session.defaultAccountLogin([r](int result, const engine::Value& value) {
                                 if (result != 1) {
                                     r.fail(value.asText());
                                     return;
                                 }
                                 r.setPlayerId(value.asInteger());
                                 r.next();
                             });
                         }});
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.order < b.order; });

    auto state = std::make_shared<relogin_run::State>();
    state->current = reloginRun_;
    state->recovery = this;
    state->run = run;
    for (Step& step : steps) state->steps.push_back(std::move(step.run));
    runStep(state);
}

// With three steps `at` goes 0, 1, 2, and the call that finds 3 finishes the login. A step that
// calls neither next() nor fail() leaves the login waiting until the bound ends it.
void net_recovery::runStep(const std::shared_ptr<relogin_run::State>& state) {
    if (state->at >= state->steps.size()) {
        finishRelogin();
        return;
    }
    const relogin_run run(state, state->at);
    const ReloginStep& step = state->steps[state->at];
    engine::guard([&] { step(run); });
}

void net_recovery::reloginRefused(const std::string& message) {
    // Raised before the events, so the login is already over for its steps when listeners hear of
    // the refusal.
    ++*reloginRun_;
    stopRecoveryBound();
    session_.events().raise(net_relogin_refused{message});
    session_.events().raise(net_logout{LOGOUT_MAINTENANCE});
}

void net_recovery::finishRelogin() {
    ++*reloginRun_;  // the run is over; late calls of its steps do nothing
    stopRecoveryBound();
    session_.removeWaitingLayer();
    engine::logf("network: logged in again in place");
    session_.events().raise(net_relogin_phase{RELOGIN_PHASE_DONE});
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("reloadLayer");
}

// ============================================================ background

CallbackHandle net_recovery::addBackgroundExemption(Owner owner, std::function<bool()> applies) {
    return exemptions_.add(std::move(owner), std::move(applies));
}

bool net_recovery::isExceptedFromBackground() {
    const std::string scene = shownSceneName();
    if (scene == "LoginScene" || scene == "UpdateScene") return true;
    bool excepted = false;
    exemptions_.each([&](const std::function<bool()>& applies) {
        // After the first yes the remaining predicates are not called.
        engine::guard([&] { excepted = excepted || applies(); });
    });
    return excepted;
}

void net_recovery::enterBackground() {
    if (isExceptedFromBackground()) return;
    departure_ = session_.unixTime();
    session_.transport().shutdown();
}

void net_recovery::enterForeground() {
    // Asked again on return, because the scene or an exemption may have changed while away; a
    // departure noted earlier is then dropped unanswered.
    if (isExceptedFromBackground()) {
        departure_.reset();
        return;
    }
    if (!departure_) return;
    const int64_t away = session_.unixTime() - *departure_;
    departure_.reset();  // each departure is answered by one return only
    // 119 seconds away leads to a resume, 120 to a full login.
    if (away >= BACKGROUND_RELOGIN_SECONDS) {
        engine::logf("network: back after %lld s, logging in again", static_cast<long long>(away));
        relogin();
        return;
    }
    // The transport was shut down on leaving, so even a short absence is handled as a loss.
    lossFound();
}
