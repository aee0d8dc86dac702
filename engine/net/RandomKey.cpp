/*
 * Fills a string from OpenSSL's random generator and returns it only when the generator reports
 * success.
 */
#include "engine/net/RandomKey.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <climits>

#include "engine/base/Log.h"

namespace engine {

std::optional<std::string> randomKey(size_t length) {
    // RAND_bytes takes an int, so a larger length would not survive the cast below.
    if (length > INT_MAX) {
        logf("random: key of %zu bytes refused", length);
        return std::nullopt;
    }
    std::string key(length, '\0');
    if (length > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(length)) != 1) {
        logf("random: the random source failed (error %lu)", ERR_get_error());
        return std::nullopt;
    }
    return key;
}

}  // namespace engine
