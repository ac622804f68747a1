#include "headless_months.h"
#include "simulation/city_services.h"
#include "simulation/demand_manager.h"
#include "simulation/pollution_manager.h"
#include "startup/headless_city_run.h"
#include "tables/block_static_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace veltrane;

// The largest map with every land tile zoned or built: a sea along its lower edge, zones of every
// kind and wealth at their densities, and every catalogue building in turn among them.
state::GameData FullSize4City() {
    state::GameData city;
    state::MapData& map = *city.mapData;
    map.TileDataListInit(4);
    city.MapSize = 4;
    city.GameSpeed = 5;
    city.GamePause = false;
    const tables::BlockRegistry registry;
    const std::vector<std::string_view>& buildings = registry.AllBuildingList.Names();
    const std::vector<std::pair<std::string_view, std::string_view>> zones{
        {"Res", "Low"}, {"Res", "Mid"}, {"Res", "High"}, {"Com", "Low"},    {"Com", "Mid"},
        {"Man", "Low"}, {"Man", "Mid"}, {"Office", "Low"}, {"Office", "High"}};
    size_t building = 0;
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        const int32_t y = static_cast<int32_t>(tile->CorY);
        if (y <= -11) continue;  // the sea
        tile->TerrainType = y == -10 ? "Seaside" : "Plain";
        if (tile->ID % 7 == 0) {
            tile->BlockType = buildings[building++ % buildings.size()];
            continue;
        }
        const auto& [type, wealth] = zones[static_cast<size_t>(tile->ID) % zones.size()];
        tile->BlockType = type;
        tile->WealthLevel = wealth;
        tile->NowLevel = 1 + tile->ID % 4;
        tile->MaxLevel = 4;
        tile->PopulationStatic = type == "Res" ? 400.0f * static_cast<float>(tile->NowLevel) : 0.0f;
        tile->LocalCom = type == "Com" ? 300.0f : 0.0f;
        tile->LocalGood = type == "Man" ? 200.0f : 0.0f;
        tile->LocalOffice = type == "Office" ? 150.0f : 0.0f;
        tile->TotalWorker = 20;
        tile->LaborEduLevel = 12;
    }
    return city;
}

// The real game scene, built once for the benchmark.
struct BuiltCity {
    BuiltCity() : run(FullSize4City()) {
        if (auto failure = run.Build()) throw std::runtime_error(failure->second);
    }
    startup::HeadlessCityRun run;
};

// A month of the day clock with every pass of its daily and continuous cycles and the economy,
// headless at speed 5.
void BM_ClockMonthOnAFullSize4City(benchmark::State& state) {
    BuiltCity city;
    startup::HeadlessCityRun& run = city.run;
    // The clock's start (the first demand pass walks every tile in one frame) is not part of a month.
    run.RunUntil(1);
    bench::RunMonths(state, run);
}
BENCHMARK(BM_ClockMonthOnAFullSize4City)->Unit(benchmark::kMillisecond)->Iterations(5);

// The full rebuild of every tile's effects, as the game scene does once.
void BM_UpdateAllEffectOnAFullSize4City(benchmark::State& state) {
    BuiltCity city;
    simulation::CityServices& services = simulation::CityServices::Of(city.run.Context());
    for (auto _ : state) services.Effects().UpdateAllEffect();
}
BENCHMARK(BM_UpdateAllEffectOnAFullSize4City)->Unit(benchmark::kMillisecond);

// One walk of the continuous pass over land price and pollution, all in one go.
void BM_LandPriceAndPollutionWalk(benchmark::State& state) {
    BuiltCity city;
    simulation::CityServices& services = simulation::CityServices::Of(city.run.Context());
    const std::vector<state::Ref<state::TileData>>& tiles = *city.run.City().mapData->TileDataList;
    for (auto _ : state) {
        for (const state::Ref<state::TileData>& tile : tiles) {
            services.LandPrice().CalLandPrice(*tile, false);
            simulation::PollutionManager::CalPollution(*tile, services.Effects());
        }
    }
}
BENCHMARK(BM_LandPriceAndPollutionWalk)->Unit(benchmark::kMicrosecond);

// One demand pass, all in one go.
void BM_DemandPass(benchmark::State& state) {
    BuiltCity city;
    game::GameContext& context = city.run.Context();
    state::GameData& data = city.run.City();
    simulation::DemandManager& demand = context.Get<simulation::DemandManager>();
    for (auto _ : state) {
        demand.UpdateInit(context, data);
        for (const state::Ref<state::TileData>& tile : *data.mapData->TileDataList) {
            if (simulation::DemandManager::IsValidTile(*tile)) demand.Update(context, data, tile, false);
        }
        demand.UpdateCal(context, data);
    }
}
BENCHMARK(BM_DemandPass)->Unit(benchmark::kMicrosecond);

}  // namespace
