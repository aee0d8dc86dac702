#include "devserver/ServerSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace devserver {

namespace {

bool readText(const nlohmann::json& j, const char* key, std::string& out, const std::string& path,
              std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        if (error) *error = path + ": " + key + " must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readSeconds(const nlohmann::json& j, const char* key, double& out, const std::string& path,
                 std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        if (error) *error = path + ": " + key + " must be a number";
        return false;
    }
    out = it->get<double>();
    return true;
}

// Where each key of the settings lands in the config: a text or a number of seconds.
struct SettingTarget {
    std::string ServerConfig::*text = nullptr;
    double ServerConfig::*seconds = nullptr;
};

constexpr ServerSetting kSettings[] = {
    {"client_identity", false, "the client-identity text shared with the client (required)"},
    {"heartbeat_seconds", true, "heartbeat period (default 5; --heartbeat wins)"},
    {"sms_code_seconds", true, "lifetime of an SMS code (default 300)"},
    {"resource_root", false, "folder with proto/ and devserver/ (default \"res\")"},
    {"database_path", false, "the players' SQLite file (none: players last one run)"},
    {"new_player_fixture", false,
     "the fixture under devserver/players/ new players start from (default \"fresh\")"},
    {"payment_receipt_key", false, "the secret payment receipts are signed with (none: no paid purchase)"},
};

constexpr SettingTarget kTargets[] = {
    {&ServerConfig::clientIdentity, nullptr},    {nullptr, &ServerConfig::heartbeatSeconds},
    {nullptr, &ServerConfig::smsCodeSeconds},    {&ServerConfig::resourceRoot, nullptr},
    {&ServerConfig::databasePath, nullptr},      {&ServerConfig::newPlayerFixture, nullptr},
    {&ServerConfig::paymentReceiptKey, nullptr},
};
constexpr bool kindsAgree() {
    for (size_t i = 0; i < std::size(kSettings); ++i) {
        if (kSettings[i].number != (kTargets[i].seconds != nullptr)) return false;
    }
    return std::size(kSettings) == std::size(kTargets);
}
static_assert(kindsAgree());

}  // namespace

std::span<const ServerSetting> serverSettings() {
    return kSettings;
}

bool loadServerSettings(const std::string& path, ServerConfig& config, std::string* error) {
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (error) *error = path + ": cannot be read";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        if (!j.is_object()) {
            if (error) *error = path + ": not a JSON object";
            return false;
        }
        for (size_t i = 0; i < std::size(kSettings); ++i) {
            const SettingTarget& target = kTargets[i];
            const bool read = target.text
                                  ? readText(j, kSettings[i].key, config.*target.text, path, error)
                                  : readSeconds(j, kSettings[i].key, config.*target.seconds, path, error);
            if (!read) return false;
        }
        // The name becomes part of a file path: nothing that could leave the fixture folder.
        const std::string& fixture = config.newPlayerFixture;
        if (fixture.empty() || !std::all_of(fixture.begin(), fixture.end(),
                                            [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
            if (error) *error = path + ": new_player_fixture: letters, digits and '_' only";
            return false;
        }
    }
    if (const char* identity = std::getenv(kIdentityEnvironment)) config.clientIdentity = identity;
    return true;
}

}  // namespace devserver
