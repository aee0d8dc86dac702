/*
 * Appends decoded characters until the source bytes walked, not the bytes written, reach n - 1.
 */
#include "controller/utfsub.h"

#include "engine/base/Utf8.h"

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string utfsub(const std::string& text, long long n) {
    const long long total = static_cast<long long>(text.size());
    std::string out;
    long long walked = 0;
    for (const engine::utf8::CodePoint& cp : engine::utf8::decode(text)) {
        if (cp.valid) {
            out.append(text, cp.offset, cp.length);
        } else {
            out += kReplacement;
        }
        walked += static_cast<long long>(cp.length);
        // For "a你b" (5 bytes), n = 3 continues after "a" (3 > 2) and stops after "你" (3 <= 5).
        if (n < total && n <= 1 + walked) break;
    }
    return out;
}
