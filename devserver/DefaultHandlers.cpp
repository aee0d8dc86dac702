#include "devserver/DefaultHandlers.h"

namespace devserver {

void installHandlers(Server& server) {
    registerHandshakeHandlers(server);
    registerAccountHandlers(server);
    registerLoginLoadHandlers(server);
    registerPlayerHandlers(server);
    registerProgressHandlers(server);
    registerShellHandlers(server);
    registerPartHandlers(server);
}

}  // namespace devserver
