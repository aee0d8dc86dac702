/*
 * Small helpers that load a rules file as JSON, log refusals, look up a soul under contract and
 * turn a zero count into an absent one.
 */
#include "devserver/HandlerKit.h"

#include <fstream>
#include <sstream>

#include "devserver/Context.h"
#include "devserver/Player.h"
#include "engine/base/Log.h"

namespace devserver {

std::optional<nlohmann::json> readRulesJson(const std::string& path, const char* what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logf("devserver: cannot read the %s %s", what, path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text comes back as a discarded value, tested below.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        engine::logf("devserver: the %s %s is not JSON", what, path.c_str());
        return std::nullopt;
    }
    return j;
}

void refuse(Context& ctx, const char* why) {
    engine::logf("devserver: connection %lld: %s refused: %s", static_cast<long long>(ctx.connection()),
                 ctx.message().c_str(), why);
}

// An entry in souls is not enough: without a contract the result is null too.
Soul* ownedSoul(Player& p, int64_t soulid) {
    auto it = p.souls.find(soulid);
    return it != p.souls.end() && it->second.contract ? &it->second : nullptr;
}

const Soul* ownedSoul(const Player& p, int64_t soulid) {
    // The cast lets both overloads share one lookup; nothing is written through it, and const
    // returns with the result.
    return ownedSoul(const_cast<Player&>(p), soulid);
}

std::optional<int64_t> whenSome(int64_t v) {
    return v != 0 ? std::optional<int64_t>(v) : std::nullopt;
}

}  // namespace devserver
