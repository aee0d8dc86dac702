#pragma once
// What the session tells the game. The session never calls into screens or
// controllers; it raises these, and whoever cares listens (the feedback texts
// and the logout dialog in controller/net_feedback, later the battle, the
// stage and the home screen). Listeners run at once, in the order added, each
// under the engine's error guard.
//
//   network::getInstance().events().listen(owner_, [](const net_event& e) {
//       if (auto* p = std::get_if<net_relogin_phase>(&e); p && p->phase == RELOGIN_PHASE_STARTED) unloop();
//   });

#include <functional>
#include <string>
#include <variant>

#include "network/net_owner.h"

// A loss was found (socket closed, heartbeats stopped, a short absence) and a
// resume starts; `resuming` false: the login scene runs, nothing is resumed
// and its logout came first.
struct net_connection_lost {
    bool resuming = true;
};
// The RECONNECT handshake was accepted: pending requests went out again.
struct net_resumed {};
// The full login in place moves through its phases (see RELOGIN_PHASE_*).
struct net_relogin_phase {
    int phase = 0;
};
// The session gives up and asks for the logout of this code (controller/global_logout.h).
struct net_logout {
    int code = 0;
};
// The session was closed by a logout (after the logout's dialog or the login scene's logout).
struct net_closed {
    int code = 0;
};
// The server refused the LOGIN handshake; the connected callback never runs.
struct net_login_refused {};
// The account backend refused the full login in place with the server's message; a logout follows.
struct net_relogin_refused {
    std::string message;
};

using net_event = std::variant<net_connection_lost, net_resumed, net_relogin_phase, net_logout, net_closed,
                               net_login_refused, net_relogin_refused>;

// Logout codes (controller/global_logout.h shows their dialogs).
inline constexpr int LOGOUT_MAINTENANCE = 1;
inline constexpr int LOGOUT_ELSEWHERE = 2;
inline constexpr int LOGOUT_ABNORMAL = 3;
inline constexpr int LOGOUT_NETWORK = 4;
inline constexpr int LOGOUT_REJECTED = 5;

// Phases of the full login in place.
inline constexpr int RELOGIN_PHASE_STARTED = 1;    // the old connection is dropped: battles stop now
inline constexpr int RELOGIN_PHASE_CONNECTED = 2;  // the LOGIN handshake is accepted: the steps run
inline constexpr int RELOGIN_PHASE_DONE = 3;       // every step finished: screens reload what they show

class net_events {
public:
    using Listener = std::function<void(const net_event&)>;

    // The listener hears every event until its owner goes or the handle removes it.
    CallbackHandle listen(Owner owner, Listener listener) {
        return listeners_.add(std::move(owner), std::move(listener));
    }
    void raise(const net_event& event);
    size_t listenerCount() const { return listeners_.size(); }

private:
    OwnedCallbacks<Listener> listeners_;
};
