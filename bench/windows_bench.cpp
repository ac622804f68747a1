#include "engine/engine.h"
#include "engine/object.h"
#include "engine/rasteriser.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "headless_months.h"
#include "map7_city_frames.h"
#include "view/city_view.h"
#include "windows/game_windows.h"
#include "windows/grid_window_class.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace veltrane;

// One frame of the game scene on the benchmark city at speed 5 with the HUD and the tile window
// open on a built tile: the clock and the passes, the map view and the interface's update, and the
// frame (map and interface) drawn by the software rasteriser at 1920x1080. Reports the mean and the
// heaviest frame's work.
void GameSceneFrames(benchmark::State& state, bool withWindows) {
    auto city = bench::Map7CityAtFullHd();
    engine::Engine& engine = city->run.Engine();
    if (withWindows) {
        engine::Object& canvas = engine.CreateObject("UICanvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        const windows::GameWindows opened = windows::BuildGameWindows(engine, city->run.Context(), canvas);
        int32_t built = -1;
        for (const auto& tile : *city->City().mapData->TileDataList) {
            if (tile->BlockType == "Res") {
                built = tile->ID;
                break;
            }
        }
        opened.gridWindow->ShowFor(built);
    }
    // The texts shown from the start are drawn once before the timing.
    engine::Image shot;
    for (int i = 0; i < 10; ++i) {
        city->run.Frame();
        benchmark::DoNotOptimize(engine::Rasterise(engine.BuildDrawList(), shot));
    }

    double heaviest = 0;
    double heaviestDrawing = 0;
    double total = 0;
    double totalDrawing = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const double start = bench::ThreadMilliseconds();
        city->run.Frame();
        const double drawing = bench::ThreadMilliseconds();
        benchmark::DoNotOptimize(engine::Rasterise(engine.BuildDrawList(), shot));
        const double end = bench::ThreadMilliseconds();
        heaviest = std::max(heaviest, end - start);
        heaviestDrawing = std::max(heaviestDrawing, end - drawing);
        total += end - start;
        totalDrawing += end - drawing;
        ++frames;
    }
    state.counters["mean_frame_ms"] = total / static_cast<double>(frames);
    state.counters["heaviest_frame_ms"] = heaviest;
    state.counters["heaviest_drawing_ms"] = heaviestDrawing;
    state.counters["mean_drawing_ms"] = totalDrawing / static_cast<double>(frames);
}
void BM_GameSceneFrameWithHudAndTileWindow(benchmark::State& state) { GameSceneFrames(state, true); }
BENCHMARK(BM_GameSceneFrameWithHudAndTileWindow)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frames without the HUD and the tile window, for what the two add.
void BM_GameSceneFrameWithoutWindows(benchmark::State& state) { GameSceneFrames(state, false); }
BENCHMARK(BM_GameSceneFrameWithoutWindows)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
