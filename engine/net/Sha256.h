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

namespace engine {

// HMAC-SHA-256 of `message` under `key`, as 64 lower-case hex digits.
std::string hmacSha256Hex(std::string_view key, std::string_view message);

// Whether two texts are equal, in a time that does not depend on where they differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace engine
