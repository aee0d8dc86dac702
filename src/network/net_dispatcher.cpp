/*
 * Finds a push's slot by name and hands the body to the typed runner stored there by the first
 * registration.
 */
#include "network/net_dispatcher.h"

size_t net_dispatcher::listenerCount(std::string_view name) const {
    auto it = slots_.find(name);
    return it == slots_.end() ? 0 : it->second.listeners.size();
}

std::optional<std::string> net_dispatcher::dispatch(std::string_view name, std::string_view body,
                                                    const engine::MessageHost& host,
                                                    const proto::Catalogue& catalogue) {
    auto it = slots_.find(name);
    if (it == slots_.end() || !it->second.run) return std::nullopt;  // nobody listens: no answer
    // A slot stays after its listeners are gone; the body is then still decoded, but no answer
    // results.
    return it->second.run(it->second.listeners, body, host, catalogue);
}
