#include "devserver/DefaultHandlers.h"

namespace devserver {

void installHandlers(Server& server) {
    registerHandshakeHandlers(server);
    registerAccountHandlers(server);
    registerLoginLoadHandlers(server);
    registerPlayerHandlers(server);
    registerProgressHandlers(server);
    registerShellHandlers(server);
    registerPassLevelHandlers(server);
    registerShopHandlers(server);
    registerRechargeHandlers(server);  // after the progress handlers: it answers "pass_level"
}

}  // namespace devserver
