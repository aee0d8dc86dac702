/*
 * Fills a ServerConfig from a JSON file, then lets one environment variable replace the client
 * identity. Two parallel tables drive the reading: one gives each key its kind and help text, the
 * other the config member its value goes to, and a compile-time check keeps them in step. The
 * loader picks a typed reader by which member pointer is set. A missing key leaves the config as
 * it was, and a value of the wrong type ends the load with an error. The fixture name and the time
 * zone are checked once all keys are read.
 */
#include "devserver/ServerSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ServerTime.h"

namespace devserver {

namespace {

// A missing key is a success that leaves `out` alone, so the default in ServerConfig stands. A
// JSON null is not missing: it is refused like a number. `error` may be null.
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

// Whole numbers and fractions both pass (5 and 5.5); a quoted "5" does not.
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

// Takes only JSON true and false: 1, 0 and "true" are refused.
bool readFlag(const nlohmann::json& j, const char* key, bool& out, const std::string& path,
              std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        if (error) *error = path + ": " + key + " must be true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

using Kind = ServerSetting::Kind;

// Where each key of the settings lands in the config: a text, a number of seconds or a flag.
struct SettingTarget {
    // Each row of kTargets sets exactly one of these three; the loader and kindOf tell the kind by
    // which one is not null.
    std::string ServerConfig::*text = nullptr;
    double ServerConfig::*seconds = nullptr;
    bool ServerConfig::*flag = nullptr;
};

constexpr ServerSetting kSettings[] = {
    {"client_identity", Kind::Text, "the client-identity text shared with the client (required)"},
    {"heartbeat_seconds", Kind::Seconds, "heartbeat period (default 5; --heartbeat wins)"},
    {"sms_code_seconds", Kind::Seconds, "lifetime of an SMS code (default 300)"},
    {"resource_root", Kind::Text, "folder with proto/ and devserver/ (default \"res\")"},
    {"database_path", Kind::Text, "the players' SQLite file (none: players last one run)"},
    {"new_player_fixture", Kind::Text,
     "the fixture under devserver/players/ new players start from (default \"fresh\")"},
    {"payment_receipt_key", Kind::Text,
     "the secret payment receipts are signed with (none: no paid purchase)"},
    {"test_payments", Kind::Flag,
     "true: credit the test payment client's unpaid purchases (default false: refused)"},
    {"server_time_zone", Kind::Text,
     "the zone the server's days turn in, \"+08:00\", \"UTC\" (default UTC; the client reads it too)"},
};

// Row i receives the value of kSettings[i], so a new key goes into both tables at the same
// position. Two text rows swapped by mistake still compile, because only the kinds are compared.
constexpr SettingTarget kTargets[] = {
    {&ServerConfig::clientIdentity},
    {nullptr, &ServerConfig::heartbeatSeconds},
    {nullptr, &ServerConfig::smsCodeSeconds},
    {&ServerConfig::resourceRoot},
    {&ServerConfig::databasePath},
    {&ServerConfig::newPlayerFixture},
    {&ServerConfig::paymentReceiptKey},
    {nullptr, nullptr, &ServerConfig::testPayments},
    {&ServerConfig::timeZone},
};
constexpr Kind kindOf(const SettingTarget& t) {
    return t.seconds ? Kind::Seconds : t.flag ? Kind::Flag : Kind::Text;
}
constexpr bool kindsAgree() {
    for (size_t i = 0; i < std::size(kSettings); ++i) {
        // With fewer targets than settings this would read past the array, which is no constant
        // expression, so the build stops here; with more targets the size comparison below fails.
        if (kSettings[i].kind != kindOf(kTargets[i])) return false;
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
        // The false turns exceptions off: malformed text gives a discarded value, which the
        // is_object test refuses too.
        nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        if (!j.is_object()) {
            if (error) *error = path + ": not a JSON object";
            return false;
        }
        for (size_t i = 0; i < std::size(kSettings); ++i) {
            const SettingTarget& target = kTargets[i];
            const char* key = kSettings[i].key;
            const bool read = target.text      ? readText(j, key, config.*target.text, path, error)
                              : target.seconds ? readSeconds(j, key, config.*target.seconds, path, error)
                                               : readFlag(j, key, config.*target.flag, path, error);
            // The keys before the failing one are already written, so after a failure `config` is
            // partly filled.
            if (!read) return false;
        }
        // The name becomes part of a file path: nothing that could leave the fixture folder.
        const std::string& fixture = config.newPlayerFixture;
        // The lambda takes unsigned char because std::isalnum is undefined for negative values.
        // "fresh_2" passes, "../x" does not.
        if (fixture.empty() || !std::all_of(fixture.begin(), fixture.end(),
                                            [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
            if (error) *error = path + ": new_player_fixture: letters, digits and '_' only";
            return false;
        }
        // Refused here, at load, because zoneOffset in ServiceRules.cpp quietly takes an
        // unreadable zone for UTC.
        if (!data::zoneOffsetSeconds(config.timeZone)) {
            if (error) *error = path + ": server_time_zone: a zone such as \"+08:00\" or \"UTC\"";
            return false;
        }
    }
    // Runs with an empty path too. Only the variable's presence counts: set to an empty text, it
    // still replaces the file's identity.
    if (const char* identity = std::getenv(kIdentityEnvironment)) config.clientIdentity = identity;
    return true;
}

}  // namespace devserver
