#pragma once
// Ed25519 signature checks (OpenSSL EVP). Keys and signatures are raw bytes:
// a public key is 32 bytes, a signature 64.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kEd25519PublicKeyBytes = 32;
inline constexpr size_t kEd25519SignatureBytes = 64;

// Whether `signature` is the signature of `message` by the holder of `publicKey`.
// A key or signature of the wrong length is simply not valid.
bool verifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature);

// The raw key from its Base64 text; nothing when the text is not Base64 of 32 bytes.
std::optional<std::string> decodeEd25519PublicKey(std::string_view base64);

}  // namespace engine
