/*
 * Registers the hooks a built city depends on with the context's RequiredHooks, each under a name.
 * The hook groups are taken from the context one after another: clock, construction, growth,
 * economy and land price. They are read through const references, so this code fills no hook; it
 * only hands each one to Need. There are no conditions, so every call lists the same 44 entries.
 */
#include "startup/required_city_hooks.h"

#include "construction/ui_hooks.h"
#include "economy/economy_services.h"
#include "game/game_context.h"
#include "game/required_hooks.h"
#include "map/map_hooks.h"
#include "simulation/clock_hooks.h"
#include "simulation/growth_hooks.h"

namespace veltrane::startup {

void RequireCityHooks(game::GameContext& context) {
    game::RequiredHooks& required = context.Get<game::RequiredHooks>();
    const simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    // The label is typed by hand and nothing ties it to the argument beside it: when a member is
    // renamed or moved, the compiler catches the argument but not the string.
    required.Need("ClockHooks.MoneyTool.MoneyChange", clock.MoneyTool.MoneyChange);
    required.Need("ClockHooks.LoanWindowClass.CalLoanSettlement", clock.LoanWindowClass.CalLoanSettlement);
    required.Need("ClockHooks.OfficerWindowClass.SetSalary_Sent", clock.OfficerWindowClass.SetSalary_Sent);
    required.Need("ClockHooks.AchieveManager.CheckComplete", clock.AchieveManager.CheckComplete);
    required.Need("ClockHooks.ResearchManager.Update", clock.ResearchManager.Update);
    required.Need("ClockHooks.ResearchManager.ResearchCostCheck", clock.ResearchManager.ResearchCostCheck);
    required.Need("ClockHooks.TradeContractManager.UpdateUpgradePoint", clock.TradeContractManager.UpdateUpgradePoint);
    required.Need("ClockHooks.TradeManager.Update", clock.TradeManager.Update);
    // The members of a nested group are listed one by one, since each is a hook of its own:
    // filling IncomeManager.Update says nothing about UpdateBefore, IsValidTile or UpdateLater. A
    // hook added to a group needs its own line here to be required.
    required.Need("ClockHooks.IncomeManager.UpdateBefore", clock.IncomeManager.UpdateBefore);
    required.Need("ClockHooks.IncomeManager.IsValidTile", clock.IncomeManager.IsValidTile);
    required.Need("ClockHooks.IncomeManager.Update", clock.IncomeManager.Update);
    required.Need("ClockHooks.IncomeManager.UpdateLater", clock.IncomeManager.UpdateLater);
    required.Need("ClockHooks.Budget.RecordCosts", clock.Budget.RecordCosts);
    required.Need("ClockHooks.Evaluation.EvaluateLatest", clock.Evaluation.EvaluateLatest);
    required.Need("ClockHooks.RangeManager.Update", clock.RangeManager.Update);
    required.Need("ClockHooks.TaskManager.GeneraTaskCheck", clock.TaskManager.GeneraTaskCheck);
    required.Need("ClockHooks.TaskManager.AddDensityDownAlert", clock.TaskManager.AddDensityDownAlert);
    required.Need("ClockHooks.TaskManager.ClearTask", clock.TaskManager.ClearTask);
    required.Need("ClockHooks.AllDestoryWindowClass.IsDestorying", clock.AllDestoryWindowClass.IsDestorying);
    required.Need("ClockHooks.AllDestoryWindowClass.DestoryAll", clock.AllDestoryWindowClass.DestoryAll);
    required.Need("ClockHooks.AllDestoryWindowClass.TotalTileCount", clock.AllDestoryWindowClass.TotalTileCount);
    required.Need("ClockHooks.AllDestoryWindowClass.EndRun", clock.AllDestoryWindowClass.EndRun);
    // These two labels carry their namespace, unlike those of the other groups, so anything that
    // matches on labels has to allow for both forms.
    const construction::UiHooks& gates = context.Get<construction::UiHooks>();
    required.Need("construction::UiHooks.AllowBuildCityHall", gates.AllowBuildCityHall);
    required.Need("construction::UiHooks.AllowBuildResearchLab", gates.AllowBuildResearchLab);
    const simulation::GrowthHooks& growth = context.Get<simulation::GrowthHooks>();
    required.Need("GrowthHooks.GetGDPBonusLevel", growth.GetGDPBonusLevel);
    required.Need("GrowthHooks.GetIndustryType", growth.GetIndustryType);
    required.Need("GrowthHooks.GetMaxIndustryGDP", growth.GetMaxIndustryGDP);
    required.Need("GrowthHooks.ResearchEffect", growth.ResearchEffect);
    required.Need("GrowthHooks.ResearchFinished", growth.ResearchFinished);
    required.Need("GrowthHooks.AllBuildingsUnlocked", growth.AllBuildingsUnlocked);
    required.Need("GrowthHooks.GetMaintainCostByTile", growth.GetMaintainCostByTile);
    required.Need("GrowthHooks.IsDistrictElement", growth.IsDistrictElement);
    required.Need("GrowthHooks.DistrictProduceBonus", growth.DistrictProduceBonus);
    required.Need("GrowthHooks.ReturnLandPriceRaid", growth.ReturnLandPriceRaid);
    required.Need("GrowthHooks.ReturnLandPriceRaidRange", growth.ReturnLandPriceRaidRange);
    // The economy's hooks sit inside EconomyServices, so those services are what the context is
    // asked for, not the hooks by themselves.
    const economy::EconomyHooks& economy = context.Get<economy::EconomyServices>().hooks;
    required.Need("EconomyHooks.alert", economy.alert);
    required.Need("EconomyHooks.secretarySays", economy.secretarySays);
    required.Need("EconomyHooks.saveSettings", economy.saveSettings);
    required.Need("EconomyHooks.tileEffects", economy.tileEffects);
    required.Need("EconomyHooks.landPriceAround", economy.landPriceAround);
    required.Need("EconomyHooks.districts", economy.districts);
    // This TaskManager belongs to LandPriceHooks and is separate from the one in ClockHooks above;
    // its two alerts have to be filled even when the clock's task hooks are.
    const map::LandPriceHooks& landPrice = context.Get<map::LandPriceHooks>();
    required.Need("LandPriceHooks.TaskManager.AddLackOfLandPriceAlert", landPrice.TaskManager.AddLackOfLandPriceAlert);
    required.Need("LandPriceHooks.TaskManager.AddLackOfTechAlert", landPrice.TaskManager.AddLackOfTechAlert);
    required.Need("LandPriceHooks.NewsPaperWindowClass.FirstBuildCheck", landPrice.NewsPaperWindowClass.FirstBuildCheck);
}

}  // namespace veltrane::startup
