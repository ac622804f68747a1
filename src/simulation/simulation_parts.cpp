/*
 * Lists the types that the game context holds for the simulation, by taking the map library's list
 * and adding to it.
 */
#include "simulation/simulation_parts.h"

#include "map/map_parts.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/com_manager_v2.h"
#include "simulation/date_manager.h"
#include "simulation/day_clock_holds.h"
#include "simulation/demand_manager.h"
#include "simulation/density_manager.h"
#include "simulation/edu_manager.h"
#include "simulation/growth_hooks.h"
#include "simulation/growth_passes.h"
#include "simulation/guanguang_manager.h"
#include "simulation/man_manager_v2.h"
#include "simulation/office_manager.h"
#include "simulation/population_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"
#include "simulation/work_manager.h"

namespace veltrane::simulation {

game::PartList SimulationParts() {
    game::PartList parts = map::MapParts();
    parts.Add<ClockHooks, GrowthHooks, GrowthPasses, DateState, DayClockHolds, CommandedHold>();
    // ProduceManager and SatisfactionManager hold only a reference to their state, fetched by its
    // type. The sums, unlock flags and low-score list therefore live apart from the managers and
    // outlast any one of them.
    parts.Add<WorkState, PopulationState, IndustryState, CommerceState, OfficeState, ProduceState, TourismState, EduState,
              SatisfactionState, DemandManager, DensityManager>();
    // The map services the game scene's build makes for its city.
    parts.AddFromAssembly<CityServices>();
    return parts;
}

}  // namespace veltrane::simulation
