/*
 * Connects a newly opened city to the construction code and the other systems around it. OpenCity
 * publishes pointers to the city's parts, resets the construction state and then fills tables of
 * callbacks: services that construction calls, and hooks through which the clock, land price,
 * economy and growth code call back. The callbacks that need the city hold a reference to the
 * context and look up their target at each call, so the context must outlive them.
 */
#include "construction/city_wiring.h"

#include "construction/demolish_all.h"
#include "construction/news_checks.h"
#include "construction/range_manager.h"
#include "construction/task_manager.h"
#include "construction/tile_setup.h"
#include "construction/worksite.h"
#include "economy/city_level_up.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "economy/research_manager.h"
#include "economy/trade_contracts.h"
#include "map/land_price_tool.h"
#include "map/map_hooks.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/date_manager.h"
#include "simulation/density_manager.h"
#include "simulation/growth_city.h"
#include "simulation/growth_hooks.h"
#include "simulation/man_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"
#include "state/text_lists.h"

#include <algorithm>
#include <optional>

namespace veltrane::construction {
namespace {

// The growth passes' view of the context's city, or nothing while it has no map services.
std::optional<simulation::GrowthCity> GrowthWorld(game::GameContext& context) {
    // The six parts tested are those dereferenced below. If one is missing the caller gets
    // nothing, and the services built on this then do nothing or return 0.
    const CityParts* parts = LiveCityParts(context);
    if (!parts || !parts->city || !parts->grid || !parts->records || !parts->paths || !parts->ranges || !parts->view) {
        return std::nullopt;
    }
    return simulation::GrowthCity{context,      *parts->city,   *parts->grid, *parts->records,
                                  *parts->paths, *parts->ranges, *parts->view, context.Get<simulation::GrowthHooks>()};
}

// Runs `act` on the context's worksite while a city runs in it.
template <class Act>
void OnSite(game::GameContext& context, Act act) {
    // With no city running, the action is skipped without a word. The worksite lives only for this
    // call, so an action must not keep a reference to it.
    if (std::optional<Worksite> site = Worksite::Open(context)) act(*site);
}

// Fills the part of ConstructionServices that needs the running simulation: effects, land price,
// density and clock. The city's services are fetched inside each callback and not captured here,
// so a call reaches whatever the context holds at that time.
void UseClockServices(game::GameContext& context) {
    ConstructionServices& services = context.Get<ConstructionServices>();
    services.CalEffect = [&context](state::TileData& tile, bool add) {
        simulation::CityServices::Of(context).Effects().CalEffect(tile, add);
    };
    services.TileEffectUpdate = [&context](state::TileData& tile) {
        simulation::CityServices::Of(context).Effects().TileEffectUpdate(tile);
    };
    // Assigned directly because it needs nothing from the context, unlike its neighbours.
    services.OriginBlockTypeToLandPrice = map::LandPriceTool::OriginBlockTypeToLandPrice;
    services.ReturnWealthLevelMAX = [&context](const state::TileData& tile) {
        return map::LandPriceTool::ReturnWealthLevelMAX(tile, simulation::CityServices::Of(context).City().Date);
    };
    // Asked without opening a window, the test only reads the tile.
    services.CanUpgradeDensity = [&context](const state::TileData& tile) {
        return context.Get<simulation::DensityManager>().CanUpgradeDensity(context, const_cast<state::TileData&>(tile), false, false);
    };
    // Answers from the set of tile ids the density manager holds, without running any upgrade
    // test.
    services.UpgradedToday = [&context](const state::TileData& tile) {
        return context.Get<simulation::DensityManager>().UpgradedTiles.contains(tile.ID);
    };
    services.BlockUpgradeCost = simulation::DensityManager::BlockUpgradeCost;
    services.PaidDensityUp = [&context](state::TileData& tile) {
        context.Get<simulation::DensityManager>().PaidDensityUp(context, tile);
    };
    services.DensityConditions = [&context](const state::TileData& tile) {
        return context.Get<simulation::DensityManager>().ConditionsOf(context, tile);
    };
    services.TileDensityUpgrade = [&context](state::TileData& tile, int32_t NewLevel) {
        context.Get<simulation::DensityManager>().TileDensityUpgrade(context, tile, NewLevel);
    };
    services.DensityDown = [&context](state::TileData& tile) {
        context.Get<simulation::DensityManager>().DensityDown(context, tile);
    };
    services.GameResume = [&context] { return context.Get<simulation::DateState>().GameResume; };
    services.TimeStands = [&context] {
        const simulation::DateState& clock = context.Get<simulation::DateState>();
        // Time stands both before the clock has started and once it has hit its run limit; a clock
        // that is started and below the limit gives false.
        return !clock.Started || clock.AtRunLimit;
    };
}

// Fills the opposite direction: calls from the clock and land price code into construction. Those
// that need a worksite go through OnSite and so fall silent without a city, while the questions
// about a mass demolition read ConstructionState directly.
void FillClockHooks(game::GameContext& context) {
    simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    clock.RangeManager.Update = [&context] { OnSite(context, [](Worksite& site) { RangeManager::Update(site); }); };
    clock.TaskManager.GeneraTaskCheck = [&context](bool overMonth) {
        OnSite(context, [overMonth](Worksite& site) { TaskManager::GeneraTaskCheck(site, overMonth); });
    };
    clock.TaskManager.AddDensityDownAlert = [&context](state::TileData& tile, std::string_view kind) {
        // Capturing by reference is fine in this inner function because OnSite runs it before
        // returning; the outer one is stored and so captures only the context.
        OnSite(context, [&](Worksite& site) { TaskManager::AddDensityDownAlert(site, tile, kind); });
    };
    clock.TaskManager.ClearTask = [&context](state::TileData& tile) {
        OnSite(context, [&](Worksite& site) { TaskManager::ClearTask(site, tile); });
    };
    clock.AllDestoryWindowClass.IsDestorying = [&context] {
        return context.Get<ConstructionState>().demolishAll.IsDestorying();
    };
    clock.AllDestoryWindowClass.DestoryAll = [&context] { OnSite(context, [](Worksite& site) { DemolishAll::DestoryAll(site); }); };
    clock.AllDestoryWindowClass.TotalTileCount = [&context] { return context.Get<ConstructionState>().demolishAll.TotalTileCount; };
    // The count goes to -1, not 0, so an ended run can be told from a count of zero tiles.
    clock.AllDestoryWindowClass.EndRun = [&context] { context.Get<ConstructionState>().demolishAll.TotalTileCount = -1; };
    // The paid density raise pays through the economy's one writer of money.
    if (!clock.MoneyTool.MoneyChange) {
        // Set only while the hook is empty, so a writer installed earlier stays, and opening
        // another city does not replace it.
        clock.MoneyTool.MoneyChange = [&context](float amount) {
            economy::MoneyTool::MoneyChange(economy::CityOf(context), context.Get<economy::MoneyState>(), amount);
        };
    }

    // These alerts belong to the land price code's own hook table, but end in the same TaskManager
    // and news checks as the clock's.
    map::LandPriceHooks& landPrice = context.Get<map::LandPriceHooks>();
    landPrice.TaskManager.AddLackOfLandPriceAlert = [&context](state::TileData& tile) {
        OnSite(context, [&](Worksite& site) { TaskManager::AddLackOfLandPriceAlert(site, tile); });
    };
    landPrice.TaskManager.AddLackOfTechAlert = [&context](state::TileData& tile) {
        OnSite(context, [&](Worksite& site) { TaskManager::AddLackOfTechAlert(site, tile); });
    };
    landPrice.NewsPaperWindowClass.FirstBuildCheck = [&context](std::string_view key) {
        OnSite(context, [key](Worksite& site) { FirstBuildCheck(site, key); });
    };
    clock.NewsPaperWindowClass.MaxLandPriceCheck = [&context] { OnSite(context, [](Worksite& site) { MaxLandPriceCheck(site); }); };
}

}  // namespace

void OpenCity(game::GameContext& context) {
    simulation::CityServices& city = simulation::CityServices::Of(context);
    // These are plain pointers into the CityServices object and own nothing, so they hold only as
    // long as that object's parts stay where they are.
    context.Emplace<CityParts>(CityParts{&city.City(), &city.Settings(), &city.Grid(), &city.Ranges(), &city.Records(),
                                         &city.Paths(), &city.View()});
    ConstructionState& running = context.Get<ConstructionState>();
    // The ticked building types are moved out before the reset and put back after it, so this
    // choice carries over to the next city while all other construction state starts afresh.
    std::vector<std::string> ticked = std::move(running.demolishAll.DestoryBlockTypeList);
    running = ConstructionState{};
    running.demolishAll.DestoryBlockTypeList = std::move(ticked);
    // This call and the next fill different members of ConstructionServices, so neither undoes the
    // other. The reset above must stay ahead of them, so that nothing they set off could be wiped.
    UseClockServices(context);
    InstallCityServices(context);
    FillClockHooks(context);
}

// Installs the services that work from the economy's view of the city and, for production and
// satisfaction, from a GrowthCity built on demand. It does not touch CityServices itself. Calling
// it again simply overwrites the same callbacks.
void InstallCityServices(game::GameContext& context) {
    // The level-up's snapshot is the one the tile actions take.
    context.Get<economy::LevelUpHooks>().RecordTimeMachine = [&context] { context.Get<UiHooks>().RecordTimeMachine(); };
    ConstructionServices& services = context.Get<ConstructionServices>();
    // Unlike the clock's hook of the same name, this one is replaced at every call; both lead to
    // the same MoneyTool function.
    services.MoneyChange = [&context](float amount) {
        economy::MoneyTool::MoneyChange(economy::CityOf(context), context.Get<economy::MoneyState>(), amount);
    };
    services.ResearchFinishCheck = [&context](std::string_view name) {
        return economy::ResearchManager::ResearchFinishCheck(name, economy::CityOf(context), economy::SettingsOf(context));
    };
    services.UpdateTech = [&context](state::TileData& tile, std::string_view name, bool on) {
        economy::ResearchManager::UpdateTech(tile, name, on, economy::CityOf(context), context.Get<economy::EconomyServices>());
    };
    services.SyncAllTech = [&context](const state::TileData& tile) {
        economy::ResearchManager::SyncAllTechBySameBlockType(tile, economy::CityOf(context), context.Get<economy::EconomyServices>());
    };
    services.TechsOf = [&context](std::string_view type) {
        const std::vector<std::string>* techs = context.Get<economy::ResearchState>().BlockTypeResearchDict.find(type);
        // The list is returned as a copy, so a caller can keep it or change it; a type without
        // technologies gives an empty list.
        return techs ? *techs : std::vector<std::string>();
    };
    services.ClearTradeContract = [&context] { economy::TradeContractManager::ClearTradeContract(economy::CityOf(context)); };
    services.CountProduction = [&context](state::TileData& tile) {
        if (std::optional<simulation::GrowthCity> world = GrowthWorld(context)) {
            // One manager object serves both steps for this single tile: Update comes first and
            // Update_Finish closes the same run. A new object in between would lose whatever the
            // first step left in it.
            simulation::ProduceManager produce(*world);
            produce.Update(tile);
            produce.Update_Finish();
        }
    };
    services.IsComInSupplyRange = [&context](state::TileData& tile) {
        if (std::optional<simulation::GrowthCity> world = GrowthWorld(context)) simulation::ManManager_V2(*world).IsComInSupplyRange(tile);
    };
    services.ReturnNeedValue = [&context](const state::TileData& tile, std::string_view kind) {
        std::optional<simulation::GrowthCity> world = GrowthWorld(context);
        // Without map services the need reads as 0, and so does the present value below, so a
        // caller cannot tell this case from a real 0.
        return world ? simulation::SatisfactionManager(*world).ReturnNeedValue(tile, kind) : 0.0f;
    };
    services.ReturnNowValue = [&context](const state::TileData& tile, std::string_view kind) {
        std::optional<simulation::GrowthCity> world = GrowthWorld(context);
        return world ? simulation::SatisfactionManager(*world).ReturnNowValue(tile, kind) : 0.0f;
    };

    // Gives the economy the same district update the clock hook runs, again only while a city is
    // open.
    context.Get<economy::EconomyServices>().hooks.districts = [&context] {
        if (std::optional<Worksite> site = Worksite::Open(context)) RangeManager::Update(*site);
    };
    simulation::GrowthHooks& growth = context.Get<simulation::GrowthHooks>();
    // Needs no context, since the district kinds come from static lookups. A district name that is
    // not known gives false, the same answer as a building that is not among its elements.
    growth.IsDistrictElement = [](std::string_view district, std::string_view blockType) {
        const RangeManager::Kind* kind = RangeManager::FindKind(district);
        return kind && std::find(kind->elements.begin(), kind->elements.end(), blockType) != kind->elements.end();
    };
    growth.DistrictProduceBonus = [](const state::TileData& tile) {
        // The first kind found on the tile decides and the search stops, so bonuses of several
        // districts do not add up. The order of RangeProduceKinds is therefore their priority, and
        // each name in it must be one FindKind knows.
        for (const std::string_view name : RangeManager::RangeProduceKinds()) {
            if (state::ListHolds(tile.GuihuaSpecialEffectList, name)) return RangeManager::FindKind(name)->produce;
        }
        return 0.0f;
    };
}

}  // namespace veltrane::construction
