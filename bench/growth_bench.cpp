#include "headless_months.h"
#include "simulation/city_services.h"
#include "simulation/com_manager_v2.h"
#include "simulation/edu_manager.h"
#include "simulation/growth_city.h"
#include "simulation/growth_wiring.h"
#include "simulation/guanguang_manager.h"
#include "simulation/man_manager_v2.h"
#include "simulation/office_manager.h"
#include "simulation/population_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"
#include "simulation/work_manager.h"
#include "startup/headless_city_run.h"
#include "startup/map_file.h"
#include "startup/map_template.h"
#include "state/game_data.h"
#include "tables/block_static_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace veltrane;
using tables::BlockStaticData;

// A built-in map of the size (2, 3 or 4) built up densely by code: every catalogue building (and
// the three hotels) stands on the terrain it may stand on, in turn, on one tile in six of each
// terrain; every other plain tile is zoned, homes most, at all wealth and density levels, and holds what a grown
// city's zone holds. The city hall stands in the middle. The real game scene is built over it
// (effects, reach and the clock's passes with the economy), and the town lives a month.
state::GameData BenchCityData(int32_t size) {
    const char* name = size == 2 ? "System_Map1" : size == 3 ? "System_Map3" : "System_Map6";
    std::ifstream in(std::filesystem::path(VELTRANE_ASSETS_DIR) / "SystemMaps" / name, std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<uint8_t> bytes(chars.begin(), chars.end());
    state::GameData city;
    city.mapData = startup::MapDataFromFile(*startup::DecodeMapFile(bytes).map);
    city.MapSize = city.mapData->Size;
    city.NowCityLevel = 11;
    city.GameSpeed = 5;

    const auto place = [&city](state::TileData& tile, std::string_view type) {
        tile.BlockType = type;
        city.ChangeBlockTypeRecordDict(type, tile.ID, true);
    };
    const auto zone = [&place](state::TileData& tile, std::string_view type, std::string_view wealth, int32_t level) {
        place(tile, type);
        tile.WealthLevel = wealth;
        tile.NowLevel = tile.MaxLevel = level;
        tile.BlockLimit = BlockStaticData::ReturnDensityByWealthLevel(level, wealth);
        const float share = tile.BlockLimit * 0.6f;
        if (type == "Res") {
            tile.PopulationStatic = share;
            simulation::PopulationManager_V2::CalDifferentAgePeople(tile);
            tile.EduLevel = static_cast<float>(tile.ID % 15);
        }
        if (type == "Com") tile.LocalCom = share;
        if (type == "Man") tile.LocalGood = share;
        if (type == "Office") tile.LocalOffice = share;
    };

    const tables::BlockRegistry registry;
    std::vector<std::string_view> buildings = registry.AllBuildingList.Names();
    // Each terrain takes the buildings it may hold in turn.
    std::map<std::string, std::pair<std::vector<std::string_view>, size_t>> turns;
    const auto next = [&](std::string_view terrain) -> std::string_view {
        auto& [allowed, at] = turns[std::string(terrain)];
        if (allowed.empty()) {
            for (const std::string_view type : buildings) {
                if (BlockStaticData::IsAllowedOnTerrain(type, terrain)) allowed.push_back(type);
            }
            if (terrain == "Plain") allowed.insert(allowed.end(), {"SmallHotel", "MidHotel", "BigHotel"});
        }
        return allowed.empty() ? std::string_view() : allowed[at++ % allowed.size()];
    };
    constexpr std::array<std::string_view, 10> kZones{"Res", "Res", "Res", "Res", "Com", "Com", "Man", "Office", "Res", "Com"};
    constexpr std::array<std::string_view, 3> kWealth{"Low", "Mid", "High"};
    size_t plain = 0;
    const std::vector<state::Ref<state::TileData>>& tiles = *city.mapData->TileDataList;
    const size_t middle = tiles.size() / 2;
    for (size_t i = 0; i < tiles.size(); ++i) {
        state::TileData& tile = *tiles[i];
        const std::string_view terrain = tile.TerrainType.view();
        if (terrain == "None") continue;
        if (i >= middle && !city.mapData->HaveGov && terrain == "Plain") {
            place(tile, "Gov");
            city.mapData->HaveGov = true;
            continue;
        }
        const bool onPlain = terrain == "Plain";
        if (!onPlain || plain++ % 6 == 0) {
            if (onPlain || i % 6 == 0) {
                if (const std::string_view type = next(terrain); !type.empty()) place(tile, type);
            }
            continue;
        }
        zone(tile, kZones[plain % kZones.size()], kWealth[(plain / 3) % kWealth.size()], static_cast<int32_t>(1 + plain % 4));
    }
    return city;
}

// The bench city in the real game scene at speed 5, three months on: the reach queue (two tiles a
// frame, the daily cycles waiting for it) has drained within two months even on the largest map.
struct BenchCity {
    explicit BenchCity(int32_t size) : run(BenchCityData(size)) {
        if (auto failure = run.Build()) throw std::runtime_error(failure->second);
        for (const state::Ref<state::TileData>& tile : *run.City().mapData->TileDataList) built += tile->BlockType != "none";
        run.RunUntil(90);
    }
    simulation::GrowthCity World() { return simulation::GrowthWorld(run.Context()); }

    startup::HeadlessCityRun run;
    int32_t built = 0;
};

BenchCity& CityOfSize(int32_t size) {
    static std::map<int32_t, std::unique_ptr<BenchCity>> cities;
    std::unique_ptr<BenchCity>& city = cities[size];
    if (!city) city = std::make_unique<BenchCity>(size);
    return *city;
}

void Report(benchmark::State& state, BenchCity& city) {
    const state::GameData& data = city.run.City();
    state.counters["built"] = city.built;
    state.counters["people"] = data.mapData->Population;
    state.counters["jobs"] = data.TotalLowWork + data.TotalMidWork + data.TotalHighWork;
}

// Months of the whole game headless at speed 5: the day clock with every pass of its schedule
// (reach, jobs, residents, industry, commerce, offices, building images, education, demand; land
// price and pollution, satisfaction, production and trade, income), the economy at its points and
// the tourism run of every frame. Simulated days a second, and the heaviest frame's work.
void BM_CityMonths(benchmark::State& state) {
    BenchCity city(static_cast<int32_t>(state.range(0)));
    bench::RunMonths(state, city.run);
    Report(state, city);
}
BENCHMARK(BM_CityMonths)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_Jobs(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    const simulation::GrowthCity world = city.World();
    for (auto _ : state) {
        simulation::WorkManager work(world);
        work.Update_Pre();
        for (const state::Ref<state::TileData>& tile : *world.city.mapData->TileDataList) {
            if (tile->BlockType != "none" && simulation::WorkManager::IsValidTile(*tile)) work.CalEnoughTiles(*tile);
        }
        work.Update_After();
    }
    Report(state, city);
}
BENCHMARK(BM_Jobs)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

template <class Pass>
void Whole(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    const simulation::GrowthCity world = city.World();
    for (auto _ : state) Pass(world).Update();
    Report(state, city);
}
void BM_Residents(benchmark::State& state) { Whole<simulation::PopulationManager_V2>(state); }
void BM_Industry(benchmark::State& state) { Whole<simulation::ManManager_V2>(state); }
void BM_Commerce(benchmark::State& state) { Whole<simulation::ComManager_V2>(state); }
void BM_Offices(benchmark::State& state) { Whole<simulation::OfficeManager>(state); }
void BM_Tourism(benchmark::State& state) { Whole<simulation::GuanguangManager>(state); }
BENCHMARK(BM_Residents)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Industry)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Commerce)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Offices)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tourism)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Education(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    const simulation::GrowthCity world = city.World();
    for (auto _ : state) simulation::EduManager(world).Update(false);
    Report(state, city);
}
BENCHMARK(BM_Education)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Satisfaction(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    const simulation::GrowthCity world = city.World();
    for (auto _ : state) {
        simulation::SatisfactionManager satisfaction(world);
        satisfaction.UpdateBuildIngUnlockState();
        for (const state::Ref<state::TileData>& tile : *world.city.mapData->TileDataList) {
            if (simulation::SatisfactionManager::IsValidTile(*tile)) satisfaction.Update(*tile);
        }
    }
    Report(state, city);
}
BENCHMARK(BM_Satisfaction)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Production(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    const simulation::GrowthCity world = city.World();
    for (auto _ : state) {
        simulation::ProduceManager produce(world);
        produce.Update_Pre();
        for (const state::Ref<state::TileData>& tile : *world.city.mapData->TileDataList) {
            if (simulation::ProduceManager::IsValidTile(*tile)) produce.Update(*tile);
        }
        produce.Update_Finish();
    }
    Report(state, city);
}
BENCHMARK(BM_Production)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The month's education levels of every home.
void BM_EducationLevels(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    const simulation::GrowthCity world = city.World();
    for (auto _ : state) simulation::EduManager(world).CalStudentAndUpdateEduLevel(true);
    Report(state, city);
}
BENCHMARK(BM_EducationLevels)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
