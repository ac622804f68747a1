/*
 * Checks the fixed table of twelve city levels and the functions that read it. The first test pins
 * the rows, and the later ones rely on those numbers: lookups by index or name, the requirement of
 * the current or next level, and the progress shown on the level-up button. Requirements depend on
 * the city's level and difficulty, and the button's fill averages progress over those that apply.
 * The last test swaps the real button for a recorder to see which setters are called.
 */
#include "tables/city_level_static_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace veltrane::tables {
namespace {

using ::testing::ElementsAre;

TEST(CityLevelStaticData, TwelveLevelsWithTheirRecords) {
    // Index, Population, MayorScore, Income, TotalLandPrice, MaxLandPrice, Tourist, LowJob,
    // MidJob, HighJob, MoneyAward, GDP (-1: absent).
    const struct {
        const char* name;
        // Slots follow the order of the keys array below. The -1 in the last slot means the record
        // has no GDP entry at all, which differs from a GDP of 0.
        float values[12];
    } levels[] = {
        {"聚落", {0, 0, 0, 0, 0, 0, 0, 180, 0, 0, 0, -1}},
        {"小型村庄", {1, 1000, 0, 0, 0, 0, 0, 220, 0, 0, 100000, -1}},
        {"大型村庄", {2, 5000, 0, 0, 0, 0, 0, 280, 0, 0, 200000, -1}},
        {"小型城镇", {3, 9000, 0, 0, 0, 0, 0, 360, 0, 0, 300000, -1}},
        {"中型城镇", {4, 18000, 80, 45000, 25000, 300, 0, 400, 60, 0, 400000, -1}},
        {"大型城镇", {5, 50000, 85, 200000, 65000, 600, 0, 440, 80, 0, 500000, -1}},
        {"小型城市", {6, 100000, 85, 35000, 140000, 950, 200, 480, 120, 0, 600000, 100}},
        {"中型城市", {7, 180000, 90, 50000, 250000, 1500, 800, 520, 140, 0, 700000, 200}},
        {"大型城市", {8, 300000, 90, 1600000, 420000, 3000, 1800, 560, 180, 0, 800000, 350}},
        {"特大城市", {9, 600000, 90, 70000, 650000, 5500, 3000, 600, 220, 0, 1000000, 550}},
        {"超大城市", {10, 1200000, 90, 100000, 1000000, 10000, 6000, 640, 260, 0, 3000000, 1500}},
        {"大都会", {11, 2000000, 90, 200000, 2000000, 14000, 10000, 680, 300, 0, 5000000, 2500}},
    };
    const char* keys[] = {"Index",  "Population", "MayorScore", "Income",  "TotalLandPrice", "MaxLandPrice",
                          "Tourist", "LowJob",    "MidJob",     "HighJob", "MoneyAward",     "GDP"};
    const auto data = CityLevelStaticData::Data();
    ASSERT_EQ(data.size(), 12u);
    for (std::size_t i = 0; i < data.size(); ++i) {
        EXPECT_EQ(data[i].name, levels[i].name);
        const auto values = data[i].record.Values();
        // Levels 0 to 5 hold 11 entries and levels 6 to 11 hold 12. Asserting the size first keeps
        // k inside keys and values.
        ASSERT_EQ(values.size(), levels[i].values[11] < 0 ? 11u : 12u) << i;
        for (std::size_t k = 0; k < values.size(); ++k) {
            EXPECT_EQ(values[k].key, keys[k]);
            EXPECT_EQ(values[k].value, levels[i].values[k]) << levels[i].name << "." << keys[k];
        }
        // Name to index and index to name must be inverses, so row order is part of the contract.
        EXPECT_EQ(CityLevelStaticData::ReturnCityLevelInt(levels[i].name), static_cast<std::int32_t>(i));
        EXPECT_EQ(CityLevelStaticData::ReturnCityLevelTitleKey(static_cast<std::int32_t>(i)), levels[i].name);
    }
    // Of the record's keys this leaves Population, MayorScore, MaxLandPrice and GDP, the ones the
    // fills further down are built from.
    EXPECT_THAT(CityLevelStaticData::NoUpgrade,
                ElementsAre("Index", "Tourist", "LowJob", "MidJob", "HighJob", "MoneyAward", "Income", "TotalLandPrice"));
}

TEST(CityLevelStaticData, IndexesOutsideTheTableGiveHarmlessDefaults) {
    EXPECT_EQ(CityLevelStaticData::ReturnCityLevelTitleKey(12), "聚落");
    EXPECT_EQ(CityLevelStaticData::ReturnCityLevelTitleKey(-1), "聚落");
    EXPECT_TRUE(CityLevelStaticData::ReturnLevelUpData_ByIndex(12).Empty());
    EXPECT_TRUE(CityLevelStaticData::ReturnLevelUpData_ByIndex(-1).Empty());
    EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeed(12), 0.0f);
    EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeed(3), 9000.0f);
    // An unknown name yields 0, which is also the index of the first level, so the result alone
    // cannot tell the two apart.
    EXPECT_EQ(CityLevelStaticData::ReturnCityLevelInt("No such level"), 0);
}

