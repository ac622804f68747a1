#include "economy/economy_city.h"

#include "economy/achievements.h"
#include "economy/budget.h"
#include "economy/economy_services.h"
#include "economy/evaluation.h"
#include "economy/exchange_shop.h"
#include "economy/gdp_manager.h"
#include "economy/income_manager.h"
#include "economy/loans.h"
#include "economy/maintenance.h"
#include "economy/money_tool.h"
#include "economy/officer.h"
#include "economy/research_manager.h"
#include "economy/trade_contracts.h"
#include "economy/trade_manager.h"

namespace veltrane::economy {

void OpenCity(state::GameContext& context, state::GameData& city, state::SystemData& settings) {
    context.Get<EconomyCity>() = EconomyCity{&city, &settings};
    context.Get<MaintainState>() = MaintainState{};
    context.Get<IncomeState>() = IncomeState{};
    context.Get<BudgetState>() = BudgetState{};
    GDPManager::PreCalBlockTypeToGDPType(context.Get<GDPState>(), tables::BlockStaticData::Registry(context));
    TradeManager::RebuildTradeData(city);
    TradeContractManager::Rebuild(city, context.Get<ContractState>());
    ResearchManager::InitResearch(city, context.Get<ResearchState>());
    ExchangeBuildingManager::Init(city);
    LoanWindowClass::CreateLoanOffers(city);
}

void EconomyDayClock::MonthEnd(state::GameContext& context) {
    state::GameData& city = CityOf(context);
    LoanWindowClass::CalLoanSettlement(city);
    MoneyTool::MoneyChange(city, context.Get<MoneyState>(), city.Balance);
    OfficerWindowClass::MonthEnd(city);
}

void EconomyDayClock::DayStep(state::GameContext& context) {
    ResearchManager::Update(CityOf(context), SettingsOf(context), context.Get<EconomyServices>());
}

void EconomyDayClock::AfterDateStored(state::GameContext& context, bool overMonth) {
    TradeContractManager::UpdateUpgradePoint(CityOf(context), overMonth);
}

bool EconomyDayClock::EvaluationDay(state::GameContext& context) {
    return Evaluation::RecordAndEvaluate(CityOf(context), SettingsOf(context), context.Get<MoneyState>(),
                                         context.Get<EconomyServices>())
        .has_value();
}

void EconomyDayClock::EveryPass(state::GameContext& context) {
    AchieveManager::CheckComplete(CityOf(context), SettingsOf(context), context.Get<AchieveDisplay>(),
                                  context.Get<EconomyServices>());
}

void EconomyDayClock::TradePass(state::GameContext& context) {
    TradeManager::Update(CityOf(context), context.Get<ContractState>());
}

void EconomyDayClock::IncomePass(state::GameContext& context) {
    IncomeManager::RunPass(CityOf(context), context.Get<IncomeState>(), context.Get<GDPState>(),
                           context.Get<BudgetState>());
}

void EconomyDayClock::CostTotals(state::GameContext& context) {
    Budget::UpdateCostTotals(CityOf(context), context.Get<MaintainState>(), context.Get<BudgetState>());
}

}  // namespace veltrane::economy
