#pragma once
// Listeners for the server's pushes, by message name. Every listener of a
// name runs, in registration order, with the push's fields; the value the
// last one returns, when there is one, is the push's answer. Listeners are
// never removed: they live for the run.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Value.h"

class net_dispatcher {
public:
    // Returns the answer's fields, or nothing for no answer.
    using Listener = std::function<std::optional<engine::Record>(const engine::Record& fields)>;

    static net_dispatcher& getInstance();
    static void resetInstance();  // no listeners (tests)

    // Appends the listener to the name's list; its position there, from 1.
    int registerListener(Listener listener, const std::string& name);
    // The last listener's value; nothing when the name has no listener. Each
    // listener runs under the engine's error guard: one that throws is reported
    // and counts as returning nothing.
    std::optional<engine::Record> dispatch_request(const std::string& name, const engine::Record& fields);

private:
    std::map<std::string, std::vector<Listener>> listeners_;
};
