#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "startup/asset_files.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_template.h"
#include "view/image_cache.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace veltrane;

// The first scene's work before the title screen: every built-in map read and registered, one a
// frame in the game (the opening page then stays 0.75 s).
void BM_StartupReadsTheNineMaps(benchmark::State& state) {
    std::size_t maps = 0;
    for (auto _ : state) {
        startup::LoadMapManager registries;
        startup::StartupMapLoader loader(registries, startup::ReadAssetResource, {});
        loader.Run();
        maps = registries.AllMapDataList.Size();
        benchmark::DoNotOptimize(maps);
    }
    if (maps != 9) throw std::runtime_error("the nine built-in maps were not read");
    state.counters["maps"] = static_cast<double>(maps);
}
BENCHMARK(BM_StartupReadsTheNineMaps)->Unit(benchmark::kMillisecond);

// The sprite atlases of every run: the index and pages read, checked against it and decoded.
void BM_StartupLoadsTheSpriteAtlases(benchmark::State& state) {
    for (auto _ : state) {
        engine::SpriteRegistry sprites;
        const std::string error = view::LoadSpriteAtlases(sprites, VELTRANE_ASSETS_DIR);
        if (!error.empty()) throw std::runtime_error(error);
        benchmark::DoNotOptimize(sprites);
    }
}
BENCHMARK(BM_StartupLoadsTheSpriteAtlases)->Unit(benchmark::kMillisecond);

// The game scene's build of a new city on the largest map: the ten steps with their frames, the
// waits of the loading bar included in the frames (0.8 s of game time) but not in the time.
void BM_GameSceneBuildOnASize4Map(benchmark::State& state) {
    startup::LoadMapManager registries;
    startup::StartupMapLoader(registries, startup::ReadAssetResource, {}).Run();
    startup::MapTemplate huge;
    for (const auto& [name, map] : registries.HugeMapDataList) {
        huge = map;
        break;
    }
    if (!huge) throw std::runtime_error("no size-4 map");
    for (auto _ : state) {
        startup::HeadlessCityRun run{state::GameData{}};
        run.Setup().cityAlreadyOpen = false;
        run.Setup().SelectedMapData = huge;
        if (auto failure = run.Build()) throw std::runtime_error(failure->second);
        benchmark::DoNotOptimize(run.City().mapData);
        state.counters["frames"] = static_cast<double>(run.Engine().Clock().FrameCount());
    }
    state.counters["tiles"] = static_cast<double>(huge->tiles.size());
}
BENCHMARK(BM_GameSceneBuildOnASize4Map)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
