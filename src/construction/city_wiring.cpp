#include "construction/city_wiring.h"

#include "construction/range_manager.h"
#include "construction/worksite.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "economy/research_manager.h"
#include "economy/trade_contracts.h"
#include "simulation/growth_city.h"
#include "simulation/growth_hooks.h"
#include "simulation/man_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"

#include <algorithm>
#include <optional>

namespace veltrane::construction {
namespace {

// The growth passes' view of the context's city, or nothing while it has no map services.
std::optional<simulation::GrowthCity> GrowthWorld(state::GameContext& context) {
    const CityParts* parts = context.Find<CityParts>();
    if (!parts || !parts->city || !parts->grid || !parts->records || !parts->paths || !parts->ranges || !parts->view) {
        return std::nullopt;
    }
    return simulation::GrowthCity{context,      *parts->city,   *parts->grid, *parts->records,
                                  *parts->paths, *parts->ranges, *parts->view, context.Get<simulation::GrowthHooks>()};
}

}  // namespace

void InstallCityServices(state::GameContext& context) {
    CityServices& services = context.Get<CityServices>();
    services.MoneyChange = [&context](float amount) {
        economy::MoneyTool::MoneyChange(economy::CityOf(context), context.Get<economy::MoneyState>(), amount);
    };
    services.ResearchFinishCheck = [&context](std::string_view name) {
        return economy::ResearchManager::ResearchFinishCheck(name, economy::CityOf(context), economy::SettingsOf(context));
    };
    services.UpdateTech = [&context](state::TileData& tile, std::string_view name, bool on) {
        economy::ResearchManager::UpdateTech(tile, name, on, economy::CityOf(context), context.Get<economy::EconomyServices>());
    };
    services.TechsOf = [&context](std::string_view type) {
        const std::vector<std::string>* techs = context.Get<economy::ResearchState>().BlockTypeResearchDict.find(type);
        return techs ? *techs : std::vector<std::string>();
    };
    services.ClearTradeContract = [&context] { economy::TradeContractManager::ClearTradeContract(economy::CityOf(context)); };
    services.CountProduction = [&context](state::TileData& tile) {
        if (std::optional<simulation::GrowthCity> world = GrowthWorld(context)) {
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
        return world ? simulation::SatisfactionManager(*world).ReturnNeedValue(tile, kind) : 0.0f;
    };
    services.ReturnNowValue = [&context](const state::TileData& tile, std::string_view kind) {
        std::optional<simulation::GrowthCity> world = GrowthWorld(context);
        return world ? simulation::SatisfactionManager(*world).ReturnNowValue(tile, kind) : 0.0f;
    };

    context.Get<economy::EconomyServices>().hooks.districts = [&context] {
        if (std::optional<Worksite> site = Worksite::Open(context)) RangeManager::Update(*site);
    };
    simulation::GrowthHooks& growth = context.Get<simulation::GrowthHooks>();
    growth.IsDistrictElement = [](std::string_view district, std::string_view blockType) {
        const RangeManager::Kind* kind = RangeManager::FindKind(district);
        return kind && std::find(kind->elements.begin(), kind->elements.end(), blockType) != kind->elements.end();
    };
    growth.DistrictProduceBonus = [](const state::TileData& tile) {
        for (const std::string_view name : RangeManager::RangeProduceKinds()) {
            if (simulation::Holds(tile.GuihuaSpecialEffectList, name)) return RangeManager::FindKind(name)->produce;
        }
        return 0.0f;
    };
}

}  // namespace veltrane::construction
