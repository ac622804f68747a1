/*
 * Connects the day clock to the growth managers by storing lambdas in the context's GrowthPasses
 * and GrowthHooks. A call that works on the city assembles a fresh GrowthCity, builds a manager
 * over it, runs one method and discards both. Nothing in the managers therefore survives between
 * calls; whatever must last from step to step lives in the state objects that ResetRunningState
 * replaces when a city is opened.
 */
#include "simulation/growth_wiring.h"

#include "simulation/city_services.h"
#include "simulation/com_manager_v2.h"
#include "simulation/demand_manager.h"
#include "simulation/density_manager.h"
#include "simulation/edu_manager.h"
#include "simulation/growth_passes.h"
#include "simulation/guanguang_manager.h"
#include "simulation/man_manager_v2.h"
#include "simulation/office_manager.h"
#include "simulation/population_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"
#include "simulation/work_manager.h"

namespace veltrane::simulation {

GrowthCity GrowthWorld(game::GameContext& context) {
    CityServices& services = CityServices::Of(context);
    // The braces fill GrowthCity by position, so this order must follow the order in which it
    // takes its parts.
    return GrowthCity{context,          services.City(),   services.Grid(), services.Records(),
                      services.Paths(), services.Ranges(), services.View(), context.Get<GrowthHooks>()};
}

void InstallGrowth(game::GameContext& context) {
    // The lambdas keep this pointer, so the context must stay at the same address for as long as
    // the hooks can be called.
    game::GameContext* c = &context;
    GrowthPasses& passes = context.Get<GrowthPasses>();
    passes.WorkManager.Update_Pre = [c] { WorkManager(GrowthWorld(*c)).Update_Pre(); };
    passes.WorkManager.IsValidTile = [](state::TileData& tile) { return WorkManager::IsValidTile(tile); };
    passes.WorkManager.CalEnoughTiles = [c](state::TileData& tile) { WorkManager(GrowthWorld(*c)).CalEnoughTiles(tile); };
    passes.WorkManager.Update_After = [c] { WorkManager(GrowthWorld(*c)).Update_After(); };
    // The manager keeps only a reference to the temporary GrowthCity, which lives until the end of
    // this full expression. Construction and call must stay in one expression; a manager stored in
    // a variable would be left with a dangling world_.
    passes.PopulationManager_V2.Update = [c] { PopulationManager_V2(GrowthWorld(*c)).Update(); };
    passes.ManManager_V2.Update = [c] { ManManager_V2(GrowthWorld(*c)).Update(); };
    passes.ComManager_V2.Update = [c] { ComManager_V2(GrowthWorld(*c)).Update(); };
    passes.OfficeManager.Update = [c] { OfficeManager(GrowthWorld(*c)).Update(); };
    passes.EduManager.Update = [c](bool OverMonth) { EduManager(GrowthWorld(*c)).Update(OverMonth); };
    passes.EduManager.CalStudentAndUpdateEduLevel = [c](bool OverMonth) {
        EduManager(GrowthWorld(*c)).CalStudentAndUpdateEduLevel(OverMonth);
    };
    passes.SatisfactionManager.UpdateBuildIngUnlockState = [c] {
        SatisfactionManager(GrowthWorld(*c)).UpdateBuildIngUnlockState();
    };
    passes.SatisfactionManager.IsValidTile = [](state::TileData& tile) { return SatisfactionManager::IsValidTile(tile); };
    passes.SatisfactionManager.Update = [c](state::TileData& tile) { SatisfactionManager(GrowthWorld(*c)).Update(tile); };
    passes.ProduceManager.Update_Pre = [c] { ProduceManager(GrowthWorld(*c)).Update_Pre(); };
    passes.ProduceManager.IsValidTile = [](state::TileData& tile) { return ProduceManager::IsValidTile(tile); };
    passes.ProduceManager.Update = [c](state::TileData& tile) { ProduceManager(GrowthWorld(*c)).Update(tile); };
    passes.ProduceManager.Update_Finish = [c] { ProduceManager(GrowthWorld(*c)).Update_Finish(); };

    // Only these members are assigned. Others, such as the Trip hook the managers call, keep
    // whatever they already hold.
    GrowthHooks& hooks = context.Get<GrowthHooks>();
    hooks.ReturnLandPriceRaid = [c](const state::TileData& tile) { return CityServices::Of(*c).LandPrice().ReturnLandPriceRaid(tile); };
    hooks.ReturnLandPriceRaidRange = [](const state::TileData& tile) { return map::LandPriceTool::ReturnLandPriceRaidRange(tile); };
    hooks.AllBuildingsUnlocked = [c] { return CityServices::Of(*c).Settings().BuildingUnlock_V2; };
}

void ResetRunningState(game::GameContext& context) {
    context.Emplace<WorkState>();
    // A new PopulationState has Started false, which makes the next residents step read its cycle
    // counters from the newly opened city.
    context.Emplace<PopulationState>();
    context.Emplace<IndustryState>();
    context.Emplace<CommerceState>();
    context.Emplace<OfficeState>();
    context.Emplace<ProduceState>();
    context.Emplace<TourismState>();
    context.Emplace<EduState>();
    context.Emplace<SatisfactionState>();
    context.Emplace<DemandManager>();
    context.Emplace<DensityManager>();
}

}  // namespace veltrane::simulation
