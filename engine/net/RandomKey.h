#pragma once
// Keys from the system's cryptographic random source.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// `length` random bytes; nothing (logged) when the random source fails, so a
// weak key is never handed out.
std::optional<std::string> randomKey(size_t length);

}  // namespace engine
