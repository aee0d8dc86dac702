#pragma once
// The configuration table `config`: named settings of this build, read from
// "config.json" through the search paths, so a copy brought by a hot update
// (below the writable folder) shadows the packaged res/config.json. Nothing
// writes to it at run time; the update scene loads it again after an update.
// The Game holds the table of its launch and the settings it came from.
//
// Places and credentials are not in the file: the game server's host comes
// from the settings (loopback when unset), its port from the settings when
// given, else from the file; the three update locations are the file's paths
// behind the settings' update server (a location already holding "://" is
// taken as it stands). Keys missing from the file keep the values below; a
// value of the wrong type makes the file bad.

#include <stdexcept>
#include <string>

#include "settings.h"

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConfigTable {
    std::string server_addr = "127.0.0.1";
    int server_port = 8888;
    std::string version = "3.4.8";
    std::string version_location;     // the update server's version file
    std::string src_location;         // prefix of the numbered update packages
    std::string updateinfo_location;  // the update-size table (JSON)
    std::string packagechannel = "zembra";
    int clientmode = 1;  // payment client: 0 test, 1 Android, 2 iOS
    bool open_guide = false;
    bool limit_open_system = false;
    bool show_display_stats = false;
    bool debug_on_mac_simulator = false;
    std::string sayHello = "tapbody";  // motion group of the lead model's greeting
    std::string payment_url;           // receipt verification of the iOS store client; a setting
};

inline constexpr const char* kConfigFileName = "config.json";
inline constexpr const char* kDefaultServerAddr = "127.0.0.1";

// The current Game's table; the values above without a Game.
const ConfigTable& config();
// The current Game's settings (hosts, ports and secrets that the table does not hold); none without a Game.
const Settings& configSettings();

// Reads the file through the search paths with the settings. Throws ConfigError when the file is
// missing or bad.
ConfigTable readConfig(const Settings& settings);
// Reads the file again into the current Game's table with its settings and chooses the unlock gates.
// A missing or bad file is logged and keeps the table in force; answers whether the new file was taken.
bool reloadConfig();

// The table that `text` and `settings` give; throws ConfigError naming the key at fault.
ConfigTable parseConfig(const std::string& text, const Settings& settings);
