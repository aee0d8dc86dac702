/*
 * Converts between zone texts, civil dates, day numbers and date-time texts with plain integer
 * arithmetic, consulting neither the system clock nor its time zone. zoneOffsetSeconds yields the
 * kind of offset dateTimeAt takes, dateTimeText writes the resulting fields out, and parseDateTime
 * reads such a text back. The functions share no state and need no order of calls.
 */
#include "data/ServerTime.h"

#include <cctype>
#include <cstdio>

namespace data {

std::optional<int> zoneOffsetSeconds(std::string_view zone) {
    // An empty text, or a bare prefix such as "UTC", ends up as offset 0.
    for (std::string_view prefix : {"UTC", "GMT"}) {
        if (zone.substr(0, prefix.size()) == prefix) zone.remove_prefix(prefix.size());
    }
    if (zone.empty() || zone == "Z") return 0;
    const int sign = zone[0] == '+' ? 1 : zone[0] == '-' ? -1 : 0;
    if (sign == 0) return std::nullopt;
    zone.remove_prefix(1);
    std::string digits;
    for (char c : zone) {
        if (c == ':') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        digits += c;
    }
    int hours = 0;
    int minutes = 0;
    // One or two digits are hours; of three or four the last two are minutes, so "530" and "0530"
    // both give 5 h 30 min. No more than four digits reach stoi, which therefore cannot overflow.
    if (digits.size() == 1 || digits.size() == 2) {
        hours = std::stoi(digits);
    } else if (digits.size() == 3 || digits.size() == 4) {
        hours = std::stoi(digits.substr(0, digits.size() - 2));
        minutes = std::stoi(digits.substr(digits.size() - 2));
    } else {
        return std::nullopt;
    }
    if (hours > 14 || minutes > 59) return std::nullopt;
    return sign * (hours * 3600 + minutes * 60);
}

// Counts years from March, so that the leap day is the last day of a year. 1970-01-01 becomes year
// 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    // Exactly 19 characters: digits where the fields stand, the separators between them.
    static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kForm.size()) return std::nullopt;
    for (size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return std::nullopt;
    }
    const auto field = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    DateTime t{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    // The bound for the day is 31 whatever the month.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    return t;
}

DateTime dateTimeAt(int64_t unixSeconds, int offsetSeconds) {
    const int64_t local = unixSeconds + offsetSeconds;
    int64_t days = local / 86400;
    int64_t secs = local % 86400;
    // Division truncates toward zero, so times before 1970 leave a negative rest: -1 becomes
    // second 86399 of day -1, 1969-12-31 23:59:59.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Civil date of a day number (the inverse of daysFromCivil).
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March: doy 306 gives mp 10, which is January, and day 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    return DateTime{static_cast<int>(y),
                    static_cast<int>(m),
                    static_cast<int>(d),
                    static_cast<int>(secs / 3600),
                    static_cast<int>(secs % 3600 / 60),
                    static_cast<int>(secs % 60)};
}

std::string dateTimeText(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

}  // namespace data
