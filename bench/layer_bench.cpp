#include "bench_city.h"
#include "construction/worksite.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/rasteriser.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "headless_months.h"
#include "map7_city_frames.h"
#include "startup/game_scene_input.h"
#include "view/city_view.h"
#include "windows/game_windows.h"
#include "windows/layer_father_node.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace veltrane;

// The values of one data view for every tile of the benchmark city of size 4 (bench_city.h on
// System_Map7): the figures, the text, its colour, the bar and the mask, as the overlay's pass
// works them out (its batches spread them over frames).
void LayerValues(benchmark::State& state, const char* layer) {
    bench::BenchCityBuild made = bench::BuildBenchCity(bench::BenchMapOfSize(4));
    if (!made.refused.empty()) throw std::runtime_error(made.refused.front());
    game::GameContext& context = made.run->Context();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    if (!site) throw std::runtime_error("no city");
    const map::LayerSources sources = windows::LayerSourcesOf(context, *site, "Eletric");
    const auto& tiles = site->Map().TileDataList.Get();
    std::size_t texts = 0;
    for (auto _ : state) {
        texts = 0;
        for (const auto& tile : tiles) {
            std::string title;
            const map::DisplayValues values = map::CalculateDisplayValues(sources, *tile, layer, title);
            if (!values.Any()) continue;
            const std::string text = windows::DisplayText(values, layer, site->Texts());
            texts += !text.empty();
            benchmark::DoNotOptimize(windows::TextColour(values, layer));
            benchmark::DoNotOptimize(windows::BarOf(values, layer));
            benchmark::DoNotOptimize(windows::MaskColour(values, layer, *tile));
        }
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["texts"] = static_cast<double>(texts);
}
void BM_LayerValuesLandPrice(benchmark::State& state) { LayerValues(state, "LandPrice"); }
BENCHMARK(BM_LayerValuesLandPrice)->Unit(benchmark::kMillisecond);
void BM_LayerValuesTax(benchmark::State& state) { LayerValues(state, "Tax"); }
BENCHMARK(BM_LayerValuesTax)->Unit(benchmark::kMillisecond);
void BM_LayerValuesSafe(benchmark::State& state) { LayerValues(state, "Safe"); }
BENCHMARK(BM_LayerValuesSafe)->Unit(benchmark::kMillisecond);

// A game-scene frame with the land-price view shown over the city of bench/system_map7_city.txt
// at speed 5, the HUD and the panel over it, at the camera size 6 (figures drawn) and 10 (the
// starting zoom: masks only), drawn by the software rasteriser at 1920x1080; the overlay's passes
// run every half second within the frames.
void LandPriceFrames(benchmark::State& state, float cameraSize) {
    auto city = bench::Map7CityAtFullHd();
    engine::Engine& engine = city->run.Engine();
    engine::Object& canvas = engine.CreateObject("UICanvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    windows::BuildGameWindows(engine, city->run.Context(), canvas);
    for (int i = 0; i < 5; ++i) city->run.Frame();
    if (engine::Camera* camera = engine.MainCamera()) camera->SetOrthographicSize(cameraSize);
    city->run.Context().Get<startup::GameSceneInputHooks>().SwitchDisplayLayerInfo("LandPrice");
    // The first pass and the texts it shows are drawn before the timing.
    for (int i = 0; i < 60; ++i) {
        city->run.Frame();
        benchmark::DoNotOptimize(engine::Rasterise(engine.BuildDrawList()));
    }
    const windows::LayerFatherNodeClass* panel = windows::LayerFatherNodeClass::Of(city->run.Context());
    if (!panel || !panel->IsInLayer) throw std::runtime_error("the land-price view is not shown");
    bench::TimeFrames(state, [&] {
        city->run.Frame();
        benchmark::DoNotOptimize(engine::Rasterise(engine.BuildDrawList()));
    });
    state.counters["batch"] = panel->currentBatchSize;
}
void BM_LandPriceViewFrameAtSize6(benchmark::State& state) { LandPriceFrames(state, 6); }
BENCHMARK(BM_LandPriceViewFrameAtSize6)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_LandPriceViewFrameAtSize10(benchmark::State& state) { LandPriceFrames(state, 10); }
BENCHMARK(BM_LandPriceViewFrameAtSize10)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
