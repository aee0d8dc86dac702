/*
 * Passes one event through the listener list, with a separate guard around each call.
 */
#include "network/net_events.h"

#include "engine/base/Error.h"

void net_events::raise(const net_event& event) {
    listeners_.each([&](const Listener& listener) { engine::guard([&] { listener(event); }); });
}
