#pragma once
// What the handler and rule files share: reading a rules file as JSON, the log
// line of a refused request, and a player's soul under contract.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class Context;
struct Player;
struct Soul;

// The JSON of the rules file at `path`; nullopt, logged naming it `what` ("shop rules"), when it
// cannot be read or is not JSON.
std::optional<nlohmann::json> readRulesJson(const std::string& path, const char* what);

// Logs that the request being answered was refused, and why.
void refuse(Context& ctx, const char* why);

// The player's soul when she holds its contract; null otherwise.
Soul* ownedSoul(Player& p, int64_t soulid);
const Soul* ownedSoul(const Player& p, int64_t soulid);

// `v`, or nullopt for 0 (a count an answer leaves out when there is none).
std::optional<int64_t> whenSome(int64_t v);

}  // namespace devserver
