/*
 * Converts a running day number to a year, month and day by taking off whole four-year cycles,
 * then whole years, then whole months.
 */
#include "economy/calendar.h"

#include <array>
#include <cstddef>

namespace veltrane::economy {

CalendarDate CalendarOf(float date) {
    static constexpr std::array<float, 12> kLeapEnds{31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
    static constexpr std::array<float, 12> kEnds{31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    // Taking 1 off keeps a cycle's last day in its own cycle: 1461 gives cycle 0, 1462 gives cycle
    // 1.
    const int32_t cycle = (static_cast<int32_t>(date) - 1) / 1461;
    float r = date - 1461.0f * static_cast<float>(cycle);
    int32_t year_in_cycle = 0;
    if (r > 366.0f && r <= 731.0f) {
        year_in_cycle = 1;
        r -= 366.0f;
    } else if (r > 731.0f && r <= 1096.0f) {
        year_in_cycle = 2;
        r -= 731.0f;
    } else if (r > 1096.0f && r <= 1461.0f) {
        year_in_cycle = 3;
        r -= 1096.0f;
    }
    CalendarDate result;
    result.year = 4 * cycle + year_in_cycle;
    // Only the cycle's first year is a leap year: date 60 is 29 February of year 0, while date 426
    // leaves 60 in year 1, which is 1 March.
    const std::array<float, 12>& ends = year_in_cycle == 0 ? kLeapEnds : kEnds;
    float previous = 0.0f;
    for (std::size_t m = 0; m < ends.size(); ++m) {
        if (r > previous && r <= ends[m]) {
            result.month = static_cast<int32_t>(m) + 1;
            result.day = static_cast<int32_t>(r - previous);
            return result;
        }
        previous = ends[m];
    }
    // Date 0 lies in no month and ends here with the defaults: year 0, month 1, day 0.
    return result;
}

}  // namespace veltrane::economy
