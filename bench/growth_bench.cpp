#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/map_view.h"
#include "map/range_table.h"
#include "map/reachability.h"
#include "map/tile_record_tool.h"
#include "simulation/cal_in_out.h"
#include "simulation/com_manager_v2.h"
#include "simulation/edu_manager.h"
#include "simulation/growth_city.h"
#include "simulation/growth_run.h"
#include "simulation/guanguang_manager.h"
#include "simulation/man_manager_v2.h"
#include "simulation/office_manager.h"
#include "simulation/population_manager_v2.h"
#include "simulation/produce_manager.h"
#include "simulation/satisfaction_manager.h"
#include "simulation/work_manager.h"
#include "startup/map_file.h"
#include "startup/map_template.h"
#include "state/game_context.h"
#include "state/game_data.h"
#include "tables/block_static_data.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace veltrane;
using tables::BlockStaticData;

// A built-in map of the size (2, 3 or 4) built up densely by code: every catalogue building (and
// the three hotels) stands on the terrain it may stand on, in turn, on one tile in six of each
// terrain; every other plain tile is zoned, homes most, at all wealth and density levels, and holds what a grown
// city's zone holds. The city hall stands in the middle; each building's effect name lies on the
// tiles of its range, as the effect push leaves it. Then the town lives a month.
class BenchCity {
public:
    explicit BenchCity(int32_t size) {
        const char* name = size == 2 ? "System_Map1" : size == 3 ? "System_Map3" : "System_Map6";
        std::ifstream in(std::filesystem::path(VELTRANE_ASSETS_DIR) / "SystemMaps" / name, std::ios::binary);
        const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::vector<uint8_t> bytes(chars.begin(), chars.end());
        city.mapData = startup::MapDataFromFile(*startup::DecodeMapFile(bytes).map);
        city.mapData->GeneraQuickData();
        city.NowCityLevel = 11;
        grid = std::make_unique<map::CityMap>(std::move(*map::CityMap::Build(*city.mapData).map));
        ranges.Install(std::make_shared<const map::RangeTable>(*map::RangeTable::FromGrid(grid->Grid())), {});
        records = std::make_unique<map::TileRecordTool>(*grid);
        paths = std::make_unique<map::PathTool>(*grid, city, ranges, view, *records);
        world = std::make_unique<simulation::GrowthCity>(
            simulation::GrowthCity{context, city, *grid, *records, *paths, ranges, view, hooks});
        Build();
        run = std::make_unique<simulation::testing::GrowthRun>(*world);
        for (int day = 0; day < 30; ++day) run->Day();
    }

    int32_t built = 0;
    state::GameContext context;
    state::GameData city;
    map::MapView view;
    map::EffectRangeIDData ranges;
    simulation::GrowthHooks hooks;
    std::unique_ptr<map::CityMap> grid;
    std::unique_ptr<map::TileRecordTool> records;
    std::unique_ptr<map::PathTool> paths;
    std::unique_ptr<simulation::GrowthCity> world;
    std::unique_ptr<simulation::testing::GrowthRun> run;

private:
    void Build() {
        std::vector<std::string_view> buildings = BlockStaticData::Registry(context).AllBuildingList.Names();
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
        const size_t middle = grid->TileCount() / 2;
        for (size_t i = 0; i < grid->TileCount(); ++i) {
            state::TileData& tile = grid->Tile(i);
            const std::string_view terrain = tile.TerrainType.view();
            if (terrain == "None") continue;
            if (i >= middle && city.GetBlockTypeRecordCount_All("Gov") == 0 && terrain == "Plain") {
                Place(tile, "Gov");
                continue;
            }
            const bool onPlain = terrain == "Plain";
            if (!onPlain || plain++ % 6 == 0) {
                if (onPlain || i % 6 == 0) {
                    if (const std::string_view type = next(terrain); !type.empty()) Place(tile, type);
                }
                continue;
            }
            Zone(tile, kZones[plain % kZones.size()], kWealth[(plain / 3) % kWealth.size()], static_cast<int32_t>(1 + plain % 4));
        }
        for (size_t i = 0; i < grid->TileCount(); ++i) {
            state::TileData& tile = grid->Tile(i);
            if (tile.BlockType == "none") continue;
            ++built;
            paths->CalCanReachTile(tile, false);
            const int32_t rings = tile.BlockType == "Gov" ? map::kGovEffectRange
                                  : BlockStaticData::Registry(context).AllBuildingList.Contains(tile.BlockType.view())
                                      ? BlockStaticData::FindBigBuildingData(tile.BlockType.view()).Int32("EffectRange")
                                      : 0;
            if (rings <= 0) continue;
            for (const int32_t id : ranges.ReturnGivenIDRangeID(tile.ID, rings)) grid->TileById(id)->AddEffectList(tile.BlockType.view(), 1);
        }
    }
    void Place(state::TileData& tile, std::string_view type) {
        tile.BlockType = type;
        city.ChangeBlockTypeRecordDict(type, tile.ID, true);
    }
    void Zone(state::TileData& tile, std::string_view type, std::string_view wealth, int32_t level) {
        Place(tile, type);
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
    }
};

