#include "network/net_dispatcher.h"

#include "engine/base/Error.h"

CallbackHandle net_dispatcher::registerListener(Listener listener, const std::string& name, Owner owner) {
    return listeners_[name].add(std::move(owner), std::move(listener));
}

size_t net_dispatcher::listenerCount(const std::string& name) const {
    auto it = listeners_.find(name);
    return it == listeners_.end() ? 0 : it->second.size();
}

std::optional<engine::Record> net_dispatcher::dispatch_request(const std::string& name,
                                                               const engine::Record& fields) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return std::nullopt;
    std::optional<engine::Record> last;
    it->second.each([&](const Listener& listener) {
        last.reset();
        engine::guard([&] { last = listener ? listener(fields) : std::nullopt; });
    });
    return last;
}
