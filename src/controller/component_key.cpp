/*
 * Converts between slot addresses, number pairs and part keys.
 */
#include "controller/component_key.h"

#include <charconv>

namespace {

// from_chars skips no blanks and takes no plus sign, and it reports a number too large for int as
// an error. The test on ptr refuses trailing characters, so "4x" fails although 4 was read.
bool wholeNumber(const char* begin, const char* end, int& out) {
    if (begin == end) return false;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Two at signs are refused before parsing, and an empty side, as in "@4", fails in wholeNumber.
std::optional<std::pair<int, int>> component_slot_of(const std::string& address) {
    const size_t at = address.find('@');
    if (at == std::string::npos || address.find('@', at + 1) != std::string::npos) return std::nullopt;
    int soul = 0, pos = 0;
    const char* begin = address.data();
    if (!wholeNumber(begin, begin + at, soul) || !wholeNumber(begin + at + 1, begin + address.size(), pos))
        return std::nullopt;
    return std::make_pair(soul, pos);
}

std::string component_slot_address(int soulid, int pos) {
    return std::to_string(soulid) + "@" + std::to_string(pos);
}

std::string component_part_key(int itemid, const PartOrder& order) {
    if (const int* index = std::get_if<int>(&order))
        return std::to_string(itemid) + "-" + std::to_string(*index);
    return std::to_string(itemid) + "-" + std::get<std::string>(order);
}
