/*
 * Checks that the client identity has exactly the required length and only printable ASCII, space
 * included.
 */
#include "devserver/ServerConfig.h"

namespace devserver {

bool ServerConfig::hasValidIdentity() const {
    if (clientIdentity.size() != kClientIdentityLength) return false;
    for (char c : clientIdentity) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

}  // namespace devserver
