// The interface's costs: a frame of many open windows whose labels do not change, a language
// switch over thousands of text nodes, and the gallery laid out and drawn in software.
#include "app/ui_gallery_scene.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/rasteriser.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "kit/kit.h"
#include "state/system_data.h"
#include "ui/framework_windows.h"
#include "ui/game_texts.h"
#include "ui/window_tool.h"
#include "windows/windows_parts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace veltrane::ui {
namespace {

// A game context with its game manager in a throw-away data folder, and an engine on it.
struct Rig {
    std::filesystem::path folder;
    game::GameContext context{veltrane::windows::WindowsParts()};
    engine::Engine engine;

    Rig() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        game::GameManagerSetup setup;
        setup.dataFolder = folder;
        game::StartGameManager(context, setup);
        game::SettingsOf(context).Language = "EN";
        engine.SetHosted(&context);
        engine.SetScreenSize({1920, 1080});
        InstallGameTexts(engine, context);
    }
    ~Rig() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// 30 windows open, 1,000 labels in them (texts, numbers), nothing changing: the UI's work of a
// frame is the frame itself and the draw list.
void BM_ThirtyWindowsThousandUnchangedLabels(benchmark::State& state) {
    Rig rig;
    UiSceneOptions options;
    options.waitForGameScene = false;
    const UiScene scene = BuildUiScene(rig.engine, rig.context, options);
    const char* keys[] = {"Res", "Com", "Man", "Office", "人口", "确定", "取消"};
    int labels = 0;
    for (int w = 0; w < 30; ++w) {
        const std::string name = "Window" + std::to_string(w);
        engine::Object& window = kit::Window(rig.engine, *scene.windowRoot, name, {600, 700},
                                               engine::ui::TextValue::Literal(name), nullptr);
        kit::Rect(*window.Find("Bg")).SetAnchoredPosition({float(w % 6) * 150 - 400, float(w / 6) * 60 - 150});
        for (int i = 0; labels < (w + 1) * 1000 / 30; ++i, ++labels) {
            engine::ui::TextValue value = i % 2 ? engine::ui::TextValue::Number(1234.5 * i, 1)
                                                : engine::ui::TextValue::Key(keys[i % 7]);
            kit::Place(kit::Label(rig.engine, *window.Find("Bg"), "Label" + std::to_string(i), value, 22),
                         {0, 0}, {20 + float(i % 2) * 280, 80 + float(i / 2) * 34}, {260, 30});
        }
        WindowTool::OpenWindow(rig.context, name, true);
    }
    engine::DrawList list;
    for (int i = 0; i < 5; ++i) {
        rig.engine.RunFrame({}, 1.0 / 60);
        rig.engine.BuildDrawList(list);
    }
    for (auto _ : state) {
        rig.engine.RunFrame({}, 1.0 / 60);
        rig.engine.BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["labels"] = labels;
    state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_ThirtyWindowsThousandUnchangedLabels)->Unit(benchmark::kMicrosecond);

// A language switch over 5,000 text nodes: each resolved again from its key and arguments.
void BM_RetranslateFiveThousandTexts(benchmark::State& state) {
    Rig rig;
    engine::Object& root = rig.engine.CreateObject("Root");
    const char* keys[] = {"Res", "Com", "Man", "Office", "人口", "确定", "取消", "资金不足"};
    for (int i = 0; i < 5000; ++i) {
        auto& text = rig.engine.CreateObject("Text", &root).AddComponent<engine::ui::Text>();
        if (i % 3 == 2) {
            text.SetValue(engine::ui::TextValue::Number(987.6 * i, 2));
        } else {
            text.SetValue(engine::ui::TextValue::Key(keys[i % 8]).Then(" ").Then(engine::ui::TextValue::Number(i)));
        }
    }
    bool chinese = false;
    for (auto _ : state) {
        chinese = !chinese;
        game::SettingsOf(rig.context).Language = chinese ? "SC" : "EN";
        benchmark::DoNotOptimize(rig.engine.Ui().Retranslate());
    }
}
BENCHMARK(BM_RetranslateFiveThousandTexts)->Unit(benchmark::kMillisecond);

// The gallery laid out again and drawn into a draw list at 1280x720, every iteration; with
// `rasterise` also by the software renderer.
void GalleryFrames(benchmark::State& state, bool rasterise) {
    Rig rig;
    rig.engine.SetScreenSize({1280, 720});
    rig.engine.Scenes().Register(std::string(app::kUiGalleryScene), app::BuildUiGalleryScene);
    rig.engine.Scenes().LoadNow(app::kUiGalleryScene);
    engine::DrawList list;
    engine::Image shot;
    for (int i = 0; i < 3; ++i) rig.engine.RunFrame({}, 1.0 / 60);
    for (auto _ : state) {
        rig.engine.Ui().MarkChanged();
        rig.engine.Ui().EnsureLayout();
        rig.engine.BuildDrawList(list);
        if (rasterise) {
            benchmark::DoNotOptimize(engine::Rasterise(list, shot));
        } else {
            benchmark::DoNotOptimize(list.items.data());
        }
    }
    state.counters["items"] = double(list.items.size());
}

void BM_GalleryLayoutAndSoftwareDraw(benchmark::State& state) { GalleryFrames(state, true); }
BENCHMARK(BM_GalleryLayoutAndSoftwareDraw)->Unit(benchmark::kMillisecond);

// The part of it that is the interface's own: the layout and the draw list, without the pixels.
void BM_GalleryLayoutAndDrawList(benchmark::State& state) { GalleryFrames(state, false); }
BENCHMARK(BM_GalleryLayoutAndDrawList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrane::ui
