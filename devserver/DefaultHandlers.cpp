#include "devserver/DefaultHandlers.h"

namespace devserver {

void installHandlers(Server& server) {
    registerHandshakeHandlers(server);
    registerAccountHandlers(server);
    registerLoginLoadHandlers(server);
    registerPlayerHandlers(server);
    registerProgressHandlers(server);
    registerShellHandlers(server);
    registerPassLevelHandlers(server);  // after the progress handlers: it answers "pass_level"
    registerLabHandlers(server);
}

}  // namespace devserver
