/*
 * Builds the configuration table from JSON text and the settings. readConfig fetches the file and
 * passes it to parseConfig, which copies the known keys by type and then lays the settings over
 * them. That order matters, because the update server is put in front of paths that came from the
 * file. A problem throws ConfigError before a table is returned, so a caller never holds a
 * half-filled one.
 */
#include "config.h"

#include <nlohmann/json.hpp>

#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using Json = nlohmann::json;

// The type of `out` decides which JSON kind is accepted: boolean, integer, or text for the rest.
// The kind is tested before get, so a port written as "8888" in quotes is refused, not converted.
template <class T>
bool readKey(const Json& doc, const char* key, T& out) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        engine::logf("config: \"%s\" missing, keeping its default", key);
        return false;
    }
    bool ok;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
    } else if constexpr (std::is_same_v<T, int>) {
        ok = it->is_number_integer();
    } else {
        ok = it->is_string();
    }
    if (!ok) {
        const char* kind = std::is_same_v<T, bool>  ? "a boolean"
                           : std::is_same_v<T, int> ? "an integer"
                                                    : "a text";
        throw ConfigError(std::string("config: \"") + key + "\" must be " + kind);
    }
    out = it->get<T>();
    return true;
}

int parsePort(const std::string& text, const char* origin) {
    size_t used = 0;
    long value = -1;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stol stops at the first character it cannot use: "80a" gives 80 with `used` at 2 of 3, and
    // is refused. For an empty text `used` and the size are both 0, and it is the starting value
    // of -1 that gets it refused.
    if (used != text.size() || value < 1 || value > 65535)
        throw ConfigError(std::string("config: server port from ") + origin + " is not a port number");
    return static_cast<int>(value);
}

// The file's path behind the update server, or the file's value when it is a whole address.
std::string updateLocation(const std::string& fromFile, const std::string& server) {
    if (fromFile.find("://") != std::string::npos) return fromFile;
    if (server.empty() || fromFile.empty()) return {};
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Exactly one slash joins the two: server "S//" with "a/b" or with "/a/b" gives "S/a/b".
    return fromFile.front() == '/' ? base + fromFile : base + "/" + fromFile;
}

std::string readConfigFile() {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kConfigFileName))
        throw ConfigError(std::string("config: \"") + kConfigFileName + "\" not found in the search paths");
    return files->getStringFromFile(kConfigFileName);
}

}  // namespace

ConfigTable parseConfig(const std::string& text, const Settings& settings) {
    // The last argument turns the parser's exceptions off; bad JSON comes back as a discarded
    // value and leaves as a ConfigError like other faults.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw ConfigError("config: the file is not a JSON object");

    ConfigTable t;
    readKey(doc, "server_port", t.server_port);
    readKey(doc, "version", t.version);
    readKey(doc, "version_location", t.version_location);
    readKey(doc, "src_location", t.src_location);
    readKey(doc, "updateinfo_location", t.updateinfo_location);
    readKey(doc, "packagechannel", t.packagechannel);
    readKey(doc, "clientmode", t.clientmode);
    readKey(doc, "open_guide", t.open_guide);
    readKey(doc, "limit_open_system", t.limit_open_system);
    readKey(doc, "show_display_stats", t.show_display_stats);
    readKey(doc, "debug_on_mac_simulator", t.debug_on_mac_simulator);
    readKey(doc, "sayHello", t.sayHello);
    // The file's port must be valid even when the settings replace it below.
    if (t.server_port < 1 || t.server_port > 65535)
        throw ConfigError("config: \"server_port\" is not a port number");

    std::string addr = settings.getOr(Settings::kServerAddr, "");
    t.server_addr = addr.empty() ? kDefaultServerAddr : addr;
    // A port given by the settings must parse or the whole table fails; there is no falling back
    // to the file's port.
    if (auto port = settings.get(Settings::kServerPort)) t.server_port = parsePort(*port, "the settings");

    const std::string updateServer = settings.getOr(Settings::kUpdateServer, "");
    t.version_location = updateLocation(t.version_location, updateServer);
    t.src_location = updateLocation(t.src_location, updateServer);
    t.updateinfo_location = updateLocation(t.updateinfo_location, updateServer);
    t.payment_url = settings.getOr(Settings::kPaymentUrl, "");
    return t;
}

ConfigTable readConfig(const Settings& settings) {
    ConfigTable table = parseConfig(readConfigFile(), settings);
    if (table.version_location.empty()) engine::logf("config: no update server set; update locations are empty");
    return table;
}
