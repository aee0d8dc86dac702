#pragma once
// Dates of the server's clock: the zone texts of the "server_time_zone"
// setting, civil dates as day numbers, and the date-time texts
// "YYYY-MM-DD hh:mm:ss" the server writes. Shared by the client and the
// local server, so that both count the same days.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

// Seconds east of UTC of a zone text ("+08:00", "-0530", "+8", "UTC", "UTC+8", "Z"); nullopt when
// unreadable.
std::optional<int> zoneOffsetSeconds(std::string_view zone);

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day);

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    int64_t dayNumber() const { return daysFromCivil(year, month, day); }
    // The seconds of this wall time as if it were UTC.
    int64_t asUtcSeconds() const { return dayNumber() * 86400 + hour * 3600 + minute * 60 + second; }
};

// "YYYY-MM-DD hh:mm:ss" exactly (each field in range); nullopt for any other text.
std::optional<DateTime> parseDateTime(std::string_view text);
// The wall time `offsetSeconds` east of UTC at the Unix time.
DateTime dateTimeAt(int64_t unixSeconds, int offsetSeconds);
// "YYYY-MM-DD hh:mm:ss", each field of two digits (the year of four).
std::string dateTimeText(const DateTime& t);

}  // namespace data
