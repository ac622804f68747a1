// The map view of the largest map with a building on every tile: a frame of the whole map drawn
// in software as a headless capture draws it, at the farthest and the starting zoom, and a redraw
// of every cell through the tile images.
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/rasteriser.h"
#include "startup/game_scene_hooks.h"
#include "startup/headless_city_run.h"
#include "state/game_data.h"
#include "state/map_data.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "view/map_layer_cache.h"
#include "zoned_city.h"
#include "windows/windows_parts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace veltrane::view {
namespace {

struct ViewedCity {
    std::unique_ptr<startup::HeadlessCityRun> run;

    explicit ViewedCity(float cameraSize) {
        setenv("VELTRANE_ASSETS", VELTRANE_ASSETS_DIR, 0);
        run = std::make_unique<startup::HeadlessCityRun>(bench::ZonedCity(4, 1, 6), false, windows::WindowsParts());
        run->Context().Get<CameraStart>().size = cameraSize;
        run->AlsoBuild([](engine::Engine& engine, game::GameContext& context) { BuildCityView(engine, context); });
        run->Engine().SetScreenSize({1280, 720});
        if (run->Build()) std::abort();
    }
    CityView& View() { return *CityView::Of(run->Context()); }
};

void DrawFrames(benchmark::State& state, float cameraSize) {
    ViewedCity city(cameraSize);
    engine::Engine& engine = city.run->Engine();
    engine::DrawList frame;
    engine::Image shot;
    // The first frame draws the still map into its cached regions.
    engine.BuildDrawList(frame);
    engine::Rasterise(frame, shot);
    for (auto _ : state) {
        engine.BuildDrawList(frame);
        benchmark::DoNotOptimize(engine::Rasterise(frame, shot));
    }
    state.counters["batches"] = static_cast<double>(frame.batches.size());
    state.counters["cells"] = static_cast<double>(city.View().Cells().Size());
}

void BM_ViewWholeSizeFourMapAtTheFarthestZoom(benchmark::State& state) { DrawFrames(state, 24); }
BENCHMARK(BM_ViewWholeSizeFourMapAtTheFarthestZoom)->Unit(benchmark::kMillisecond);

void BM_ViewSizeFourMapAtTheStartingZoom(benchmark::State& state) { DrawFrames(state, CameraManager::cameraStdSize); }
BENCHMARK(BM_ViewSizeFourMapAtTheStartingZoom)->Unit(benchmark::kMillisecond);

// The first frame at a zoom step: every region of the still map drawn from the sprites.
void BM_ViewSizeFourMapFirstFrameAtANewZoom(benchmark::State& state) {
    ViewedCity city(24);
    engine::Engine& engine = city.run->Engine();
    engine::DrawList frame;
    engine::Image shot;
    for (auto _ : state) {
        city.View().StillLayer().InvalidateAll();
        engine.BuildDrawList(frame);
        benchmark::DoNotOptimize(engine::Rasterise(frame, shot));
    }
}
BENCHMARK(BM_ViewSizeFourMapFirstFrameAtANewZoom)->Unit(benchmark::kMillisecond);

// A wheel step to a zoom never seen before: the sprites in view are scaled for it first.
void BM_ViewSizeFourMapFirstFrameAtAnUnseenZoom(benchmark::State& state) {
    ViewedCity city(CameraManager::cameraStdSize);
    engine::Engine& engine = city.run->Engine();
    engine::DrawList frame;
    engine::Image shot;
    float size = CameraManager::cameraStdSize;
    for (auto _ : state) {
        size += 0.8f;
        if (size > 24) size = 2;
        engine.MainCamera()->SetOrthographicSize(size);
        engine.BuildDrawList(frame);
        benchmark::DoNotOptimize(engine::Rasterise(frame, shot));
    }
}
BENCHMARK(BM_ViewSizeFourMapFirstFrameAtAnUnseenZoom)->Unit(benchmark::kMillisecond);

void BM_BlockManagerRedrawsAll2375Cells(benchmark::State& state) {
    ViewedCity city(24);
    for (auto _ : state) city.View().Blocks().Update();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(city.View().Cells().Size()));
}
BENCHMARK(BM_BlockManagerRedrawsAll2375Cells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrane::view
