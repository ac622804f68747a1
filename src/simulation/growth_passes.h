/*
 * Describes the growth steps as one macro table that GrowthPasses expands into its hooks, so
 * callers need no manager's header. Steps that take a tile leave the loop over the tiles to the
 * caller, with IsValidTile as the filter; the others take no tile and cover their work in one
 * call. WorkManager and ProduceManager also have a step for before the tiles and one for after
 * them. The education level update is a hook of its own beside the education Update, which runs it
 * too when OverMonth is true.
 */
#pragma once

#include "game/hook_table.h"
#include "state/tile_data.h"

#include <functional>

namespace veltrane::simulation {

// The growth steps that the daily and the continuous pass call, in their managers' names. The
// growth rules fill them in the game context.
#define VELTRANE_GROWTH_PASSES(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                   \
    GROUP(WorkManager,                                                                                           \
          HOOK(Update_Pre, void())                                                                               \
          HOOK(IsValidTile, bool(state::TileData& tile))                                                         \
          HOOK(CalEnoughTiles, void(state::TileData& tile))                                                      \
          HOOK(Update_After, void()))                                                                            \
    GROUP(PopulationManager_V2, HOOK(Update, void()))                                                            \
    GROUP(ManManager_V2, HOOK(Update, void()))                                                                   \
    GROUP(ComManager_V2, HOOK(Update, void()))                                                                   \
    GROUP(OfficeManager, HOOK(Update, void()))                                                                   \
    GROUP(EduManager,                                                                                            \
          HOOK(Update, void(bool OverMonth))                                                                     \
          HOOK(CalStudentAndUpdateEduLevel, void(bool OverMonth)))                                               \
    GROUP(SatisfactionManager,                                                                                   \
          HOOK(UpdateBuildIngUnlockState, void())                                                                \
          HOOK(IsValidTile, bool(state::TileData& tile))                                                         \
          HOOK(Update, void(state::TileData& tile)))                                                             \
    GROUP(ProduceManager,                                                                                        \
          HOOK(Update_Pre, void())                                                                               \
          HOOK(IsValidTile, bool(state::TileData& tile))                                                         \
          HOOK(Update, void(state::TileData& tile))                                                              \
          HOOK(Update_Finish, void()))

// A new step needs only an entry in the table above. The table must keep all four macro
// parameters, even those it does not use, because the expansion passes them by position. Unlike
// GrowthHooks, this struct adds no readers that answer for an empty hook.
struct GrowthPasses {
    VELTRANE_HOOKS(GrowthPasses, "GrowthPasses", VELTRANE_GROWTH_PASSES)
};

}  // namespace veltrane::simulation
