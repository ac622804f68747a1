#include "bench_city.h"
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

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using namespace veltrane;

// The benchmark city of the size (bench_city.h) in the real game scene at speed 5, played on
// until it has settled: its zones were given a grown city's densities, and those whose business
// the city does not carry fall back about 250 days later (90 counted days of shortfall, the
// daily cycles spanning days on the larger maps). The months timed are of the settled city.
struct BenchCity {
    static constexpr float kSettleDays = 300;

    explicit BenchCity(int32_t size) : made(bench::BuildBenchCity(bench::BenchMapOfSize(size))), run(*made.run) {
        if (!made.refused.empty()) throw std::runtime_error(made.refused.front());
        if (!made.unplaced.empty()) throw std::runtime_error(made.unplaced.front() + " found no tile");
        built = made.built;
        run.RunUntil(run.City().Date + kSettleDays);
    }
    simulation::GrowthCity World() { return simulation::GrowthWorld(run.Context()); }

    bench::BenchCityBuild made;
    startup::HeadlessCityRun& run;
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
