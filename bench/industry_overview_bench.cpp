#include "bench_city.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kit/window_ids.h"
#include "ui/game_texts.h"
#include "ui/window_tool.h"
#include "windows/game_windows.h"
#include "windows/industry_overview_window.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace veltrane;

// The industry overview opened on the benchmark city of size 4 (bench_city.h) in its game scene:
// shown on the window stack, its first refresh (the chain, the sixteen balances, the selected
// product's bars, lists and prices) and the interface laid out and listed for drawing at
// 1920x1080. Closing it again is not timed.
void BM_OpenIndustryOverviewOnBenchmarkCity(benchmark::State& state) {
    bench::BenchCityBuild made = bench::BuildBenchCity(bench::BenchMapOfSize(4));
    if (!made.refused.empty()) throw std::runtime_error(made.refused.front());
    startup::HeadlessCityRun& run = *made.run;
    engine::Engine& engine = run.Engine();
    game::GameContext& context = run.Context();
    engine.SetScreenSize({1920, 1080});
    engine.Ui().SetResolver(&context.Get<ui::GameTextResolver>());
    engine::Object& canvas = engine.CreateObject("UICanvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine.CreateObject("WindowFatherNode", &canvas).AddComponent<engine::ui::RectTransform>().Stretch();
    ui::AttachUi(context, engine);
    windows::BuildGameWindows(engine, context, canvas);
    engine::Object& window = *canvas.Find("WindowFatherNode/IndustryOverviewWindow");
    auto& overview = *window.GetComponent<windows::IndustryOverviewWindowClass>();
    // Its lines and pools are made by the first opening, as in a game.
    ui::WindowTool::OpenWindow(context, kit::kIndustryOverviewWindow);
    overview.Step();
    benchmark::DoNotOptimize(engine.BuildDrawList());
    ui::WindowTool::CloseWindow(context, kit::kIndustryOverviewWindow);
    for (auto _ : state) {
        ui::WindowTool::OpenWindow(context, kit::kIndustryOverviewWindow);
        overview.Step();
        benchmark::DoNotOptimize(engine.BuildDrawList());
        state.PauseTiming();
        ui::WindowTool::CloseWindow(context, kit::kIndustryOverviewWindow);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenIndustryOverviewOnBenchmarkCity)->Unit(benchmark::kMicrosecond);

}  // namespace
