/*
 * Makes, looks up and voids the SMS codes, one per phone. send() stores a new code over the old
 * one, which also clears its wrong tries. A successful check() leaves the code in place, so the
 * caller must call consume() once the change is made.
 */
#include "devserver/SmsCodes.h"

#include <openssl/crypto.h>

#include "engine/base/Log.h"
#include "engine/net/RandomKey.h"

namespace devserver {

std::optional<std::string> SmsCodes::send(const std::string& phone, double now) {
    constexpr size_t kDigits = 6;
    std::optional<std::string> bytes = engine::randomKey(kDigits);
    if (!bytes) {
        engine::logLine("devserver: no random source for an SMS code");
        return std::nullopt;
    }
    std::string code;
    // The bytes are read as unsigned so that the remainder cannot be negative; byte 137 gives the
    // digit 7.
    for (unsigned char b : *bytes) code.push_back(static_cast<char>('0' + b % 10));
    codes_[phone] = Sent{code, now + lifetime_};
    return code;
}

std::optional<std::string> SmsCodes::codeFor(const std::string& phone, double now) const {
    auto it = codes_.find(phone);
    if (it == codes_.end() || now >= it->second.expires) return std::nullopt;
    return it->second.code;
}

bool SmsCodes::matches(const std::string& phone, const std::string& code, double now) const {
    std::optional<std::string> valid = codeFor(phone, now);
    // The sizes must agree first, because CRYPTO_memcmp reads code.size() bytes from both texts.
    return valid && valid->size() == code.size() &&
           CRYPTO_memcmp(valid->data(), code.data(), code.size()) == 0;
}

bool SmsCodes::check(const std::string& phone, const std::string& code, double now) {
    if (matches(phone, code, now)) return true;
    auto it = codes_.find(phone);
    if (it != codes_.end() && ++it->second.wrongTries >= kMaxWrongTries) {
        engine::logLine("devserver: an SMS code was tried wrongly too often; it is void");
        codes_.erase(it);
    }
    return false;
}

}  // namespace devserver
