#include "engine/net/Base64.h"

#include <openssl/evp.h>

namespace engine {
namespace {

bool isAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The six bits a character of the alphabet stands for.
unsigned sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // OpenSSL's block decoder skips blanks and counts padding as data, so the
    // shape is checked here and the padding bytes are dropped after it.
    size_t body = text.size();
    while (body > 0 && text[body - 1] == '=') --body;
    size_t padding = text.size() - body;
    if (padding > 2) return std::nullopt;
    for (size_t i = 0; i < body; ++i) {
        if (!isAlphabet(static_cast<unsigned char>(text[i]))) return std::nullopt;
    }
    if (body % 4 == 1) return std::nullopt;
    if (padding > 0 && text.size() % 4 != 0) return std::nullopt;
    if (body == 0) return std::string();
    // The last character of a short block carries bits beyond the data: they must be 0, so
    // each byte string has one spelling ("QQ==" for "A", never "QR==").
    const unsigned unused = body % 4 == 2 ? 0xf : body % 4 == 3 ? 0x3 : 0;
    if (sextet(static_cast<unsigned char>(text[body - 1])) & unused) return std::nullopt;

    std::string padded(text.substr(0, body));
    size_t missing = (4 - body % 4) % 4;
    padded.append(missing, '=');
    std::string out(padded.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(padded.data()),
                            static_cast<int>(padded.size()));
    if (n < 0) return std::nullopt;
    out.resize(static_cast<size_t>(n) - missing);
    return out;
}

}  // namespace engine