TEST(CityLevelStaticData, LandPriceRequirementEasesWithDifficulty) {
    // Normal is 0.8 of the tabled price, for example 300 * 0.8 = 240 at level 4, while hard uses
    // the table as it is. Difficulty -1 drops the requirement to 0.
    const float normal[] = {240, 480, 760, 1200, 2400, 4400, 8000, 11200};
    const float hard[] = {300, 600, 950, 1500, 3000, 5500, 10000, 14000};
    // Starts at 4 because the tabled MaxLandPrice is 0 below that level.
    for (std::int32_t level = 4; level <= 11; ++level) {
        CityProgress city;
        city.nowCityLevel = level;
        city.gameDifficulty = 0;
        EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeedValue("MaxLandPrice", false, city), normal[level - 4]) << level;
        city.gameDifficulty = 1;
        EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeedValue("MaxLandPrice", false, city), hard[level - 4]) << level;
        city.gameDifficulty = -1;
        EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeedValue("MaxLandPrice", false, city), 0.0f) << level;
    }
    CityProgress city;
    city.nowCityLevel = 5;
    // The flag selects the next level's record: level 6 has GDP 100, returned as 100 * 1e8 = 1e10.
    // With false, level 5 has no GDP entry and gives 0.
    EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeedValue("GDP", true, city), 1e10f);
    EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeedValue("GDP", false, city), 0.0f);
    city.nowCityLevel = 11;
    EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeedValue("Population", true, city), 0.0f);
    EXPECT_EQ(CityLevelStaticData::ReturnUpgradeNeedValue("Population", false, city), 2000000.0f);
}

class RecordingButton : public CityLevelButtonView {
public:
    void SetProgressFill(float fill) override { fills.push_back(fill); }
    void SetMarkShown(bool shown) override { marks.push_back(shown); }
    std::vector<float> fills;
    std::vector<bool> marks;
};

TEST(CityLevelStaticData, ButtonMeasuresProgressTowardsTheNextLevel) {
    const struct {
        const char* what;
        // Filled by position, so reordering the fields of CityProgress would change what these
        // cases mean.
        CityProgress city;
        float fill;
        bool mark;
    } cases[] = {
        {"new city, 600 inhabitants", {0, 0, 600}, 0.6f, false},
        {"new city, 1000 inhabitants", {0, 0, 1000}, 1.0f, true},
        {"level 4 hard", {4, 1, 34000, 85, 0, 0, 450}, 2.0f / 3.0f, false},
        {"level 4 normal", {4, 0, 34000, 85, 0, 0, 450}, (0.5f + 1.0f + 0.875f) / 3.0f, false},
        {"level 4 easy", {4, -1, 34000, 85, 0, 0, 450}, 0.75f, false},
        {"level 4 hard, all met", {4, 1, 50000, 85, 0, 0, 600}, 1.0f, true},
        {"level 5 with GDP", {5, 1, 50000, 0, 0, 0, 600, 0, 2.5e9f}, 0.25f / 4.0f, false},
        {"below the current level", {3, 0, 8000}, (8000.0f - 9000.0f) / (18000.0f - 9000.0f) / 3.0f, false},
    };
    for (const auto& c : cases) {
        const auto state = CityLevelStaticData::UpgradeState(c.city);
        ASSERT_TRUE(state.fill.has_value()) << c.what;
        // Level 4 hard: population (34000 - 18000) / (50000 - 18000) = 0.5, score 1, land price
        // (450 - 300) / (600 - 300) = 0.5, averaging 2/3. On easy the land price requirement is 0
        // and leaves the average, giving 1.5 / 2 = 0.75. The last case stays negative, since the
        // fill is not clamped at 0.
        EXPECT_NEAR(*state.fill, c.fill, 1e-6f) << c.what;
        EXPECT_EQ(state.markShown, c.mark) << c.what;
    }
}

TEST(CityLevelStaticData, AtTheLastLevelTheMarkHidesAndTheFillStays) {
    RecordingButton button;
    CityProgress city;
    city.nowCityLevel = 10;
    city.population = 1600000;
    CityLevelStaticData::UpgradeCheck(city, button);
    city.nowCityLevel = 11;
    CityLevelStaticData::UpgradeCheck(city, button);
    // Only the level 10 call sets a fill; at level 11 there is no next level to measure against,
    // yet the mark is still set to false.
    EXPECT_EQ(button.fills.size(), 1u);
    EXPECT_THAT(button.marks, ElementsAre(false, false));
}

}  // namespace
}  // namespace veltrane::tables
