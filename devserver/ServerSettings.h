#pragma once
// The program's settings: a JSON object in a file (--settings FILE) and the
// environment, which wins over the file. Keys:
//
//   client_identity    text, required  the client-identity text (RK_CLIENT_IDENTITY)
//   heartbeat_seconds  number          heartbeat period, default 5
//   sms_code_seconds   number          SMS code lifetime, default 300
//   resource_root      text            folder with proto/ and devserver/, default "res"
//   new_player_fixture text            the fixture new players start from, default "fresh"
//
// Errors name the file and the key, never a value.

#include <optional>
#include <string>

#include "devserver/ServerConfig.h"

namespace devserver {

inline constexpr const char* kIdentityEnvironment = "RK_CLIENT_IDENTITY";

// Reads `path` (when not empty) over `config`, then the environment. False,
// with *error, when the file cannot be read or a value has the wrong kind.
bool loadServerSettings(const std::string& path, ServerConfig& config, std::string* error);

}  // namespace devserver
