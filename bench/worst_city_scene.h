#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/sdl/software_window_frames.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/command.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "headless_months.h"
#include "localisation/language_data.h"
#include "startup/game_scene_input.h"
#include "startup/game_scene_manager.h"
#include "startup/headless_city_run.h"
#include "startup/speed_commands.h"
#include "state/save_codec.h"
#include "ui/game_texts.h"
#include "ui/small_behaviours.h"
#include "ui/ui_services.h"
#include "ui/window_tool.h"
#include "windows/game_scene_assembly.h"
#include "windows/windows_parts.h"
#include "worst_case_city.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrane::bench {

// The worst-case city (worst_case_city.h) opened as a save in the game scene as the game assembles
// it (map view, interface, HUD and windows), every frame drawn at 1920x1080 the way a window
// without a graphics device draws it (SDL's software renderer). A frame is timed on the wall clock
// from the engine's frame to the drawn picture, as a player waits for it: passes and the view's
// builds put work on worker threads.
class WorstCityScene {
public:
    WorstCityScene() : folder_(MakeFolder()) {
        setenv("VELTRANE_ASSETS", VELTRANE_ASSETS_DIR, 0);
        engine_.SetHosted(&context_);
        engine_.SetScreenSize({1920, 1080});
        context_.Attach<game::GameNotices>(notices_);
        context_.Attach<game::SceneLoader>(quiet_);
        context_.Attach<game::ScreenCapture>(quiet_);
        game::GameManagerSetup setup;
        setup.dataFolder = folder_;
        setup.translate = [this](std::string_view key) { return localisation::LanguageOf(context_).trans(key); };
        game::GameManager& manager = game::StartGameManager(context_, setup);
        manager.OnSceneCreated("Author");
        game::SettingsOf(context_).Language = "EN";
        ui::InstallGameTexts(engine_, context_);
        windows::InstallRunHooks(context_);
        // Opened as a save is: through its content, so the city holds nothing the codec drops.
        state::Decoded<state::GameData> city = state::DecodeCity(state::EncodeCity(*WorstCaseCity()).view());
        if (!city) throw std::runtime_error(city.error);
        manager.PlayerGameData() = std::move(*city.record);
        context_.Get<startup::GameSceneSetup>().cityAlreadyOpen = true;
        engine_.Scenes().Register("GameScene", [this](engine::Engine& e) {
            windows::AssembleGameScene(e, context_);
            FillWindowStackHooks();
        });
        if (!window_.Ready()) throw std::runtime_error("no software renderer");
    }
    ~WorstCityScene() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    WorstCityScene(const WorstCityScene&) = delete;
    WorstCityScene& operator=(const WorstCityScene&) = delete;

    engine::Engine& Engine() { return engine_; }
    game::GameContext& Context() { return context_; }
    state::GameData& City() { return game::CityOf(context_); }

    // One frame with these events, drawn; its wall time in milliseconds.
    double Frame(const std::vector<engine::InputEvent>& events = {}) {
        const double start = WallMilliseconds();
        engine_.RunFrame(events, startup::HeadlessCityRun::kFrameStep);
        window_.Draw(engine_.BuildDrawList());
        return WallMilliseconds() - start;
    }

    // A click of the player's mouse on the middle of the object at the path; false when it is not
    // there.
    bool ClickOn(const std::string& path) {
        const engine::Object* node = engine_.Find(path);
        const engine::ui::RectTransform* rect = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) return false;
        const engine::Rect box = rect->ScreenRect();
        const engine::Vec2 at{box.x + box.width / 2, box.y + box.height / 2};
        Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        Frame({engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
        Frame();
        return true;
    }

    // What the loading screen's bar shows ("0%" to "100%"), or nothing once it is gone.
    std::string LoadingBarText() {
        const engine::Object* percent = engine_.Find("UICanvas/LoadingBg/LoadingBar/Percent");
        if (!percent || !percent->ActiveInHierarchy()) return {};
        return percent->GetComponent<engine::ui::Text>()->Shown();
    }

    // The loading: the game scene's frames until it is built, each timed, with what the bar shows
    // in the frame drawn.
    struct LoadingFrame {
        double ms;
        std::string bar;
    };
    std::vector<LoadingFrame> Load() {
        std::vector<LoadingFrame> frames;
        engine_.Scenes().LoadNow("GameScene");
        for (int frame = 0; frame < 1000; ++frame) {
            const startup::GameSceneResult& result = context_.Get<startup::GameSceneResult>();
            if (result.failure) throw std::runtime_error(result.failure->second);
            if (result.built) return frames;
            const double ms = Frame();
            frames.push_back({ms, LoadingBarText()});
        }
        throw std::runtime_error("the game scene was not built in 1000 frames");
    }

    // Built and playing at speed 5, as a player who opens it and presses play.
    void LoadAndPlay() {
        Load();
        City().GameSpeed = 5;
        if (City().GamePause) game::RunCommand(context_, *startup::PauseCommand());
    }

    // Frames until the city's date reaches `date`, each timed.
    std::vector<double> PlayUntil(float date) {
        std::vector<double> frames;
        while (City().Date < date) {
            frames.push_back(Frame());
            if (frames.size() > 100000) throw std::runtime_error("the day did not end");
        }
        return frames;
    }
    std::vector<double> Frames(int count) {
        std::vector<double> frames;
        for (int i = 0; i < count; ++i) frames.push_back(Frame());
        return frames;
    }

private:
    // The window stack's hooks of the input loop, as the game's program fills them beside the
    // assembly (without its traces).
    void FillWindowStackHooks() {
        startup::GameSceneInputHooks& input = context_.Get<startup::GameSceneInputHooks>();
        input.OpenWindow = [this](std::string_view name) {
            if (ui::WindowTool::Exists(context_, name)) ui::WindowTool::OpenWindow(context_, name);
        };
        input.CloseWindow = [this](std::string_view name) { ui::WindowTool::CloseWindow(context_, name); };
        input.IsTyping = [this] { return ui::GlobalInputFocus::IsTyping(context_); };
        input.IsWindowShown = [this](std::string_view name) { return ui::WindowTool::IsOpen(context_, name); };
        input.IsCurrentPage = [this](std::string_view name) {
            const engine::Object* top = ui::WindowTool::Top(context_);
            return top && top->Name() == name;
        };
        input.BackAction = [this](bool fromEscape) { ui::WindowTool::backButtonStatic(context_, true, fromEscape); };
    }

    static std::filesystem::path MakeFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "veltrane-bench-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("no scratch folder");
        return name;
    }

    std::filesystem::path folder_;
    startup::QuietServices quiet_;
    game::GameContext context_{windows::WindowsParts()};
    ui::UiNotices notices_{context_};
    engine::SoftwareWindowFrames window_{{1920, 1080}};
    // Last, so that it goes first: the scene's components refer to the context.
    engine::Engine engine_;
};

}  // namespace veltrane::bench
