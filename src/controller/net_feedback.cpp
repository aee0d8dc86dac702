/*
 * Connects the session to what the player sees. The constructor registers one listener for session
 * events and one for each of two server pushes, all under owner_, and after that the object does
 * no work of its own. The lambdas capture nothing, so each acts on its event or push alone.
 */
#include "controller/net_feedback.h"

#include <variant>

#include "controller/global_func.h"
#include "controller/global_logout.h"
#include "network/net_dispatcher.h"
#include "network/network.h"

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

net_feedback::net_feedback(network& session, net_dispatcher& pushes) {
    session.events().listen(owner_, [](const net_event& event) {
        // A lambda that names the event type beats the generic one, so the empty auto overload
        // takes just the remaining types. An event type added to the variant later still compiles
        // and is ignored until it gets a lambda here.
        std::visit(Overloaded{
                       [](const net_logout& e) { global_logout(e.code); },
                       [](const net_login_refused&) { global_riseWord(NET_CONNECT_FAILED_TEXT); },
                       [](const net_connection_lost& e) {
                           if (!e.resuming) global_ShowBlockWords(NET_TERMINAL_LOST_TEXT);
                       },
                       [](const net_relogin_refused& e) { global_riseWord(e.message); },
                       [](const auto&) {},
                   },
                   event);
    });
    pushes.registerListener<proto::push::offline_alert>(
        owner_, [](const proto::push::offline_alert::Request& push) {
            global_riseWord(push.msg, RiseWordOptions().withColor(OFFLINE_ALERT_COLOR));
            return std::nullopt;
        });
    pushes.registerListener<proto::push::logout_order>(owner_,
                                                       [](const proto::push::logout_order::Request& push) {
                                                           global_logout(static_cast<int>(push.order));
                                                           return std::nullopt;
                                                       });
}
