#pragma once

#include "economy/economy_services.h"
#include "state/game_data.h"
#include "state/ordered_map.h"
#include "state/tile_data.h"
#include "tables/block_static_data.h"
#include "tables/name_map.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrane::economy {

// Industry classes.
inline constexpr int32_t kIndustryNone = 0;
inline constexpr int32_t kIndustryPrimary = 1;
inline constexpr int32_t kIndustrySecondary = 2;
inline constexpr int32_t kIndustryTertiary = 3;

// The GDP of the income pass under way, per tile key and class, and its largest tile; and the
// industry class of every catalogue type.
struct GDPState {
    state::OrderedMap<std::string, float> FirstIndustryGDP;
    state::OrderedMap<std::string, float> SecondIndustryGDP;
    state::OrderedMap<std::string, float> ThirdIndustryGDP;
    float MaxGDP = 0.0f;
    int32_t MaxGDPID = -1;
    tables::NameMap<int32_t> BlockTypeToGDPTypeDict;
};

struct GDPManager {
    // GDP thresholds of the bonus levels, in units of 1e8, and the bonus per level in percent.
    static constexpr std::array<float, 5> EconomyTypeGDPLevelList{1, 500, 1200, 2500, 5000};
    static constexpr float EconomyTypeGDPBonus = 2.0f;

    // The industry class of a block type (0 none, 1 primary, 2 secondary, 3 tertiary).
    static int32_t GetIndustryType(std::string_view BlockType, const GDPState& gdp);
    // Fills the class of every zone type and of every building of the registry.
    static void PreCalBlockTypeToGDPType(GDPState& gdp, const tables::BlockRegistry& registry);
    // The tile's GDP from its income (set just before), production or upkeep; added to the
    // pass's class map and maximum.
    static float CalGDP(const state::TileData& Tile, const state::GameData& city, GDPState& gdp);

    // The dominant industry class of the last complete pass: none below the first threshold,
    // else the class with the largest GDP (ties to the lower class).
    static int32_t GetMaxIndustryGDP(const state::GameData& city);
    // The number of GDP thresholds the city reached (0 to 5).
    static int32_t GetGDPBonusLevel(const state::GameData& city);
    // The bonus in percent the dominant class's buildings get.
    static float GetGDPBonusPercent(const state::GameData& city) {
        return EconomyTypeGDPBonus * static_cast<float>(GetGDPBonusLevel(city));
    }
    // The economy type as the GDP window's sentence, in the player's language.
    static std::string GetEconomyTypeText(const state::GameData& city, const EconomyServices& services);
};

}  // namespace veltrane::economy
