#include "devserver/DefaultHandlers.h"

namespace devserver {

void installHandlers(Server& server) {
    registerHandshakeHandlers(server);
    registerAccountHandlers(server);
    registerLoginLoadHandlers(server);
    registerPassLevelHandlers(server);
}

}  // namespace devserver
