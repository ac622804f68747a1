/*
 * Formats a game time as UTC text by converting it to UTC, counting whole seconds from the Unix
 * epoch and splitting those into a calendar date and a clock time.
 */
#include "iso_time.h"

#include <chrono>
#include <cstdio>

namespace veltrane::app {

std::string IsoUtc(const state::DateTime& time) {
    const state::DateTime utc = time.ToUtc();
    const int64_t sinceEpoch = utc.ticks - state::DateTime::kUnixEpochTicks;
    // Integer division rounds toward zero, so times before 1970 need one second less when a
    // fraction remains. One tick before the epoch gives 0 - 1 = -1, shown as 1969-12-31T23:59:59Z.
    const int64_t seconds = sinceEpoch / state::DateTime::kTicksPerSecond -
                            (sinceEpoch % state::DateTime::kTicksPerSecond < 0 ? 1 : 0);
    const std::chrono::sys_seconds instant{std::chrono::seconds{seconds}};
    const auto day = std::chrono::floor<std::chrono::days>(instant);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> clock{instant - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return buffer;
}

}  // namespace veltrane::app
