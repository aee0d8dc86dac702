/*
 * Fills a server with its default handlers by running one register function per message group, in
 * a fixed order.
 */
#include "devserver/DefaultHandlers.h"

namespace devserver {

// A group whose function is declared in the header but not called here is not installed by this
// function. Keep the pass-level call below the progress one.
void installHandlers(Server& server) {
    registerHandshakeHandlers(server);
    registerAccountHandlers(server);
    registerLoginLoadHandlers(server);
    registerPlayerHandlers(server);
    registerProgressHandlers(server);
    registerShellHandlers(server);
    registerCoreHandlers(server);
    registerHubHandlers(server);
    registerFavorHandlers(server);
    registerPassLevelHandlers(server);  // after the progress handlers: it answers "pass_level"
    registerAssistHandlers(server);
    registerPartHandlers(server);
    registerBagHandlers(server);
    registerTwistHandlers(server);
    registerShopHandlers(server);
    registerRechargeHandlers(server);
    registerLabHandlers(server);
    registerAdventureHandlers(server);
    registerArenaHandlers(server);
    registerServiceHandlers(server);
}

}  // namespace devserver
