#pragma once

#include <cstdint>

namespace veltrane::state {

// A wall-clock instant as the save keeps it: 100-nanosecond ticks since 0001-01-01 and
// whether they count local time, UTC or an unstated zone.
struct DateTime {
    enum class Kind : uint8_t { Unspecified, Utc, Local };

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // The last tick of 9999-12-31, the latest instant a save may hold.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    // The present moment as local time.
    static DateTime Now();
    static DateTime FromUnix(int64_t seconds, uint32_t nanoseconds, Kind kind);
    // The same instant in UTC; a time of unstated zone is taken as UTC already.
    DateTime ToUtc() const;
    DateTime ToLocal() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A moment's calendar date and clock time, as written in texts.
struct CivilTime {
    int year = 1;
    unsigned month = 1;
    unsigned day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
CivilTime LocalCivilTime(const DateTime& time);

}  // namespace veltrane::state
