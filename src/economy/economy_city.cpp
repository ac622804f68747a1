/*
 * Switches the economy from one city to another inside the shared game context. OpenCity first
 * stores the city and settings, then gives the command runner a purse, empties the per-city states
 * and rebuilds the derived data from the new city. CloseCity only empties the stored city and
 * settings and leaves the other states for the next OpenCity to replace.
 */
#include "economy/economy_city.h"

#include "economy/budget.h"
#include "economy/competitions.h"
#include "economy/economy_services.h"
#include "economy/exchange_shop.h"
#include "economy/gdp_manager.h"
#include "economy/income_manager.h"
#include "economy/loans.h"
#include "economy/maintenance.h"
#include "economy/money_tool.h"
#include "economy/research_manager.h"
#include "economy/trade_contracts.h"
#include "economy/trade_manager.h"
#include "game/command.h"

namespace veltrane::economy {

void OpenCity(game::GameContext& context, state::GameData& city, state::SystemData& settings) {
    // The purse below looks the city up at each call instead of holding it, so it follows
    // whichever city is stored here.
    context.Get<EconomyCity>() = EconomyCity{&city, &settings};
    // The runner charges every command through the one writer of the money.
    context.Get<game::CommandPurse>() = game::CommandPurse{
        [&context] { return CityOf(context).Money; },
        [&context](float amount) { MoneyTool::MoneyChange(CityOf(context), context.Get<MoneyState>(), amount); }};
    context.Get<MaintainState>() = MaintainState{};
    context.Get<IncomeState>() = IncomeState{};
    context.Get<BudgetState>() = BudgetState{};
    context.Get<CompetitionState>() = CompetitionState{};
    GDPManager::PreCalBlockTypeToGDPType(context.Get<GDPState>(), context.Get<tables::BlockRegistry>());
    TradeManager::RebuildTradeData(city);
    TradeContractManager::Rebuild(city, context.Get<ContractState>());
    ResearchManager::InitResearch(city, context.Get<ResearchState>());
    ExchangeBuildingManager::Init(city);
    LoanWindowClass::CreateLoanOffers(city);
}

void CloseCity(game::GameContext& context) {
    if (EconomyCity* opened = context.Find<EconomyCity>()) *opened = EconomyCity{};
}

}  // namespace veltrane::economy
