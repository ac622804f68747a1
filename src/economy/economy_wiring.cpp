/*
 * Connects the economy's rules to the hook tables of the clock, the growth passes, the map and the
 * money. Most hooks are lambdas that keep the context pointer and look up the city and the shared
 * state when they run. Installing therefore needs no open city, but a hook that reaches CityOf or
 * SettingsOf throws if none is open by then. Calls also go the other way: the economy's own hooks
 * lead back to the simulation's services and the clock's interface hooks.
 */
#include "economy/economy_wiring.h"

#include "economy/achievements.h"
#include "economy/budget.h"
#include "economy/economy_services.h"
#include "economy/evaluation.h"
#include "economy/gdp_manager.h"
#include "economy/income_manager.h"
#include "economy/loans.h"
#include "economy/maintenance.h"
#include "economy/money_tool.h"
#include "economy/officer.h"
#include "economy/research_manager.h"
#include "economy/trade_contracts.h"
#include "economy/trade_manager.h"
#include "map/map_hooks.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/growth_hooks.h"

namespace veltrane::economy {
namespace {

// The lambdas copy the pointer and not the context, so the context must stay alive at the same
// address for as long as any hook can be called.
void FillClockHooks(game::GameContext* c) {
    simulation::ClockHooks& hooks = c->Get<simulation::ClockHooks>();
    hooks.AchieveManager.CheckComplete = [c] {
        AchieveManager::CheckComplete(CityOf(*c), SettingsOf(*c), c->Get<AchieveDisplay>(), c->Get<EconomyServices>());
    };
    hooks.LoanWindowClass.CalLoanSettlement = [c] { LoanWindowClass::CalLoanSettlement(CityOf(*c)); };
    hooks.MoneyTool.MoneyChange = [c](float value) { MoneyTool::MoneyChange(CityOf(*c), c->Get<MoneyState>(), value); };
    hooks.OfficerWindowClass.Salary = [] { return OfficerWindowClass::Salary; };
    // Writes the amount the caller reports as paid to the city, while the hook above only supplies
    // the salary figure.
    hooks.OfficerWindowClass.SetSalary_Sent = [c](float paid) { CityOf(*c).Salary_Sent = paid; };
    // The hook's signature carries a flag that the research update has no use for, so it is left
    // unnamed.
    hooks.ResearchManager.Update = [c](bool) {
        ResearchManager::Update(CityOf(*c), SettingsOf(*c), c->Get<EconomyServices>());
    };
    // The caller supplies only the level; the difficulty comes from the city open at that moment.
    hooks.ResearchManager.ResearchCostCheck = [c](int32_t level) {
        return ResearchManager::ResearchCostCheck(level, CityOf(*c).GameDifficulty);
    };
    hooks.TradeContractManager.UpdateUpgradePoint = [c](bool OverMonth) {
        TradeContractManager::UpdateUpgradePoint(CityOf(*c), OverMonth);
    };
    hooks.TradeManager.Update = [c] { TradeManager::Update(CityOf(*c), c->Get<ContractState>()); };
    // The before, per-tile and later passes all work on the same IncomeState and GDPState of the
    // context, so figures can carry over from one to the next. Only the later pass is also given
    // the BudgetState.
    hooks.IncomeManager.UpdateBefore = [c] { IncomeManager::UpdateBefore(c->Get<IncomeState>(), c->Get<GDPState>()); };
    hooks.IncomeManager.IsValidTile = [](state::TileData& tile) { return IncomeManager::IsValidTile(tile); };
    hooks.IncomeManager.Update = [c](state::TileData& tile) {
        IncomeManager::Update(tile, CityOf(*c), c->Get<IncomeState>(), c->Get<GDPState>());
    };
    hooks.IncomeManager.UpdateLater = [c] {
        IncomeManager::UpdateLater(CityOf(*c), c->Get<IncomeState>(), c->Get<GDPState>(), c->Get<BudgetState>());
    };
    // Replaces the recorded cost lines as a whole, so a repeated call does not add them up twice.
    hooks.Budget.RecordCosts = [c] { c->Get<BudgetState>().costs = Budget::CostLines(CityOf(*c)); };
    hooks.Evaluation.EvaluateLatest = [c] {
        Evaluation::EvaluateLatest(CityOf(*c), SettingsOf(*c), c->Get<MoneyState>(), c->Get<EconomyServices>());
    };
}

void FillGrowthHooks(game::GameContext* c) {
    simulation::GrowthHooks& hooks = c->Get<simulation::GrowthHooks>();
    hooks.GetGDPBonusLevel = [c] { return GDPManager::GetGDPBonusLevel(CityOf(*c)); };
    hooks.GetIndustryType = [c](std::string_view type) { return GDPManager::GetIndustryType(type, c->Get<GDPState>()); };
    hooks.GetMaxIndustryGDP = [c] { return GDPManager::GetMaxIndustryGDP(CityOf(*c)); };
    // Assigned directly because the function needs nothing from the context, unlike its
    // neighbours.
    hooks.EconomyTypeGDPBonus = GDPManager::EconomyTypeGDPBonus;
    hooks.ResearchEffect = [c](std::string_view name) { return ResearchManager::ResearchEffect(name, CityOf(*c)); };
    hooks.ResearchFinished = [c](std::string_view name) {
        return ResearchManager::ResearchFinishCheck(name, CityOf(*c), SettingsOf(*c));
    };
    hooks.GetMaintainCostByTile = [c](const state::TileData& tile) {
        return MaintainManager::GetMaintainCostByTile(tile, 0, CityOf(*c), c->Get<MaintainState>());
    };

    map::EconomyQueries& queries = c->Get<map::EconomyQueries>();
    // Copies the hook set above, so this must come after that assignment or the map would receive
    // an empty one. It is a copy: replacing the growth hook later does not change the map's.
    queries.ResearchEffect = hooks.ResearchEffect;
    // The two price queries depend on the level alone, so they capture nothing and work without an
    // open city.
    queries.ResearchLabPriceUp = [](int32_t level) { return ResearchManager::ResearchLabPriceUp(level); };
    queries.TradeCenterPriceUp = [](int32_t level) { return TradeManager::TradeCenterPriceUp(level); };
}

// The economy's own hooks that the map and the clock's owners answer.
void FillEconomyHooks(game::GameContext* c) {
    EconomyHooks& hooks = c->Get<EconomyServices>().hooks;
    hooks.alert = [c](std::string_view key) {
        // Translates the key here, so callers of the alert hook pass keys and not finished texts.
        // AddAlert is looked up at the time of the call and may be filled after the economy is
        // installed.
        map::CallHook(c->Get<simulation::ClockHooks>().EventManager.AddAlert, c->Get<EconomyServices>().T(key));
    };
    hooks.tileEffects = [c](state::TileData& tile, bool add) { simulation::CityServices::Of(*c).Effects().CalEffect(tile, add); };
    hooks.landPriceAround = [c](state::TileData& centre, int32_t rings) {
        simulation::CityServices& services = simulation::CityServices::Of(*c);
        const map::RangeTable* table = services.Ranges().Table();
        // The ring lookup below relies on the range table. Without a table, or when it does not
        // hold this tile and number of rings, no price is recomputed, not even the centre's.
        if (!table || !table->Holds(centre.ID, rings)) return;
        for (const int32_t id : services.Ranges().ReturnGivenIDRangeID(centre.ID, rings)) {
            state::TileData* tile = services.Grid().TileById(id);
            // An id in range may have no tile in the grid; it is skipped and the rest are still
            // updated.
            if (!tile) continue;
            // Set before the call below, so CalLandPrice already sees the flag on this tile.
            tile->IsUpdateBuildingLandPrice = true;
            services.LandPrice().CalLandPrice(*tile, false);
        }
    };
    // This hook belongs to MoneyState and not to EconomyHooks, which lets the money code ask for a
    // refresh without knowing the interface.
    c->Get<MoneyState>().hooks.refreshHud = [c] { map::CallHook(c->Get<simulation::ClockHooks>().UIClass.RefreshUI); };
}

}  // namespace

// The context must already hold the parts these functions fetch. None of the three reads at
// install time what another fills, so their order is free, and a second call simply assigns the
// hooks again.
void InstallEconomy(game::GameContext& context) {
    FillClockHooks(&context);
    FillGrowthHooks(&context);
    FillEconomyHooks(&context);
}

}  // namespace veltrane::economy
