#pragma once
// Reading the fields of a player's fixture (or saved) form: a value of the
// wrong kind throws std::invalid_argument naming its path; an absent key keeps
// the value the caller gave.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver::fixture_json {

[[noreturn]] inline void fail(const std::string& path, const char* expected) {
    throw std::invalid_argument(path + ": expected " + expected);
}

inline void read(const nlohmann::json& j, const char* name, int64_t& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_number_integer()) fail(path + "." + name, "an integer");
    out = it->get<int64_t>();
}

// The integer at `name`, which must be there.
inline int64_t required(const nlohmann::json& j, const char* name, const std::string& path) {
    if (!j.contains(name)) fail(path + "." + name, "an integer");
    int64_t value = 0;
    read(j, name, value, path);
    return value;
}

// Runs f(element, its path) over the list under `name`; nothing when the key is absent.
template <class F>
void forEachIn(const nlohmann::json& j, const char* name, const std::string& path, F&& f) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array()) fail(path + "." + name, "a list");
    for (size_t i = 0; i < it->size(); ++i) f((*it)[i], path + "." + name + "[" + std::to_string(i) + "]");
}

}  // namespace devserver::fixture_json
