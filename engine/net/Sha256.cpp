/*
 * Computes SHA-256 digests with OpenSSL, of bytes in memory, of a file and of a message under a
 * key, and compares texts in constant time. The three digest functions share hexOf() for their
 * result. On failure the two in-memory ones log and return an empty string, while the file one
 * returns nullopt.
 */
#include "engine/net/Sha256.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The high four bits come first: byte 0xAB gives 10 and 11, so "ab". A 32-byte digest becomes 64
// digits.
std::string hexOf(const unsigned char* digest, unsigned length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 0xf];
    }
    return out;
}

// These deleters let unique_ptr free the context and close the file on each early return.
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        logf("sha256: digest failed");
        return {};
    }
    return hexOf(digest, length);
}

std::optional<std::string> sha256FileHex(const std::string& path) {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        // Saved first, as later calls may change errno.
        int err = errno;
        logf("sha256: cannot open %s: %s", path.c_str(), std::strerror(err));
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) {
        logf("sha256: digest unavailable");
        return std::nullopt;
    }
    // Memory use stays at 64 KiB whatever the file's size.
    auto buffer = std::make_unique<unsigned char[]>(64 * 1024);
    size_t n = 0;
    while ((n = std::fread(buffer.get(), 1, 64 * 1024, file.get())) > 0) {
        if (EVP_DigestUpdate(ctx.get(), buffer.get(), n) != 1) {
            logf("sha256: digest of %s failed", path.c_str());
            return std::nullopt;
        }
    }
    // fread returns 0 both at the end and on an error; without this test a partly read file would
    // yield a digest.
    if (std::ferror(file.get())) {
        logf("sha256: read error in %s", path.c_str());
        return std::nullopt;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        logf("sha256: digest of %s failed", path.c_str());
        return std::nullopt;
    }
    return hexOf(digest, length);
}

}  // namespace engine

#include <openssl/hmac.h>

namespace engine {

std::string hmacSha256Hex(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length)) {
        logf("hmacSha256Hex: the digest failed");
        return {};
    }
    return hexOf(digest, length);
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // A difference in length returns at once, so the timing can show the length.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences gather in diff with no early exit: for "abc" and "abd" the last step ORs in 0x63
    // ^ 0x64 = 7, so the result is false.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace engine
