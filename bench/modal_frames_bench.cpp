#include "engine/engine.h"
#include "engine/object.h"
#include "engine/sdl/software_window_frames.h"
#include "headless_months.h"
#include "map7_city_frames.h"
#include "kit/kit.h"
#include "windows/game_windows.h"
#include "windows/setting_window.h"
#include "windows/watch_mode.h"
#include "worst_city_scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace veltrane;

enum class Modal { kNone, kMenu, kTimeMachine };

// One window frame of the game scene on the benchmark city at speed 5 with the game's windows
// installed, drawn as a window without a graphics device draws it (SDL's software renderer at
// 1920x1080): with nothing open, with the in-game menu over its shade, or in the time machine.
void ModalFrames(benchmark::State& state, Modal modal) {
    auto city = bench::Map7CityAtFullHd();
    engine::Engine& engine = city->run.Engine();
    game::GameContext& context = city->run.Context();
    // The interface canvas with its window root, as the game scene's interface makes them.
    engine::Object& canvas = kit::Canvas(engine);
    engine::Object& windowRoot = kit::Node(engine, canvas, "WindowFatherNode");
    windows::BuildSettingWindow(engine, context, windowRoot);
    windows::InstallGameWindows(engine, context);
    if (modal == Modal::kMenu) {
        engine::Object* menu = windowRoot.Find("SettingWindow");
        if (!menu) throw std::runtime_error("no in-game menu");
        menu->SetActive(true);
    }
    if (modal == Modal::kTimeMachine) {
        engine::Object* clean = canvas.Find("CleanModeFatherNode");
        if (!clean) throw std::runtime_error("no time machine");
        context.Get<windows::WatchModeState>().IsTimeMachine = true;
        clean->SetActive(true);
    }
    engine::SoftwareWindowFrames window(engine.ScreenSize());
    if (!window.Ready()) throw std::runtime_error("no software renderer");
    // The opening fades and the texts shown from the start are done before the timing.
    for (int i = 0; i < 300; ++i) {
        city->run.Frame();
        window.Draw(engine.BuildDrawList());
    }
    double drawing = 0;
    bench::TimeFrames(state, [&] {
        city->run.Frame();
        const double start = bench::ThreadMilliseconds();
        window.Draw(engine.BuildDrawList());
        drawing += bench::ThreadMilliseconds() - start;
    });
    state.counters["mean_drawing_ms"] = drawing / static_cast<double>(state.iterations());
}
void BM_WindowFrameWithNothingOpen(benchmark::State& state) { ModalFrames(state, Modal::kNone); }
BENCHMARK(BM_WindowFrameWithNothingOpen)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_WindowFrameWithTheMenuOpen(benchmark::State& state) { ModalFrames(state, Modal::kMenu); }
BENCHMARK(BM_WindowFrameWithTheMenuOpen)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_WindowFrameInTheTimeMachine(benchmark::State& state) { ModalFrames(state, Modal::kTimeMachine); }
BENCHMARK(BM_WindowFrameInTheTimeMachine)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same on the worst-case city in the game scene as the game assembles it (worst_city_scene.h):
// the city playing at speed 5, the menu opened as Escape opens it, or the time machine as its
// button opens it (the city raised to the level that offers it). Frames on the wall clock; the
// time machine's fade is over before the timing.
void WorstCityModalFrames(benchmark::State& state, Modal modal) {
    bench::WorstCityScene scene;
    scene.LoadAndPlay();
    scene.PlayUntil(scene.City().Date + 1);
    if (modal == Modal::kMenu) {
        scene.Context().Get<startup::GameSceneInputHooks>().OpenWindow("SettingWindow");
        if (!ui::WindowTool::IsOpen(scene.Context(), "SettingWindow")) throw std::runtime_error("no in-game menu");
    }
    if (modal == Modal::kTimeMachine) {
        scene.City().NowCityLevel = 2;
        scene.Frames(2);
        if (!scene.ClickOn("UICanvas/HUD/Top/Left/TimeMachineButton")) throw std::runtime_error("no time machine button");
        if (!scene.Context().Get<windows::WatchModeState>().IsTimeMachine) throw std::runtime_error("no time machine");
    }
    scene.Frames(150);
    double heaviest = 0, total = 0;
    for (auto _ : state) {
        const double spent = scene.Frame();
        heaviest = std::max(heaviest, spent);
        total += spent;
    }
    state.counters["mean_frame_ms"] = total / static_cast<double>(state.iterations());
    state.counters["heaviest_frame_ms"] = heaviest;
}
void BM_WorstCityWindowFrameWithNothingOpen(benchmark::State& state) { WorstCityModalFrames(state, Modal::kNone); }
BENCHMARK(BM_WorstCityWindowFrameWithNothingOpen)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_WorstCityWindowFrameWithTheMenuOpen(benchmark::State& state) { WorstCityModalFrames(state, Modal::kMenu); }
BENCHMARK(BM_WorstCityWindowFrameWithTheMenuOpen)->Unit(benchmark::kMillisecond)->Iterations(300);
void BM_WorstCityWindowFrameInTheTimeMachine(benchmark::State& state) { WorstCityModalFrames(state, Modal::kTimeMachine); }
BENCHMARK(BM_WorstCityWindowFrameInTheTimeMachine)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
