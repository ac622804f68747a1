#pragma once

#include "game/hook_table.h"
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
// fills them from those libraries; tests put stand-ins in.
#define VELTRANE_CONSTRUCTION_SERVICES(GROUP, HOOK, UI_HOOK, OPTIONAL)                                           \
    /* Building effects: pushes (true) or withdraws (false) one occurrence of the tile's effect                  \
       names, its technologies included, on every tile of its range (EffectTool_V2.CalEffect). */                \
    HOOK(CalEffect, void(state::TileData& tile, bool IsAdd))                                                     \
    /* Re-derives one tile's levels from its effect list (EffectTool_V2.TileEffectUpdate). */                    \
    HOOK(TileEffectUpdate, void(state::TileData& tile))                                                          \
    /* The land price a type needs at a density level (LandPriceTool.OriginBlockTypeToLandPrice). */             \
    HOOK(OriginBlockTypeToLandPrice, float(std::string_view type, int32_t level))                                \
    /* The highest wealth the tile supports now, "Low", "Mid" or "High" (LandPriceTool). */                      \
    HOOK(ReturnWealthLevelMAX, std::string(const state::TileData& tile))                                         \
                                                                                                                 \
    /* Density: whether the tile may raise its maximum density now (DensityManager.CanUpgradeDensity             \
       without opening a window and without the demand condition), whether it was raised today, the              \
       price of a raise by a number of levels, and the one-level raise itself once the command runner            \
       has charged that price (DensityManager.CtrlDensityUp without its own payment). */                         \
    HOOK(CanUpgradeDensity, bool(const state::TileData& tile))                                                   \
    HOOK(UpgradedToday, bool(const state::TileData& tile))                                                       \
    HOOK(BlockUpgradeCost, float(const state::TileData& tile, int32_t LevelGap))                                 \
    HOOK(PaidDensityUp, void(state::TileData& tile))                                                             \
    /* The conditions of a raise as the player reads them (DensityManager's own test), and the raise             \
       of the maximum level the slider window pays for (DensityManager.TileDensityUpgrade). */                   \
    HOOK(DensityConditions, simulation::DensityManager::RaiseConditions(const state::TileData& tile))            \
    HOOK(TileDensityUpgrade, void(state::TileData& tile, int32_t NewLevel))                                      \
    /* One level down, the tile emptied (DensityManager.DensityDown). */                                         \
    HOOK(DensityDown, void(state::TileData& tile))                                                               \
                                                                                                                 \
    /* Growth: the city hall's power and water counted at once (ProduceManager.Update of the tile,               \
       then Update_Finish), and a commercial tile dropping suppliers it no longer reaches                        \
       (ManManager_V2.IsComInSupplyRange). */                                                                    \
    HOOK(CountProduction, void(state::TileData& tile))                                                           \
    HOOK(IsComInSupplyRange, void(state::TileData& tile))                                                        \
    /* What a tile needs and receives of a satisfaction kind (SatisfactionManager.ReturnNeedValue                \
       and ReturnNowValue). */                                                                                   \
    HOOK(ReturnNeedValue, float(const state::TileData& tile, std::string_view kind))                             \
    HOOK(ReturnNowValue, float(const state::TileData& tile, std::string_view kind))                              \
                                                                                                                 \
    /* Economy: the one writer of money (MoneyTool.MoneyChange, which floors the amount), the                    \
       research test, a technology switched on or off on a tile with what follows from it                        \
       (ResearchManager.UpdateTech and AfterToggleResearch), and the end of every trade contract when            \
       the trade centre goes (TradeContractManager.ClearTradeContract). */                                       \
    HOOK(MoneyChange, void(float amount))                                                                        \
    HOOK(ResearchFinishCheck, bool(std::string_view name))                                                       \
    HOOK(UpdateTech, void(state::TileData& tile, std::string_view TechName, bool IsAddTech))                     \
    /* The technologies the tiles of a block type may install, in table order                                    \
       (ResearchManager.BlockTypeResearchDict). */                                                               \
    HOOK(TechsOf, std::vector<std::string>(std::string_view BlockType))                                          \
    /* Every other tile of the tile's type takes exactly its technologies                                        \
       (ResearchManager.SyncAllTechBySameBlockType). */                                                          \
    HOOK(SyncAllTech, void(const state::TileData& tile))                                                         \
    HOOK(ClearTradeContract, void())                                                                             \
                                                                                                                 \
    /* Whether the day clock advances (DateManager.GameResume); the crane moves only then. */                    \
    HOOK(GameResume, bool())                                                                                     \
    /* Whether no play time passes at all: the day clock has not begun its days, or a maintainers'               \
       run stands at its limit. The crane stands still then, its pause at a layer too, so a run                  \
       resumed from its save goes on with the crane where the run played straight through has it. */             \
    HOOK(TimeStands, bool())

struct ConstructionServices {
    VELTRANE_HOOKS(ConstructionServices, "ConstructionServices", VELTRANE_CONSTRUCTION_SERVICES)
};

}  // namespace veltrane::construction
