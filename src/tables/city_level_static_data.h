#pragma once

#include "state/game_data.h"
#include "tables/text_lookup.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace veltrane::tables {

struct LevelValue {
    std::string_view key;
    float value;
};

// One city level's record: its keys in their order, each with a float32.
class LevelRecord {
public:
    constexpr LevelRecord() = default;
    constexpr explicit LevelRecord(std::span<const LevelValue> values) : values_(values) {}

    constexpr std::span<const LevelValue> Values() const { return values_; }
    constexpr bool Empty() const { return values_.empty(); }
    constexpr std::optional<float> Find(std::string_view key) const {
        for (const LevelValue& value : values_) {
            if (value.key == key) {
                return value.value;
            }
        }
        return std::nullopt;
    }

private:
    std::span<const LevelValue> values_;
};

struct CityLevel {
    std::string_view name;  // a text key
    LevelRecord record;
};

// The city's figures that the level requirements are measured against.
struct CityProgress {
    std::int32_t nowCityLevel = 0;    // GameData.NowCityLevel
    std::int32_t gameDifficulty = 0;  // GameData.GameDifficulty
    float population = 0.0f;          // MapData.Population
    float averageMayorScore = 0.0f;   // GameData.AverageMayorScore
    float totalIncome = 0.0f;         // GameData.TotalIncome
    float totalLandPrice = 0.0f;      // GameData.TotalLandPrice
    float maxLandPrice = 0.0f;        // GameData.MaxLandPrice
    float totalHotelTourist = 0.0f;   // GameData.TotalHotelTourist
    float totalGdp = 0.0f;            // GameData.TotalGDP
};

// The figures of a running city.
CityProgress CityProgressOf(const state::GameData& city);

// The HUD's city-level button as the level rule drives it; the HUD implements it.
class CityLevelButtonView {
public:
    virtual ~CityLevelButtonView() = default;
    // Progress towards the next level; the button shows it limited to 0 to 1.
    virtual void SetProgressFill(float fill) = 0;
    // The exclamation mark, shown when every requirement of the next level is met.
    virtual void SetMarkShown(bool shown) = 0;
};

// The twelve city levels, their requirements and awards, and the rule of the HUD button.
struct CityLevelStaticData {
    static constexpr std::array<std::string_view, 8> NoUpgrade{
        "Index", "Tourist", "LowJob", "MidJob", "HighJob", "MoneyAward", "Income", "TotalLandPrice"};
    static constexpr std::int32_t kLastLevel = 11;

    // The levels in order; a level's index is its position.
    static std::span<const CityLevel> Data();

    // The text key of the level's name; "聚落" for an index outside the table.
    static std::string_view ReturnCityLevelTitleKey(std::int32_t cityLevel);
    // The level's name in the player's language.
    static std::string ReturnCityLevelTitleStr(std::int32_t cityLevel, const TextLookup& texts) {
        return texts.Translate(ReturnCityLevelTitleKey(cityLevel));
    }
    // The index of the level with that name, 0 when none has it.
    static std::int32_t ReturnCityLevelInt(std::string_view cityLevelName);
    // The level's record; an empty record for an index outside the table.
    static LevelRecord ReturnLevelUpData_ByIndex(std::int32_t cityLevel);
    // The level's "Population"; 0 outside the table.
    static float ReturnUpgradeNeed(std::int32_t cityLevel);
    // The city's current value for a requirement key; 0 for keys that measure nothing.
    static float GetUpgradeProgress(std::string_view type, const CityProgress& city);
    // What key `type` requires at the current level or the next, with the land price
    // eased by difficulty and "GDP" in units of one.
    static float ReturnUpgradeNeedValue(std::string_view type, bool isNextLevel, const CityProgress& city);

    struct ButtonState {
        std::optional<float> fill;  // nullopt: leave the fill as it is
        bool markShown = false;
    };
    // The button's progress fill and mark for the next level.
    static ButtonState UpgradeState(const CityProgress& city);
    // Refreshes the button from UpgradeState.
    static void UpgradeCheck(const CityProgress& city, CityLevelButtonView& view);
    static void UpgradeCheck(const state::GameData& city, CityLevelButtonView& view) {
        UpgradeCheck(CityProgressOf(city), view);
    }
};

}  // namespace veltrane::tables
