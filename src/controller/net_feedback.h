#pragma once
// What the player sees of the session: it listens to the session's events and
// to the pushes the session leaves to the game, and answers with the feedback
// texts (global_func.h) and the logout (global_logout.h). Owned by the Game
// for as long as the session; its listeners go with it.
//
//   net_logout{code}            global_logout(code)
//   net_login_refused           the rising text NET_CONNECT_FAILED_TEXT
//   net_connection_lost{false}  the boxed notice NET_TERMINAL_LOST_TEXT (a loss on the login scene)
//   net_relogin_refused{text}   the server's text as a rising text (its logout follows)
//   push "offline_alert"        its msg as a rising text in OFFLINE_ALERT_COLOR
//   push "logout_order"         global_logout(order)

#include "data/constants.h"
#include "network/net_owner.h"

class network;
class net_dispatcher;

inline constexpr const char* NET_CONNECT_FAILED_TEXT = "网络连接失败>_<";
inline constexpr const char* NET_TERMINAL_LOST_TEXT = "灵械终端连接失败，请检查网络>_<";
inline constexpr data::Rgb OFFLINE_ALERT_COLOR{255, 255, 70};

class net_feedback {
public:
    net_feedback(network& session, net_dispatcher& pushes);
    net_feedback(const net_feedback&) = delete;
    net_feedback& operator=(const net_feedback&) = delete;

private:
    OwnerToken owner_;
};
