/*
 * Times the trade and income passes of the economy, together and apart, over one fully built
 * size-4 city. The constructor of FullCity fills the tiles first, opens the economy on them, and
 * only then sets the totals of each product. City() hands that same city to each benchmark and
 * nothing resets it between iterations, so a pass starts from the figures that earlier passes
 * left.
 */
#include "economy/budget.h"
#include "economy/economy_city.h"
#include "economy/gdp_manager.h"
#include "economy/income_manager.h"
#include "economy/maintenance.h"
#include "economy/trade_contracts.h"
#include "economy/trade_manager.h"
#include "economy/trade_tables.h"
#include "game/game_context.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "tables/block_static_data.h"
#include "windows/windows_parts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace veltrane;

// The largest map with a block on every tile: the ten zone kinds and every catalogue building
// in turn, with people, shops, goods and workers, districts on some, a working trade centre and
// every product made and wanted.
struct FullCity {
    game::GameContext context{veltrane::windows::WindowsParts()};
    state::GameData city;
    state::SystemData settings;

    FullCity() {
        city.mapData->TileDataListInit(4);
        city.mapData->GeneraQuickData();
        struct Zone {
            std::string_view type;
            std::string_view wealth;
        };
        static constexpr std::array<Zone, 10> kZones{{{"Res", "Low"}, {"Res", "Mid"}, {"Res", "High"}, {"Com", "Low"},
                                                      {"Com", "Mid"}, {"Com", "High"}, {"Man", "Low"}, {"Office", "Low"},
                                                      {"Office", "Mid"}, {"Office", "High"}}};
        static constexpr std::array<std::string_view, 4> kDistricts{"CommunityStreet", "TradeArea", "CBD", "LuxuryRes"};
        const auto& buildings = context.Get<tables::BlockRegistry>().AllBuildingList.Names();
        size_t nextBuilding = 0;
        int32_t index = 0;
        for (const auto& tile : *city.mapData->TileDataList) {
            tile->TerrainType = "Plain";
            if (index % 3 == 2) {
                // The catalogue has a counter of its own because index moves by 3 between these
                // tiles, which would skip entries if the catalogue's size were a multiple of 3.
                tile->BlockType = buildings[nextBuilding++ % buildings.size()];
                tile->WorkRate = 0.9f;
            } else {
                // Leaving out every third tile loses no zone kind, as 3 and 10 share no factor:
                // each kind comes up twice in 30 tiles. Index 12, for example, gives High Res.
                const Zone& zone = kZones[static_cast<size_t>(index) % kZones.size()];
                tile->BlockType = zone.type;
                tile->WealthLevel = zone.wealth;
            }
            tile->MayorScore = static_cast<float>(index % 100);
            tile->PopulationStatic = 1200;
            tile->OutForWork = 500;
            tile->TotalWorker = 300;
            tile->LocalCom = 400;
            tile->LocalGood = 600;
            tile->LocalOffice = 250;
            tile->LaborEduLevel = 8;
            (*tile->SatisfactionDic)["ComGood"] = 75;
            (*tile->SatisfactionDic)["Employment"] = 90;
            for (int32_t e = 0; e < 12; ++e) tile->GuihuaSpecialEffectList->emplace_back("Xiaofang");
            // Every seventh tile gets a district, the four names in turn: index 7 gives TradeArea,
            // and index 28 is back at CommunityStreet.
            if (index % 7 == 0) tile->AddEffectList(kDistricts[static_cast<size_t>(index / 7) % kDistricts.size()], 1);
            // The lookup goes by the block type, so it must follow the choice above; a null result
            // means no product, and the tile's produce is left alone.
            if (const std::string_view* product =
                    context.Get<tables::BlockRegistry>().BuildingProductRecord.Find(tile->BlockType.view())) {
                (*tile->LocalProduceDict)[std::string(*product)] = 500;
            }
            city.ChangeBlockTypeRecordDict(tile->BlockType.view(), tile->ID, true);
            ++index;
        }
        city.AverageLandPrice = 900;
        city.TradeCenterLevel = 5;
        city.mapData->Population = 2.0e6f;
        // After the loop index equals the number of tiles, and each of them was given a block.
        city.mapData->HaveBuildTileCount = index;
        economy::OpenCity(context, city, settings);
        for (const economy::ProductPrice& product : economy::TradeTables::TradeCategoryUnitPrice) {
            // Demand is flat while output rises with the unit price, so the products differ in
            // balance: a price of 50 makes 45,000 against 50,000 wanted, a price of 150 makes
            // 55,000.
            const std::string name(product.name);
            (*city.TotalProduceDict)[name] = 40000.0f + static_cast<float>(product.unitPrice) * 100.0f;
            (*city.TotalDemandDict)[name] = 50000.0f;
            (*city.TotalQualityDict)[name] = 20000.0f;
            // Relies on the city having trade data for each product of the price table.
            state::TradeData& trade = *economy::TradeManager::GetTradeData(city, product.name);
            (*trade.DemandFrom)["LowRes"] = 20000;
            (*trade.DemandFrom)["FlourMill"] = 5000;
        }
    }

    void TradePass() { economy::TradeManager::Update(city, context.Get<economy::ContractState>()); }
    void IncomePass() {
        economy::IncomeManager::RunPass(city, context.Get<economy::IncomeState>(), context.Get<economy::GDPState>(),
                                        context.Get<economy::BudgetState>());
    }
};

// Built on the first call, which each benchmark makes before its timing loop, so the set-up is not
// measured.
FullCity& City() {
    static FullCity city;
    return city;
}

void BM_IncomeAndTradePasses(benchmark::State& state) {
    FullCity& f = City();
    for (auto _ : state) {
        f.TradePass();
        f.IncomePass();
        // Marks the result as used, so that the compiler cannot drop the work behind it.
        benchmark::DoNotOptimize(f.city.Balance);
    }
    state.counters["tiles"] = static_cast<double>(f.city.mapData->TileDataList->size());
}
BENCHMARK(BM_IncomeAndTradePasses)->Unit(benchmark::kMillisecond);

// No trade pass runs in this loop, so income is worked out on whatever trade figures the city
// already holds.
void BM_IncomePass(benchmark::State& state) {
    FullCity& f = City();
    for (auto _ : state) {
        f.IncomePass();
        benchmark::DoNotOptimize(f.city.TotalGDP);
    }
}
BENCHMARK(BM_IncomePass)->Unit(benchmark::kMillisecond);

void BM_TradePass(benchmark::State& state) {
    FullCity& f = City();
    for (auto _ : state) {
        f.TradePass();
        benchmark::DoNotOptimize(f.city.TotalImportCost);
    }
}
BENCHMARK(BM_TradePass)->Unit(benchmark::kMicrosecond);

}  // namespace
