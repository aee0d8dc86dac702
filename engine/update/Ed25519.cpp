/*
 * Wraps OpenSSL's one-shot EVP verification for raw keys; the Base64 decoder yields the key bytes
 * that the verifier takes.
 */
#include "engine/update/Ed25519.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/net/Base64.h"

namespace engine {
namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

bool verifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature) {
    if (publicKey.size() != kEd25519PublicKeyBytes || signature.size() != kEd25519SignatureBytes)
        return false;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()),
        publicKey.size()));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // The key is null when OpenSSL refuses the bytes, the context when it cannot be allocated;
    // both give the answer of a bad signature.
    if (!key || !ctx) return false;
    // Ed25519 does its own hashing, so the digest argument has to stay null.
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Only 1 means a match: errors may be negative, which a plain truth test would accept.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

std::optional<std::string> decodeEd25519PublicKey(std::string_view base64) {
    std::optional<std::string> raw = base64Decode(base64);
    if (!raw || raw->size() != kEd25519PublicKeyBytes) return std::nullopt;
    return raw;
}

}  // namespace engine
