#pragma once

#include "tables/text_lookup.h"

#include <array>
#include <cstdint>
#include <string>

namespace veltrane::simulation {

// The text forms of a game date.
enum class dateMode : int32_t { YMD = 0, YM = 1, M = 2, MD = 3, Y = 4 };

// The calendar of the game date, a count of days: twelve months of the usual lengths in cycles of
// 1,461 days whose first year has 366 days, years from 0. Day 1 is 1 January of year 0; day 0,
// the first date of every new city, reads as month 1, day 0 of year 0.
struct DateTool {
    // [year, month, day].
    static std::array<int32_t, 3> returnYMDInt(float date);
    // Whether the date is the day of the four-yearly record: 2 January of year 4, 8, 12 ...
    static bool IsFourYearlyRecordDay(float date);
    // The date in the given form, each number with its translated unit; "---" for the
    // date -1. A form outside the five reads as month and day.
    static std::string returnYMDDate(float date, dateMode returnMode, const tables::TextLookup& texts);
};

}  // namespace veltrane::simulation
