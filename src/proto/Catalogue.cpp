/*
 * Compares two schemas with the structs compiled into the program and gathers the mismatches as
 * lines of text, so one run reports them together rather than stopping at the first. The
 * constructor makes the bindings first, because the check reads the list of made bindings they
 * leave behind. Messages are compared in both directions by name, then record types are looked up
 * among the bindings, and last come the bindings' own field problems.
 */
#include "proto/Catalogue.h"

#include <map>
#include <tuple>
#include <utility>

namespace proto {

namespace {

struct Known {
    int64_t tag = 0;
    bool answered = false;
};

// The pointer only lets the compiler deduce M...; it is never dereferenced, so callers pass null.
// Keys are views of kName and own no text.
template <class... M>
std::map<std::string_view, Known> knownOf(std::tuple<M...>*) {
    return {{M::kName, Known{M::kTag, M::kAnswered}}...};
}

// Inline types of messages ("quit.request") are checked through their message.
bool isInlineType(const std::string& name) {
    return name.find('.') != std::string::npos;
}

}  // namespace

// slots_ gets its full size up front because store() assigns by index and never grows it.
Catalogue::Catalogue(std::shared_ptr<const engine::Schema> c2s, std::shared_ptr<const engine::Schema> s2c,
                     Paths paths)
    : c2s_(std::move(c2s)), s2c_(std::move(s2c)), slots_(detail::kSlotCount) {
    bindAll(paths == Paths::Straight);
    check();
}

void Catalogue::check() {
    const std::map<std::string_view, Known> known[] = {knownOf(static_cast<Messages*>(nullptr)),
                                                       knownOf(static_cast<Pushes*>(nullptr))};
    for (Side side : {Side::C2S, Side::S2C}) {
        const char* name = sideName(side);
        const engine::Schema* s = schema(side).get();
        if (!s) {
            problems_.push_back(std::string(name) + ": no schema");
            continue;
        }
        // The index follows the order of known: Messages for c2s, Pushes for s2c.
        const auto& structs = known[side == Side::C2S ? 0 : 1];
        for (const engine::SchemaMessage& m : s->messages()) {
            auto it = structs.find(m.name);
            if (it == structs.end()) {
                problems_.push_back(std::string(name) + " message '" + m.name + "' (tag " +
                                    std::to_string(m.tag) + ") has no struct");
                continue;
            }
            if (it->second.tag != m.tag)
                problems_.push_back(std::string(name) + " message '" + m.name + "' has tag " +
                                    std::to_string(m.tag) + ", its struct " + std::to_string(it->second.tag));
            if (it->second.answered != m.expectsAnswer())
                problems_.push_back(std::string(name) + " message '" + m.name + "' is " +
                                    (m.expectsAnswer() ? "answered" : "never answered") + ", its struct " +
                                    (it->second.answered ? "has an Answer" : "has none"));
        }
        for (const auto& [message, k] : structs) {
            if (!s->findMessage(message))
                problems_.push_back(std::string(name) + " has no message '" + std::string(message) +
                                    "' for its struct");
        }
        for (const engine::SchemaType& t : s->types()) {
            if (isInlineType(t.name) || t.name == "package") continue;  // the header is the host's
            bool bound = false;
            // A message's part has an empty typeName, so only record bindings of the same side can
            // match here.
            for (const Made& m : made_) bound = bound || (m.side == side && m.typeName == t.name);
            if (!bound) problems_.push_back(std::string(name) + " type '" + t.name + "' has no struct");
        }
    }
    for (const Made& m : made_) {
        if (!schema(m.side)) continue;  // one line for the missing schema
        for (const std::string& p : *m.problems) problems_.push_back(m.label + ": " + p);
        // The binding's type is erased in Made; unbound casts the pointer back to the type it was
        // stored with.
        for (const engine::SchemaField* f : m.unbound(m.binding)) {
            // The closing quote and space keep the prefix exact: "field 'id' " does not match a
            // problem about 'id2'. The match depends on the wording of the binding's problems.
            const std::string field = "field '" + f->name + "' ";
            bool refused = false;  // a member was offered and did not fit: said above
            for (const std::string& p : *m.problems) refused = refused || p.starts_with(field);
            if (!refused) problems_.push_back(m.label + ": " + field + "has no member");
        }
    }
}

}  // namespace proto
