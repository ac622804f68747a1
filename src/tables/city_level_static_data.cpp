/*
 * Holds the requirement table for the city levels and works out how far a city has come towards
 * its next one. The main path starts with CityProgressOf, which takes a snapshot of the city's
 * figures. UpgradeState then compares it with the next level's record, key by key, and
 * UpgradeCheck passes the resulting fill and mark to the button view. Lookups that take a level
 * index accept one outside the table and answer with a fallback. The table is constant and the
 * functions keep no state between calls.
 */
#include "tables/city_level_static_data.h"

#include "state/map_data.h"
#include "tables/game_constants.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrane::tables {
namespace {

// The arguments are matched to keys by position alone, and all are floats, so two swapped numbers
// would still compile.
constexpr std::array<LevelValue, 11> Level(float index, float population, float mayorScore, float income,
                                           float totalLandPrice, float maxLandPrice, float tourist, float lowJob,
                                           float midJob, float highJob, float moneyAward) {
    return {{{"Index", index},
             {"Population", population},
             {"MayorScore", mayorScore},
             {"Income", income},
             {"TotalLandPrice", totalLandPrice},
             {"MaxLandPrice", maxLandPrice},
             {"Tourist", tourist},
             {"LowJob", lowJob},
             {"MidJob", midJob},
             {"HighJob", highJob},
             {"MoneyAward", moneyAward}}};
}

// Levels from 6 on also require a GDP, in units of 100,000,000.
constexpr std::array<LevelValue, 12> WithGdp(const std::array<LevelValue, 11>& level, float gdp) {
    // One slot longer than the input, for the GDP entry. LevelRecord views either length through a
    // span, so both kinds fit in kLevels.
    std::array<LevelValue, 12> values{};
    for (std::size_t i = 0; i < level.size(); ++i) {
        values[i] = level[i];
    }
    values[11] = {"GDP", gdp};
    return values;
}

// LevelRecord keeps a span, not a copy, so these arrays must live as long as kLevels. Once a
// Population, MaxLandPrice or GDP value is above zero, it must keep rising from level to level,
// because UpgradeState divides by the difference between neighbouring levels.
constexpr auto kLevel0 = Level(0, 0, 0, 0, 0, 0, 0, 180, 0, 0, 0);
constexpr auto kLevel1 = Level(1, 1000, 0, 0, 0, 0, 0, 220, 0, 0, 100000);
constexpr auto kLevel2 = Level(2, 5000, 0, 0, 0, 0, 0, 280, 0, 0, 200000);
constexpr auto kLevel3 = Level(3, 9000, 0, 0, 0, 0, 0, 360, 0, 0, 300000);
constexpr auto kLevel4 = Level(4, 18000, 80, 45000, 25000, 300, 0, 400, 60, 0, 400000);
constexpr auto kLevel5 = Level(5, 50000, 85, 200000, 65000, 600, 0, 440, 80, 0, 500000);
constexpr auto kLevel6 = WithGdp(Level(6, 100000, 85, 35000, 140000, 950, 200, 480, 120, 0, 600000), 100);
constexpr auto kLevel7 = WithGdp(Level(7, 180000, 90, 50000, 250000, 1500, 800, 520, 140, 0, 700000), 200);
constexpr auto kLevel8 = WithGdp(Level(8, 300000, 90, 1600000, 420000, 3000, 1800, 560, 180, 0, 800000), 350);
constexpr auto kLevel9 = WithGdp(Level(9, 600000, 90, 70000, 650000, 5500, 3000, 600, 220, 0, 1000000), 550);
constexpr auto kLevel10 = WithGdp(Level(10, 1200000, 90, 100000, 1000000, 10000, 6000, 640, 260, 0, 3000000), 1500);
constexpr auto kLevel11 = WithGdp(Level(11, 2000000, 90, 200000, 2000000, 14000, 10000, 680, 300, 0, 5000000), 2500);

// An entry's position is its level number, so it must agree with the "Index" in its record, and
// kLastLevel must stay the last position.
constexpr CityLevel kLevels[] = {
    {"聚落", LevelRecord(kLevel0)},     {"小型村庄", LevelRecord(kLevel1)}, {"大型村庄", LevelRecord(kLevel2)},
    {"小型城镇", LevelRecord(kLevel3)}, {"中型城镇", LevelRecord(kLevel4)}, {"大型城镇", LevelRecord(kLevel5)},
    {"小型城市", LevelRecord(kLevel6)}, {"中型城市", LevelRecord(kLevel7)}, {"大型城市", LevelRecord(kLevel8)},
    {"特大城市", LevelRecord(kLevel9)}, {"超大城市", LevelRecord(kLevel10)}, {"大都会", LevelRecord(kLevel11)},
};

bool InTable(std::int32_t level) { return level >= 0 && level <= CityLevelStaticData::kLastLevel; }

// Keys listed in NoUpgrade stay readable through the lookups but count neither for the fill nor
// for the mark.
bool IsNoUpgrade(std::string_view key) {
    return std::find(CityLevelStaticData::NoUpgrade.begin(), CityLevelStaticData::NoUpgrade.end(), key) !=
           CityLevelStaticData::NoUpgrade.end();
}

}  // namespace

