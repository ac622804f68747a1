#pragma once

#include "game/hook_table.h"
#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace veltrane::simulation {

// What the growth passes ask of the libraries above them: the economy's GDP bonus, research,
// upkeep and districts, the land-price spread and the map view's trips and icons. The economy,
// the view and the game scene fill them; the tests of the passes run with some left empty, which
// the readers below answer as "none".
#define VELTRANE_GROWTH_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                    \
    /* The GDP bonus level 0 to 5 of the city. */                                                                \
    HOOK(GetGDPBonusLevel, int32_t())                                                                            \
    /* The economic sector of a block type (1 primary, 2 secondary, 3 tertiary, 0 none). */                      \
    HOOK(GetIndustryType, int32_t(std::string_view blockType))                                                   \
    /* The leading sector, 0 while the city's GDP is below the first bonus level. */                             \
    HOOK(GetMaxIndustryGDP, int32_t())                                                                           \
                                                                                                                 \
    /* The effect value of the city's research item of that name. */                                             \
    HOOK(ResearchEffect, float(std::string_view name))                                                           \
    /* Whether the city's research item named after a building is finished. */                                   \
    HOOK(ResearchFinished, bool(std::string_view name))                                                          \
    /* Every building counts as unlocked (the developer switch of the settings). */                              \
    HOOK(AllBuildingsUnlocked, bool())                                                                           \
    /* The tile's monthly upkeep; 0 for a closed or planned tile. */                                             \
    HOOK(GetMaintainCostByTile, float(const state::TileData& tile))                                              \
                                                                                                                 \
    /* Whether the block type counts as an element of the compound district of that name. */                     \
    HOOK(IsDistrictElement, bool(std::string_view district, std::string_view blockType))                         \
    /* The production bonus in percent of the first district, in the district table's order, whose              \
       name the tile's effect list holds; 0 when none does. */                                                   \
    HOOK(DistrictProduceBonus, float(const state::TileData& tile))                                               \
                                                                                                                 \
    /* The land price the tile spreads and over how many rings. */                                               \
    HOOK(ReturnLandPriceRaid, float(const state::TileData& tile))                                                \
    HOOK(ReturnLandPriceRaidRange, int32_t(const state::TileData& tile))                                         \
                                                                                                                 \
    /* A trip animation of a kind from one tile to another. */                                                   \
    UI_HOOK(GeneraVehicleData, void(std::string_view kind, const state::TileData& from, const state::TileData& to)) \
    /* The upgrade icon of a building kind shows for three more days. */                                         \
    UI_HOOK(Update_UpgradeIconShowTimeDic, void(std::string_view kind))

struct GrowthHooks {
    VELTRANE_HOOKS(GrowthHooks, "GrowthHooks", VELTRANE_GROWTH_HOOKS)

    // Percent per GDP bonus level that tiles of the leading sector gain.
    float EconomyTypeGDPBonus = 2;

    int32_t GDPBonusLevel() const { return GetGDPBonusLevel ? GetGDPBonusLevel() : 0; }
    int32_t IndustryType(std::string_view blockType) const { return GetIndustryType ? GetIndustryType(blockType) : 0; }
    int32_t MaxIndustryGDP() const { return GetMaxIndustryGDP ? GetMaxIndustryGDP() : 0; }
    float Research(std::string_view name) const { return ResearchEffect ? ResearchEffect(name) : 0.0f; }
    bool Finished(std::string_view name) const { return ResearchFinished && ResearchFinished(name); }
    bool AllUnlocked() const { return AllBuildingsUnlocked && AllBuildingsUnlocked(); }
    float MaintainCost(const state::TileData& tile) const { return GetMaintainCostByTile ? GetMaintainCostByTile(tile) : 0.0f; }
    bool DistrictElement(std::string_view district, std::string_view type) const {
        return IsDistrictElement && IsDistrictElement(district, type);
    }
    float DistrictBonus(const state::TileData& tile) const { return DistrictProduceBonus ? DistrictProduceBonus(tile) : 0.0f; }
    float LandPriceRaid(const state::TileData& tile) const { return ReturnLandPriceRaid ? ReturnLandPriceRaid(tile) : 0.0f; }
    int32_t LandPriceRaidRange(const state::TileData& tile) const {
        return ReturnLandPriceRaidRange ? ReturnLandPriceRaidRange(tile) : 0;
    }
    void Trip(std::string_view kind, const state::TileData& from, const state::TileData& to) const {
        if (GeneraVehicleData) GeneraVehicleData(kind, from, to);
    }
    void UpgradeIcon(std::string_view kind) const {
        if (Update_UpgradeIconShowTimeDic) Update_UpgradeIconShowTimeDic(kind);
    }
};

}  // namespace veltrane::simulation
