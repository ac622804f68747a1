#pragma once

#include <cstdint>

namespace veltrane::economy {

// A game date as year (from 0), month and day (from 1; day 0 only for the date 0).
struct CalendarDate {
    int32_t year = 0;
    int32_t month = 1;
    int32_t day = 0;
};

// The calendar of the game: four-year cycles of 1461 days whose first year has 366 days.
CalendarDate CalendarOf(float date);

}  // namespace veltrane::economy
