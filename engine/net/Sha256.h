#pragma once
// SHA-256 digests as 64 lower-case hex digits.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string sha256Hex(std::string_view bytes);

// Digest of a file's contents, read in chunks; nothing (logged) when the file
// cannot be read.
std::optional<std::string> sha256FileHex(const std::string& path);

}  // namespace engine