BenchCity& CityOfSize(int32_t size) {
    static std::map<int32_t, std::unique_ptr<BenchCity>> cities;
    std::unique_ptr<BenchCity>& city = cities[size];
    if (!city) city = std::make_unique<BenchCity>(size);
    return *city;
}

void Report(benchmark::State& state, const BenchCity& city) {
    state.counters["built"] = city.built;
    state.counters["people"] = city.city.mapData->Population;
    state.counters["jobs"] = city.city.TotalLowWork + city.city.TotalMidWork + city.city.TotalHighWork;
}

// Every growth pass of one day and the demand totals they need, as the daily and continuous
// cycles run them.
void BM_GrowthDay(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) city.run->Day();
    Report(state, city);
}
BENCHMARK(BM_GrowthDay)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Jobs(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        simulation::WorkManager work(*city.world);
        work.Update_Pre();
        for (size_t i = 0; i < city.grid->TileCount(); ++i) {
            state::TileData& tile = city.grid->Tile(i);
            if (tile.BlockType != "none" && simulation::WorkManager::IsValidTile(tile)) work.CalEnoughTiles(tile);
        }
        work.Update_After();
    }
    Report(state, city);
}
BENCHMARK(BM_Jobs)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

template <class Pass>
void Whole(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) Pass(*city.world).Update();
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
    for (auto _ : state) simulation::EduManager(*city.world).Update(false);
    Report(state, city);
}
BENCHMARK(BM_Education)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Satisfaction(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        simulation::SatisfactionManager satisfaction(*city.world);
        satisfaction.UpdateBuildIngUnlockState();
        for (size_t i = 0; i < city.grid->TileCount(); ++i) {
            if (simulation::SatisfactionManager::IsValidTile(city.grid->Tile(i))) satisfaction.Update(city.grid->Tile(i));
        }
    }
    Report(state, city);
}
BENCHMARK(BM_Satisfaction)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Production(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        simulation::ProduceManager produce(*city.world);
        produce.Update_Pre();
        for (size_t i = 0; i < city.grid->TileCount(); ++i) {
            if (simulation::ProduceManager::IsValidTile(city.grid->Tile(i))) produce.Update(city.grid->Tile(i));
        }
        produce.Update_Finish();
    }
    Report(state, city);
}
BENCHMARK(BM_Production)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The month's education levels of every home.
void BM_EducationLevels(benchmark::State& state) {
    BenchCity& city = CityOfSize(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) simulation::EduManager(*city.world).CalStudentAndUpdateEduLevel(true);
    Report(state, city);
}
BENCHMARK(BM_EducationLevels)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
