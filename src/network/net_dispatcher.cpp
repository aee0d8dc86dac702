#include "network/net_dispatcher.h"

#include <memory>

#include "engine/base/Error.h"

namespace {

std::unique_ptr<net_dispatcher>& instance() {
    static std::unique_ptr<net_dispatcher> d;
    return d;
}

}  // namespace

net_dispatcher& net_dispatcher::getInstance() {
    if (!instance()) instance() = std::make_unique<net_dispatcher>();
    return *instance();
}

void net_dispatcher::resetInstance() {
    instance().reset();
}

int net_dispatcher::registerListener(Listener listener, const std::string& name) {
    auto& list = listeners_[name];
    list.push_back(std::move(listener));
    return static_cast<int>(list.size());
}

std::optional<engine::Record> net_dispatcher::dispatch_request(const std::string& name,
                                                               const engine::Record& fields) {
    auto it = listeners_.find(name);
    if (it == listeners_.end()) return std::nullopt;
    std::optional<engine::Record> last;
    // By index: a listener may register another one for this name meanwhile.
    for (size_t i = 0; i < it->second.size(); ++i) {
        Listener listener = it->second[i];
        last.reset();
        engine::guard([&] { last = listener ? listener(fields) : std::nullopt; });
    }
    return last;
}
