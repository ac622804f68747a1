/*
 * Turns a day count into year, month and day, and that into text. returnYMDInt does the arithmetic
 * by finding the four-year cycle, then the year within it, then the month; the record-day test and
 * the text form both build on its result. Nothing is stored between calls.
 */
#include "simulation/date_tool.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace veltrane::simulation {
namespace {

// One leap year and three common ones: 366 + 3 x 365.
constexpr int32_t kCycleDays = 1461;
// Each entry is the last day of its month counted from the start of the year, so 60 is 29 February
// here and 59 is 28 February below.
constexpr std::array<float, 12> kLeapYearEnds{31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::array<float, 12> kYearEnds{31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Truncates toward zero; NaN gives 0 and values beyond int32 stop at its ends.
int32_t Truncate(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

std::array<int32_t, 3> DateTool::returnYMDInt(float date) {
    // Dates 0 to 1461 are cycle 0, 1462 to 2922 cycle 1, and so on.
    const int32_t cycle = static_cast<int32_t>((static_cast<int64_t>(Truncate(date)) - 1) / kCycleDays);
    // Day 3000 is in cycle 2, which leaves 3000 - 2922 = 78. That is within the first 366 days, so
    // the year is 8; 78 lies above 60 and up to 91, so it is 18 March.
    float rest = date - static_cast<float>(kCycleDays) * static_cast<float>(cycle);
    int32_t yearInCycle = 0;
    if (rest > 366 && rest <= 731) {
        yearInCycle = 1;
        rest -= 366;
    } else if (rest > 731 && rest <= 1096) {
        yearInCycle = 2;
        rest -= 731;
    } else if (rest > 1096 && rest <= 1461) {
        yearInCycle = 3;
        rest -= 1096;
    }
    const int32_t year = 4 * cycle + yearInCycle;
    const std::array<float, 12>& ends = yearInCycle == 0 ? kLeapYearEnds : kYearEnds;
    float previous = 0;
    for (int32_t month = 0; month < 12; ++month) {
        if (rest > previous && rest <= ends[static_cast<size_t>(month)]) return {year, month + 1, Truncate(rest - previous)};
        previous = ends[static_cast<size_t>(month)];
    }
    // Day 0 and negative dates lie in no month and end here: both 0 and -5 give year 0, month 1,
    // day 0.
    return {year, 1, 0};
}

bool DateTool::IsFourYearlyRecordDay(float date) {
    const std::array<int32_t, 3> ymd = returnYMDInt(date);
    // Year 0 also divides by 4, so the second test is what keeps it out.
    return ymd[0] % 4 == 0 && ymd[0] > 3 && ymd[1] == 1 && ymd[2] == 2;
}

std::string DateTool::returnYMDDate(float date, dateMode returnMode, const tables::TextLookup& texts) {
    if (date == -1) return "---";
    const std::array<int32_t, 3> ymd = returnYMDInt(date);
    const std::string units[3] = {texts.Translate("年(缩写)"), texts.Translate("月(缩写)"), texts.Translate("日(缩写)")};
    // A unit spelled as a word ("Jahr") reads before its number, the parts apart: "Jahr 0, Monat 1,
    // Tag 3". A letter or an ideograph follows its number closely: "0Y1M3D", "0年1月3日".
    const bool words = std::all_of(std::begin(units), std::end(units), [](const std::string& unit) {
        return unit.size() > 1 && std::all_of(unit.begin(), unit.end(), [](char c) {
                   return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
               });
    });
    const auto part = [&](std::size_t i) {
        const std::string number = std::to_string(ymd[i]);
        return words ? units[i] + " " + number : number + units[i];
    };
    const std::string separator = words ? ", " : "";
    switch (returnMode) {
        case dateMode::YMD: return part(0) + separator + part(1) + separator + part(2);
        case dateMode::YM: return part(0) + separator + part(1);
        case dateMode::M: return part(1);
        case dateMode::Y: return part(0);
        default: return part(1) + separator + part(2);
    }
}

}  // namespace veltrane::simulation
