/*
 * Pins the land price thresholds and the work coefficients to the figures written here: first the
 * whole tables in order, then the lookups and the job calculation. The expected rows are compact,
 * a name with four numbers for levels 1 to 4, from which the loops build keys such as ResLow1 or
 * LowComLowWork_Level1. A changed table figure must therefore be changed here too, at the same
 * place in the order.
 */
#include "tables/area_land_price_static_data.h"
#include "tables/work_coefficients.h"
#include "tables/work_static_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace veltrane::tables {
namespace {

TEST(AreaLandPriceStaticData, ThirtySixThresholdsInTableOrder) {
    const struct {
        const char* prefix;
        float levels[4];
    } rows[] = {
        {"ResLow", {0, 200, 500, 1000}},       {"ResMid", {100, 400, 1000, 2500}},
        {"ResHigh", {500, 800, 2000, 4000}},   {"ComLow", {0, 200, 1000, 2000}},
        {"ComMid", {100, 500, 1200, 2800}},    {"ComHigh", {500, 1000, 2000, 4800}},
        {"OfficeLow", {100, 300, 1200, 2800}}, {"OfficeMid", {300, 600, 1600, 3800}},
        {"OfficeHigh", {800, 2000, 3600, 7200}},
    };
    const auto entries = AreaLandPriceStaticData::AllData();
    // 9 prefixes times 4 levels. The check is fatal, since the loop below indexes entries without
    // a bound of its own.
    ASSERT_EQ(entries.size(), 36u);
    std::size_t at = 0;
    for (const auto& row : rows) {
        // The index runs on across both loops, so entry 5 must be ResMid2 with 400, and a swapped
        // pair fails.
        for (int level = 1; level <= 4; ++level, ++at) {
            EXPECT_EQ(entries[at].key, std::string(row.prefix) + std::to_string(level));
            EXPECT_EQ(entries[at].value, row.levels[level - 1]) << entries[at].key;
        }
    }
}

// Threshold returns 0 for an absent key as well as for one tabled as 0: Res Low 1 is an entry with
// value 0, while Man Low 1 and Res Low 5 do not exist. Find tells the two apart through its empty
// result.
TEST(AreaLandPriceStaticData, MissingKeysCountAsZero) {
    EXPECT_EQ(AreaLandPriceStaticData::Threshold("Res", "Low", 1), 0.0f);
    EXPECT_EQ(AreaLandPriceStaticData::Threshold("Com", "Low", 1), 0.0f);
    EXPECT_EQ(AreaLandPriceStaticData::Threshold("Office", "Low", 1), 100.0f);
    EXPECT_EQ(AreaLandPriceStaticData::Threshold("Office", "High", 4), 7200.0f);
    EXPECT_EQ(AreaLandPriceStaticData::Threshold("Res", "High", 3), 2000.0f);
    EXPECT_EQ(AreaLandPriceStaticData::Threshold("Man", "Low", 1), 0.0f);
    EXPECT_EQ(AreaLandPriceStaticData::Threshold("Res", "Low", 5), 0.0f);
    EXPECT_FALSE(AreaLandPriceStaticData::Find("ManLow1").has_value());
    EXPECT_FALSE(AreaLandPriceStaticData::Find("ResLow5").has_value());
}

TEST(WorkStaticData, TwelveRatiosThenTheJobCoefficientsInDeclarationOrder) {
    const std::pair<const char*, float> ratios[] = {
        {"LowResCom", 0.3f},    {"MidResCom", 0.3f},     {"HighResCom", 0.3f},    {"LowComMan", 0.5f},
        {"MidComMan", 0.5f},    {"HighComMan", 0.5f},    {"LowComOffice", 0.2f},  {"MidComOffice", 0.15f},
        {"HighComOffice", 0.1f}, {"ManLowOffice", 0.15f}, {"ManMidOffice", 0.12f}, {"ManHighOffice", 0.08f},
    };
    const struct {
        const char* name;
        float levels[4];
    } rows[] = {
        {"LowComLowWork", {0.6f, 0.6f, 0.6f, 0.6f}},   {"LowComMidWork", {0, 0, 0.04f, 0.04f}},
        {"LowComHighWork", {0, 0, 0, 0}},              {"MidComLowWork", {0.4f, 0.4f, 0.4f, 0.4f}},
        {"MidComMidWork", {0.2f, 0.2f, 0.2f, 0.2f}},   {"MidComHighWork", {0, 0, 0.02f, 0.02f}},
        {"HighComLowWork", {0.2f, 0.2f, 0.2f, 0.2f}},  {"HighComMidWork", {0.3f, 0.3f, 0.3f, 0.3f}},
        {"HighComHighWork", {0.1f, 0.1f, 0.1f, 0.1f}}, {"LowIndLowWork", {0.6f, 0.6f, 0.6f, 0.6f}},
        {"LowIndMidWork", {0, 0, 0.04f, 0.04f}},       {"LowIndHighWork", {0, 0, 0, 0}},
        {"MidIndLowWork", {0.6f, 0.6f, 0.6f, 0.6f}},   {"MidIndMidWork", {0.1f, 0.1f, 0.1f, 0.1f}},
        {"MidIndHighWork", {0, 0, 0.02f, 0.02f}},      {"HighIndLowWork", {0.6f, 0.6f, 0.6f, 0.6f}},
        {"HighIndMidWork", {0.1f, 0.1f, 0.1f, 0.1f}},  {"HighIndHighWork", {0.04f, 0.04f, 0.04f, 0.04f}},
        {"LowOffLowWork", {0.5f, 0.5f, 0.5f, 0.5f}},   {"LowOffMidWork", {0.1f, 0.1f, 0.1f, 0.1f}},
        {"LowOffHighWork", {0, 0, 0.02f, 0.02f}},      {"MidOffLowWork", {0.3f, 0.3f, 0.3f, 0.3f}},
        {"MidOffMidWork", {0.3f, 0.3f, 0.3f, 0.3f}},   {"MidOffHighWork", {0, 0.04f, 0.04f, 0.04f}},
        {"HighOffLowWork", {0.2f, 0.2f, 0.2f, 0.2f}},  {"HighOffMidWork", {0.3f, 0.3f, 0.3f, 0.3f}},
        {"HighOffHighWork", {0.1f, 0.1f, 0.1f, 0.1f}},
    };
    // 12 ratios plus 27 rows of 4 levels make 120. The ratios come first, and the index carries on
    // from 12 into the second loop.
    ASSERT_EQ(std::size(kWorkStaticDataMembers), 120u);
    std::size_t at = 0;
    for (const auto& [name, value] : ratios) {
        EXPECT_EQ(kWorkStaticDataMembers[at].name, name);
        EXPECT_EQ(kWorkStaticDataMembers[at].value, value) << name;
        ++at;
    }
    for (const auto& row : rows) {
        for (int level = 1; level <= 4; ++level, ++at) {
            EXPECT_EQ(kWorkStaticDataMembers[at].name, std::string(row.name) + "_Level" + std::to_string(level));
            EXPECT_EQ(kWorkStaticDataMembers[at].value, row.levels[level - 1]) << kWorkStaticDataMembers[at].name;
        }
    }
    // The constants are also read by name, since the loops above see just the array.
    EXPECT_EQ(WorkStaticData::LowComLowWork_Level1, 0.6f);
    EXPECT_EQ(WorkStaticData::HighOffHighWork_Level4, 0.1f);
    EXPECT_EQ(WorkStaticData::ManMidOffice, 0.12f);
}

TEST(WorkCoefficients, ZoneJobsBeforeBonuses) {
    using Zone = WorkCoefficients::Zone;
    using Job = WorkCoefficients::JobClass;
    // Values come from the rows of the previous test: Mid, Com, High matches MidComHighWork, 0.02
    // at level 3 but 0 at level 2. The wealth "None" gives 0.3, as the Mid and High office rows do
    // and the Low row, with 0.1, does not. Levels 0 and 5 lie outside 1 to 4 and give 0.
    const struct {
        const char* wealth;
        Zone zone;
        Job job;
        int level;
        float value;
    } coefficients[] = {
        {"Mid", Zone::Com, Job::High, 3, 0.02f}, {"Mid", Zone::Com, Job::High, 2, 0.0f},
        {"Low", Zone::Ind, Job::Low, 1, 0.6f},   {"High", Zone::Ind, Job::High, 4, 0.04f},
        {"None", Zone::Off, Job::Mid, 2, 0.3f},  {"Mid", Zone::Off, Job::High, 2, 0.04f},
        {"Low", Zone::Com, Job::Low, 0, 0.0f},   {"Low", Zone::Com, Job::Low, 5, 0.0f},
    };
    for (const auto& c : coefficients) {
        EXPECT_EQ(WorkCoefficients::JobCoefficient(c.wealth, c.zone, c.job, c.level), c.value)
            << c.wealth << " level " << c.level;
    }

    // An expected count is local amount times coefficient times 0.92. For Mid at level 3 with a
    // localCom of 100 that is 100 * 0.4 = 40, then 40 * 0.92 = 36.8. The first three tiles fill
    // one amount each, so each shows one zone alone; level 0 gives no jobs even with all three
    // filled.
    const struct {
        const char* wealth;
        int level;
        float localCom, localGood, localOffice;
        JobCounts jobs;
    } tiles[] = {
        {"Mid", 3, 100, 0, 0, {0.92f * 40.0f, 0.92f * 20.0f, 0.92f * 2.0f}},
        {"Low", 1, 0, 500, 0, {0.92f * 300.0f, 0.0f, 0.0f}},
        {"High", 4, 0, 0, 1000, {0.92f * 200.0f, 0.92f * 300.0f, 0.92f * 100.0f}},
        {"Low", 0, 100, 100, 100, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& t : tiles) {
        const JobCounts jobs = WorkCoefficients::ZoneBaseJobs(t.wealth, t.level, t.localCom, t.localGood, t.localOffice);
        // A tolerance is used because float products can differ in the last digits when the
        // factors are multiplied in another order.
        EXPECT_NEAR(jobs.low, t.jobs.low, 1e-3f) << t.wealth << " " << t.level;
        EXPECT_NEAR(jobs.mid, t.jobs.mid, 1e-3f) << t.wealth << " " << t.level;
        EXPECT_NEAR(jobs.high, t.jobs.high, 1e-3f) << t.wealth << " " << t.level;
    }
    // The first tile again with plain numbers, so the factor 0.92 is checked without repeating the
    // multiplication.
    const JobCounts midCom = WorkCoefficients::ZoneBaseJobs("Mid", 3, 100, 0, 0);
    EXPECT_NEAR(midCom.low, 36.8f, 1e-4f);
    EXPECT_NEAR(midCom.mid, 18.4f, 1e-4f);
    EXPECT_NEAR(midCom.high, 1.84f, 1e-5f);
}

}  // namespace
}  // namespace veltrane::tables
