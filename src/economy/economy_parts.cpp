/*
 * Builds the list of context parts for the economy by taking the simulation's list and appending
 * the economy's own types, so one call gives both layers.
 */
#include "economy/economy_parts.h"

#include "economy/achievements.h"
#include "economy/budget.h"
#include "economy/city_level_up.h"
#include "economy/competitions.h"
#include "economy/economy_services.h"
#include "economy/gdp_manager.h"
#include "economy/income_manager.h"
#include "economy/maintenance.h"
#include "economy/money_tool.h"
#include "economy/research_manager.h"
#include "economy/trade_contracts.h"
#include "simulation/simulation_parts.h"

namespace veltrane::economy {

game::PartList EconomyParts() {
    // Starting from the simulation's list keeps its parts ahead of the economy's, the order the
    // header promises.
    game::PartList parts = simulation::SimulationParts();
    // The services and the money write to the developer trace.
    parts.Add<EconomyCity, EconomyServices, MoneyState, LevelUpHooks>();
    parts.Add<MaintainState, IncomeState, BudgetState, CompetitionState, GDPState, ContractState, ResearchState,
              AchieveDisplay>();
    return parts;
}

}  // namespace veltrane::economy
