#pragma once
// Values that name places or hold credentials: the game server's host and
// port, the update server, the download and payment addresses, the channel
// SDK's keys. They never live in source or in config.json. They come from a
// local settings file (a JSON object of texts or integers) and from the
// environment, where key "server_addr" is read as RK_SERVER_ADDR; the
// environment wins over the file.
//
// Some values are secrets: nothing here logs a value, and errors name the
// file and the key only.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    // Keys the game reads. The environment is consulted for these only.
    static constexpr const char* kServerAddr = "server_addr";
    static constexpr const char* kServerPort = "server_port";
    static constexpr const char* kUpdateServer =
        "update_server";  // scheme, host and port of the update server
    static constexpr const char* kNewClientUrl = "new_client_url";  // download page of a new client
    // Base64 of the raw 32-byte Ed25519 key that signs update packages (docs/update.md).
    static constexpr const char* kUpdatePublicKey = "update_public_key";
    // Caps on what one update package unpacks to, in bytes: one file, all files.
    static constexpr const char* kUpdateMaxEntryBytes = "update_max_entry_bytes";
    static constexpr const char* kUpdateMaxTotalBytes = "update_max_total_bytes";
    static constexpr const char* kPaymentUrl = "payment_url";  // receipt verification of the store client
    static constexpr const char* kSdkAppKey = "sdk_app_key";   // secret
    static constexpr const char* kSdkAppSecret = "sdk_app_secret";    // secret
    static constexpr const char* kSdkPrivateKey = "sdk_private_key";  // secret
    static constexpr const char* kSdkVerifyUrl = "sdk_verify_url";    // login verification service
    static constexpr const char* kSmsAppKey = "sms_app_key";          // secret: the SMS code service
    static constexpr const char* kSmsAppSecret = "sms_app_secret";    // secret
    static constexpr const char* kShareSite = "share_site";  // scheme and host of the personal share links
    static constexpr const char* kCommunityGroup = "community_group";  // the players' group the profile names
    // Secret: the 21 ASCII characters the game server expects in every handshake.
    static constexpr const char* kClientIdentity = "client_identity";
    static const std::vector<std::string>& knownKeys();

    static constexpr const char* kLocalFileName = "settings.local.json";  // looked for in the writable folder

    // Reads a settings file; throws SettingsError when it is missing, not a JSON
    // object, or holds a value that is neither a text nor an integer.
    static Settings fromFile(const std::string& path);
    // The file to read: `explicitPath` when given, else $RK_SETTINGS, else the local
    // file in the writable folder when it exists; "" when there is none.
    static std::string locateFile(const std::string& explicitPath, const std::string& writablePath);

    // Copies RK_<KEY> of every known key that the environment holds over the file's value.
    void overlayEnvironment();

    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    std::optional<std::string> get(const std::string& key) const;
    std::string getOr(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    static std::string environmentName(const std::string& key);  // "server_addr" -> "RK_SERVER_ADDR"

private:
    std::map<std::string, std::string> values_;
};