CityProgress CityProgressOf(const state::GameData& city) {
    CityProgress progress;
    progress.nowCityLevel = city.NowCityLevel;
    progress.gameDifficulty = city.GameDifficulty;
    // A city without map data counts as having no residents.
    progress.population = city.mapData ? city.mapData->Population : 0.0f;
    progress.averageMayorScore = city.AverageMayorScore;
    progress.totalIncome = city.TotalIncome;
    progress.totalLandPrice = city.TotalLandPrice;
    progress.maxLandPrice = city.MaxLandPrice;
    progress.totalHotelTourist = city.TotalHotelTourist;
    progress.totalGdp = city.TotalGDP;
    return progress;
}

std::span<const CityLevel> CityLevelStaticData::Data() { return kLevels; }

std::string_view CityLevelStaticData::ReturnCityLevelTitleKey(std::int32_t cityLevel) {
    return InTable(cityLevel) ? kLevels[cityLevel].name : kLevels[0].name;
}

// Compares with the text key, not the translated title. A result of 0 can mean either the first
// level or an unknown name.
std::int32_t CityLevelStaticData::ReturnCityLevelInt(std::string_view cityLevelName) {
    for (std::size_t i = 0; i < std::size(kLevels); ++i) {
        if (kLevels[i].name == cityLevelName) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

// The returned record is a light view into the constant table, so it can be copied freely and
// stays valid.
LevelRecord CityLevelStaticData::ReturnLevelUpData_ByIndex(std::int32_t cityLevel) {
    return InTable(cityLevel) ? kLevels[cityLevel].record : LevelRecord();
}

float CityLevelStaticData::ReturnUpgradeNeed(std::int32_t cityLevel) {
    return ReturnLevelUpData_ByIndex(cityLevel).Find("Population").value_or(0.0f);
}

float CityLevelStaticData::GetUpgradeProgress(std::string_view type, const CityProgress& city) {
    if (type == "Population") {
        return city.population;
    }
    if (type == "MayorScore") {
        return city.averageMayorScore;
    }
    if (type == "Income") {
        return city.totalIncome;
    }
    if (type == "TotalLandPrice") {
        return city.totalLandPrice;
    }
    if (type == "MaxLandPrice") {
        return city.maxLandPrice;
    }
    if (type == "Tourist") {
        return city.totalHotelTourist;
    }
    if (type == "GDP") {
        return city.totalGdp;
    }
    return 0.0f;
}

// Difficulty eases only "MaxLandPrice": for level 4 the table's 300 becomes 0 on easy and
// floor(300 * 0.8) = 240 on normal, and stays 300 otherwise. GDP is scaled to match totalGdp, so
// level 6's 100 becomes 10,000,000,000. A key the level lacks, or a level outside the table, gives
// 0.
float CityLevelStaticData::ReturnUpgradeNeedValue(std::string_view type, bool isNextLevel, const CityProgress& city) {
    const std::int32_t level = isNextLevel ? city.nowCityLevel + 1 : city.nowCityLevel;
    float value = 0.0f;
    if (InTable(level)) {
        value = kLevels[level].record.Find(type).value_or(0.0f);
        if (type == "MaxLandPrice") {
            if (city.gameDifficulty == kDifficultyEasy) {
                value = 0.0f;
            } else if (city.gameDifficulty == kDifficultyNormal) {
                value = std::floor(value * 0.8f);
            }
        }
    }
    return type == "GDP" ? value * 100000000.0f : value;
}

CityLevelStaticData::ButtonState CityLevelStaticData::UpgradeState(const CityProgress& city) {
    ButtonState state;
    const std::int32_t level = city.nowCityLevel;
    if (level >= kLastLevel) {
        // At the last level there is nothing to measure: the default state leaves the fill
        // untouched and hides the mark.
        return state;
    }
    bool met = true;
    int counted = 0;
    float sum = 0.0f;
    for (const LevelValue& requirement : ReturnLevelUpData_ByIndex(level + 1).Values()) {
        const std::string_view key = requirement.key;
        if (IsNoUpgrade(key)) {
            continue;
        }
        float need = ReturnUpgradeNeedValue(key, true, city);
        // A requirement of 0 is no requirement and must not dilute the average. This also drops
        // the land price on easy, and leaves Population as the sole measure from level 0 to 1.
        if (!(need > 0.0f)) {
            continue;
        }
        float have = GetUpgradeProgress(key, city);
        // The fill measures from the current level's value; the mayor score from 0.
        if (level >= 1 && key != "MayorScore") {
            const float base = ReturnUpgradeNeedValue(key, false, city);
            need -= base;
            have -= base;
        }
        if (have < need) {
            met = false;
        }
        ++counted;
        // The cap keeps a surplus in one requirement from hiding a shortfall in another. There is
        // no lower cap, so a figure below the current level's value pulls the average down.
        sum += std::min(have / need, 1.0f);
    }
    if (counted > 0) {
        state.fill = sum / static_cast<float>(counted);
    }
    state.markShown = met;
    return state;
}

void CityLevelStaticData::UpgradeCheck(const CityProgress& city, CityLevelButtonView& view) {
    const ButtonState state = UpgradeState(city);
    // An absent fill differs from 0: the view is then not called and keeps what it last showed.
    if (state.fill) {
        view.SetProgressFill(*state.fill);
    }
    view.SetMarkShown(state.markShown);
}

}  // namespace veltrane::tables
