#pragma once
// Listeners for the server's pushes, by message name. Every listener of a
// name runs, in registration order, with the push's fields; the value the
// last one returns, when there is one, is the push's answer. A listener
// belongs to an owner (net_owner.h) and hears nothing once its owner is gone
// or its handle removed it; the session's own listeners belong to nobody and
// live as long as the dispatcher. Owned by the Game.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/codec/Value.h"
#include "network/net_owner.h"

class net_dispatcher {
public:
    // Returns the answer's fields, or nothing for no answer.
    using Listener = std::function<std::optional<engine::Record>(const engine::Record& fields)>;

    static net_dispatcher& getInstance();  // the Game's dispatcher

    // Appends the listener to the name's list.
    CallbackHandle registerListener(Listener listener, const std::string& name, Owner owner = {});
    size_t listenerCount(const std::string& name) const;  // with live owners
    // The last listener's value; nothing when the name has no listener. Each
    // listener runs under the engine's error guard: one that throws is reported
    // and counts as returning nothing.
    std::optional<engine::Record> dispatch_request(const std::string& name, const engine::Record& fields);

private:
    std::map<std::string, OwnedCallbacks<Listener>> listeners_;
};
