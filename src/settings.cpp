/*
 * Gathers settings from a JSON file and the environment into one map from key to text. locateFile
 * picks the file and fromFile reads it; overlayEnvironment has to come after that, since set
 * replaces what is stored and the last writer wins. Lookups tell an absent key from one that holds
 * an empty text.
 */
#include "settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

const std::vector<std::string>& Settings::knownKeys() {
    static const std::vector<std::string> keys = {
        kServerAddr,          kServerPort,          kUpdateServer,   kNewClientUrl, kUpdatePublicKey,
        kUpdateMaxEntryBytes, kUpdateMaxTotalBytes, kPaymentUrl,     kSdkAppKey,    kSdkAppSecret,
        kSdkPrivateKey,       kSdkVerifyUrl,        kClientIdentity, kSmsAppKey,    kSmsAppSecret,
        kShareSite,           kCommunityGroup};
    return keys;
}

Settings Settings::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError("settings file \"" + path + "\" cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();

    // The parser's own message quotes the text near the fault, which may be a secret: report the offset only.
    nlohmann::json doc = nlohmann::json::parse(bytes.str(), nullptr, false);
    if (doc.is_discarded()) throw SettingsError("settings file \"" + path + "\" is not valid JSON");
    if (!doc.is_object()) throw SettingsError("settings file \"" + path + "\" is not a JSON object");

    Settings settings;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            settings.set(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // Integers are kept as decimal text, so 8080 and "8080" read the same later; 1.5, true
            // and null are refused below.
            settings.set(key, std::to_string(value.get<long long>()));
        } else {
            throw SettingsError("settings file \"" + path + "\": \"" + key +
                                "\" must be a text or an integer");
        }
    }
    return settings;
}

std::string Settings::locateFile(const std::string& explicitPath, const std::string& writablePath) {
    if (!explicitPath.empty()) return explicitPath;
    // A variable that is set but empty counts as unset. A non-empty one is returned without a look
    // at the disk, so a wrong path fails only in fromFile.
    if (const char* env = std::getenv("RK_SETTINGS"); env && *env) return env;
    // The two are joined as they stand, so writablePath must end with its separator.
    std::string local = writablePath + kLocalFileName;
    std::ifstream probe(local);
    return probe ? local : std::string();
}

void Settings::overlayEnvironment() {
    for (const auto& key : knownKeys()) {
        // Here an empty variable does count: it replaces the file's value with an empty text.
        if (const char* value = std::getenv(environmentName(key).c_str())) set(key, value);
    }
}

std::optional<std::string> Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Settings::getOr(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::string Settings::environmentName(const std::string& key) {
    std::string name = "RK_";
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the inner cast.
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}
