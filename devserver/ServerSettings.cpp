#include "devserver/ServerSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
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

}  // namespace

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
        if (!readText(j, "client_identity", config.clientIdentity, path, error) ||
            !readText(j, "resource_root", config.resourceRoot, path, error) ||
            !readText(j, "database_path", config.databasePath, path, error) ||
            !readText(j, "payment_receipt_key", config.paymentReceiptKey, path, error) ||
            !readSeconds(j, "heartbeat_seconds", config.heartbeatSeconds, path, error) ||
            !readSeconds(j, "sms_code_seconds", config.smsCodeSeconds, path, error) ||
            !readText(j, "new_player_fixture", config.newPlayerFixture, path, error) ||
            !readFlag(j, "test_payments", config.testPayments, path, error)) {
            return false;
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
