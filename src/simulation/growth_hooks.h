#pragma once

#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace veltrane::simulation {

// What the growth passes ask of the libraries above them: the economy's GDP bonus, research,
// upkeep and districts, the land-price spread and the map view's trips and icons. Each member
// does nothing (or answers "none") until the economy, the view or the game scene fills it, so the
// passes run headless and in tests without them.
struct GrowthHooks {
    // The GDP bonus level 0 to 5 of the city.
    std::function<int32_t()> GetGDPBonusLevel;
    // The economic sector of a block type (1 primary, 2 secondary, 3 tertiary, 0 none).
    std::function<int32_t(std::string_view blockType)> GetIndustryType;
    // The leading sector, 0 while the city's GDP is below the first bonus level.
    std::function<int32_t()> GetMaxIndustryGDP;
    // Percent per GDP bonus level that tiles of the leading sector gain.
    float EconomyTypeGDPBonus = 2;

    // The effect value of the city's research item of that name.
    std::function<float(std::string_view name)> ResearchEffect;
    // Whether the city's research item named after a building is finished.
    std::function<bool(std::string_view name)> ResearchFinished;
    // Every building counts as unlocked (the developer switch of the settings).
    std::function<bool()> AllBuildingsUnlocked;
    // The tile's monthly upkeep; 0 for a closed or planned tile.
    std::function<float(const state::TileData& tile)> GetMaintainCostByTile;

    // Whether the block type counts as an element of the compound district of that name.
    std::function<bool(std::string_view district, std::string_view blockType)> IsDistrictElement;
    // The production bonus in percent of the first district, in the district table's order, whose
    // name the tile's effect list holds; 0 when none does.
    std::function<float(const state::TileData& tile)> DistrictProduceBonus;

    // The land price the tile spreads and over how many rings.
    std::function<float(const state::TileData& tile)> ReturnLandPriceRaid;
    std::function<int32_t(const state::TileData& tile)> ReturnLandPriceRaidRange;

    // A trip animation of a kind from one tile to another.
    std::function<void(std::string_view kind, const state::TileData& from, const state::TileData& to)> GeneraVehicleData;
    // The upgrade icon of a building kind shows for three more days.
    std::function<void(std::string_view kind)> Update_UpgradeIconShowTimeDic;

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
