/*
 * Checks the calendar that turns a day count into year, month and day, the rule for the
 * four-yearly record day, and the date texts by language. Each test walks a table of cases and
 * prints the date of one that fails.
 */
#include "simulation/date_tool.h"

#include "localisation/text_lookup.h"
#include "localisation/text_context.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace veltrane::simulation {
namespace {

TEST(Calendar, DaysInFourYearCycles) {
    struct Case {
        float date;
        std::array<int32_t, 3> ymd;
    };
    // Day 1 is 1 January of year 0, a leap year, so day 60 is 29 February and year 1 begins on
    // 367. The pattern repeats after 1461 days: 60 + 1461 = 1521 is again 29 February. Day 0 and
    // negative dates give day 0 of month 1.
    const std::vector<Case> cases{
        {0, {0, 1, 0}},     {1, {0, 1, 1}},      {31, {0, 1, 31}},    {32, {0, 2, 1}},      {60, {0, 2, 29}},
        {61, {0, 3, 1}},    {366, {0, 12, 31}},  {367, {1, 1, 1}},    {425, {1, 2, 28}},    {426, {1, 3, 1}},
        {731, {1, 12, 31}}, {732, {2, 1, 1}},    {1096, {2, 12, 31}}, {1097, {3, 1, 1}},    {1460, {3, 12, 30}},
        {1461, {3, 12, 31}}, {1462, {4, 1, 1}},  {1463, {4, 1, 2}},   {1521, {4, 2, 29}},   {2922, {7, 12, 31}},
        {2923, {8, 1, 1}},  {-1, {0, 1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTool::returnYMDInt(c.date), c.ymd) << c.date;
}

TEST(Calendar, TheFourYearlyRecordDayIsTheSecondOfJanuaryOfEveryFourthYear) {
    struct Case {
        float date;
        bool recordDay;
    };
    // Record days are multiples of 1461 plus 2: 1463, 2924, 4385. Day 2 is also a 2 January, but
    // year 0 takes no record.
    const std::vector<Case> cases{{1463, true}, {1462, false}, {2, false}, {2924, true}, {4385, true}, {1464, false}};
    for (const Case& c : cases) EXPECT_EQ(DateTool::IsFourYearlyRecordDay(c.date), c.recordDay) << c.date;
}

TEST(Calendar, DateTextsInEachLanguage) {
    struct Case {
        std::string language;
        float date;
        dateMode mode;
        std::string text;
    };
    // A negative date gives dashes whatever the mode, and the undefined mode 7 reads like MD.
    const std::vector<Case> cases{
        {"SC", 0, dateMode::YMD, "0年1月0日"},
        {"TC", 367, dateMode::YMD, "1年1月1日"},
        {"EN", 60, dateMode::YMD, "0Y2M29D"},
        {"DE", 1462, dateMode::YM, "Jahr 4, Monat 1"},
        {"DE", 32, dateMode::YMD, "Jahr 0, Monat 2, Tag 1"},
        {"DE", 1462, dateMode::Y, "Jahr 4"},
        {"DE", 61, dateMode::M, "Monat 3"},
        {"JP", 2923, dateMode::Y, "8年"},
        {"EN", 366, dateMode::M, "12M"},
        {"DE", 1460, dateMode::MD, "Monat 12, Tag 30"},
        {"TC", 1460, dateMode::MD, "12月30日"},
        {"SC", 1460, dateMode::YM, "3年12月"},
        {"JP", 1460, static_cast<dateMode>(7), "12月30日"},
        {"SC", -1, dateMode::YMD, "---"},
        {"EN", -1, dateMode::M, "---"},
    };
    localisation::TextLookup lookup(localisation::GeneratedTextTables());
    for (const Case& c : cases) {
        const localisation::TextContext texts(lookup, c.language);
        EXPECT_EQ(DateTool::returnYMDDate(c.date, c.mode, texts), c.text) << c.language << " " << c.date;
    }
}

}  // namespace
}  // namespace veltrane::simulation
