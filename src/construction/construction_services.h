#pragma once

#include "simulation/density_manager.h"
#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::construction {

// What the tile actions ask of the simulation and the economy: building effects, land price,
// density, production and supply, money, research and trade contracts. OpenCity (city_wiring.h)
// fills them from those libraries; tests put stand-ins in. A member left empty does nothing, and
// what it answers is what a city without that part would answer.
struct ConstructionServices {
    // Building effects: pushes (true) or withdraws (false) one occurrence of the tile's effect
    // names, its technologies included, on every tile of its range (EffectTool_V2.CalEffect).
    std::function<void(state::TileData& tile, bool IsAdd)> CalEffect;
    // Re-derives one tile's levels from its effect list (EffectTool_V2.TileEffectUpdate).
    std::function<void(state::TileData& tile)> TileEffectUpdate;
    // The land price a type needs at a density level (LandPriceTool.OriginBlockTypeToLandPrice).
    std::function<float(std::string_view type, int32_t level)> OriginBlockTypeToLandPrice;
    // The highest wealth the tile supports now, "Low", "Mid" or "High" (LandPriceTool).
    std::function<std::string(const state::TileData& tile)> ReturnWealthLevelMAX;

    // Density: whether the tile may raise its maximum density now (DensityManager.CanUpgradeDensity
    // without opening a window and without the demand condition), whether it was raised today,
    // the price of a raise by a number of levels, and the one-level raise itself once the command
    // runner has charged that price (DensityManager.CtrlDensityUp without its own payment).
    std::function<bool(const state::TileData& tile)> CanUpgradeDensity;
    std::function<bool(const state::TileData& tile)> UpgradedToday;
    std::function<float(const state::TileData& tile, int32_t LevelGap)> BlockUpgradeCost;
    std::function<void(state::TileData& tile)> PaidDensityUp;
    // The conditions of a raise as the player reads them (DensityManager's own test), and the
    // raise of the maximum level the slider window pays for (DensityManager.TileDensityUpgrade).
    std::function<simulation::DensityManager::RaiseConditions(const state::TileData& tile)> DensityConditions;
    std::function<void(state::TileData& tile, int32_t NewLevel)> TileDensityUpgrade;
    // One level down, the tile emptied (DensityManager.DensityDown).
    std::function<void(state::TileData& tile)> DensityDown;

    // Growth: the city hall's power and water counted at once (ProduceManager.Update of the tile,
    // then Update_Finish), and a commercial tile dropping suppliers it no longer reaches
    // (ManManager_V2.IsComInSupplyRange).
    std::function<void(state::TileData& tile)> CountProduction;
    std::function<void(state::TileData& tile)> IsComInSupplyRange;
    // What a tile needs and receives of a satisfaction kind (SatisfactionManager.ReturnNeedValue
    // and ReturnNowValue).
    std::function<float(const state::TileData& tile, std::string_view kind)> ReturnNeedValue;
    std::function<float(const state::TileData& tile, std::string_view kind)> ReturnNowValue;

    // Economy: the one writer of money (MoneyTool.MoneyChange, which floors the amount), the
    // research test, a technology switched on or off on a tile with what follows from it
    // (ResearchManager.UpdateTech and AfterToggleResearch), and the end of every trade contract
    // when the trade centre goes (TradeContractManager.ClearTradeContract).
    std::function<void(float amount)> MoneyChange;
    std::function<bool(std::string_view name)> ResearchFinishCheck;
    std::function<void(state::TileData& tile, std::string_view TechName, bool IsAddTech)> UpdateTech;
    // The technologies the tiles of a block type may install, in table order
    // (ResearchManager.BlockTypeResearchDict).
    std::function<std::vector<std::string>(std::string_view BlockType)> TechsOf;
    // Every other tile of the tile's type takes exactly its technologies
    // (ResearchManager.SyncAllTechBySameBlockType).
    std::function<void(const state::TileData& tile)> SyncAllTech;
    std::function<void()> ClearTradeContract;

    // Whether the day clock advances (DateManager.GameResume); the crane moves only then.
    std::function<bool()> GameResume;
    // Whether no play time passes at all: the day clock has not begun its days, or a maintainers'
    // run stands at its limit. The crane stands still then, its pause at a layer too, so a run
    // resumed from its save goes on with the crane where the run played straight through has it.
    std::function<bool()> TimeStands;
};

}  // namespace veltrane::construction
