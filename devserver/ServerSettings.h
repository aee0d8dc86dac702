#pragma once
// The program's settings: a JSON object in a file (--settings FILE) and the
// environment, which wins over the file. The keys are those of serverSettings()
// (the program's --help lists them); other keys are left to the client that
// shares the file. Errors name the file and the key, never a value.

#include <optional>
#include <span>
#include <string>

#include "devserver/ServerConfig.h"

namespace devserver {

inline constexpr const char* kIdentityEnvironment = "RK_CLIENT_IDENTITY";

struct ServerSetting {
    enum class Kind { Text, Seconds, Flag };  // a text, a number of seconds, true or false
    const char* key;
    Kind kind;
    const char* help;  // what it sets, for --help
};
// Every key the loader reads, in the order --help lists them.
std::span<const ServerSetting> serverSettings();

// Reads `path` (when not empty) over `config`, then the environment. False,
// with *error, when the file cannot be read or a value has the wrong kind.
bool loadServerSettings(const std::string& path, ServerConfig& config, std::string* error);

}  // namespace devserver
