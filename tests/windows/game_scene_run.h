#pragma once

#include "../../bench/zoned_city.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/png.h"
#include "engine/rasteriser.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "startup/game_scene_input.h"
#include "startup/game_scene_manager.h"
#include "startup/headless_city_run.h"
#include "support/scratch_folder.h"
#include "ui/game_texts.h"
#include "ui/small_behaviours.h"
#include "ui/ui_services.h"
#include "ui/window_tool.h"
#include "windows/game_scene_assembly.h"
#include "windows/no_quit_game.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::windows::testing {

using Failure = std::optional<std::pair<std::string, std::string>>;

inline constexpr double kFrame = 1.0 / 60.0;

// A small town with its city hall.
inline state::GameData Town() {
    state::GameData city = bench::ZonedCity(1, 0, 4);
    state::TileData& hall = *(*city.mapData->TileDataList)[7];
    hall.BlockType = "Gov";
    city.mapData->HaveGov = true;
    city.mapData->GeneraQuickData();
    return city;
}

// The screen as the game's platform captures it: the last frame shown, which is the frame drawn
// at the end of the frame before.
struct ShownScreen final : game::ScreenCapture {
    bool noticeLitInLastFrame = false;
    bool noticeLitInFrameNow = false;
    bool noticeEverLit = false;
    std::vector<bool> noticeLitInCaptures;
    std::optional<engine::Image> Capture() override {
        noticeLitInCaptures.push_back(noticeLitInLastFrame);
        return engine::Image(58, 34);
    }
};

// The game scene built as a game run builds it: the run's hooks installed once, the scene
// assembled by the game's own assembly, the notices going to the city's notice lines; a scratch
// data folder stands for the player's.
struct GameSceneRun {
    veltrane::testing::ScratchFolder folder;
    startup::QuietServices quiet;
    ShownScreen screen;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    ui::UiNotices notices{context};
    // Last, so that it goes first: the scene's components refer to the context.
    engine::Engine engine;

    GameSceneRun() {
        engine.SetHosted(&context);
        engine.SetScreenSize({1920, 1080});
        context.Attach<game::GameNotices>(notices);
        context.Attach<game::SceneLoader>(quiet);
        context.Attach<game::ScreenCapture>(screen);
        game::GameManagerSetup setup;
        setup.dataFolder = folder.Path();
        setup.translate = [this](std::string_view key) { return localisation::LanguageOf(context).trans(key); };
        game::GameManager& manager = game::StartGameManager(context, setup);
        manager.OnSceneCreated("Author");
        game::SettingsOf(context).Language = "SC";
        ui::InstallGameTexts(engine, context);
        InstallRunHooks(context);
        manager.PlayerGameData() = Town();
        context.Get<startup::GameSceneSetup>().cityAlreadyOpen = true;
        engine.Scenes().Register("GameScene", [this](engine::Engine& e) {
            AssembleGameScene(e, context);
            FillWindowStackHooks();
        });
    }

    // The window stack's hooks of the input loop, as the game's program fills them beside the
    // assembly (app::FillGameSceneInputHooks, without its traces).
    void FillWindowStackHooks() {
        startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
        input.OpenWindow = [this](std::string_view name) {
            if (ui::WindowTool::Exists(context, name)) ui::WindowTool::OpenWindow(context, name);
        };
        input.CloseWindow = [this](std::string_view name) { ui::WindowTool::CloseWindow(context, name); };
        input.IsTyping = [this] { return ui::GlobalInputFocus::IsTyping(context); };
        input.IsWindowShown = [this](std::string_view name) { return ui::WindowTool::IsOpen(context, name); };
        input.IsCurrentPage = [this](std::string_view name) {
            const engine::Object* top = ui::WindowTool::Top(context);
            return top && top->Name() == name;
        };
        input.BackAction = [this](bool fromEscape) { ui::WindowTool::backButtonStatic(context, true, fromEscape); };
    }

    game::GameManager& Manager() { return game::GameManagerOf(context); }
    state::GameData& City() { return Manager().PlayerGameData(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame({});
    }
    void Frame(const std::vector<engine::InputEvent>& events) {
        screen.noticeLitInLastFrame = screen.noticeLitInFrameNow;
        engine.RunFrame(events, kFrame);
        const engine::Object* notice = engine.Find("UICanvas/HUD/NoQuitGameNode");
        const NoQuitGameClass* shown = notice ? notice->GetComponent<NoQuitGameClass>() : nullptr;
        screen.noticeLitInFrameNow = shown && shown->Lit();
        screen.noticeEverLit = screen.noticeEverLit || screen.noticeLitInFrameNow;
    }

    // Builds the scene; `meanwhile` runs once the scene's objects are made, before the city opens.
    Failure Build(const std::function<void()>& meanwhile = {}) {
        engine.Scenes().LoadNow("GameScene");
        if (meanwhile) meanwhile();
        for (int frame = 0; frame < 600; ++frame) {
            const startup::GameSceneResult& result = context.Get<startup::GameSceneResult>();
            if (result.failure) return result.failure;
            if (result.built) return std::nullopt;
            Frames(1);
        }
        return std::pair<std::string, std::string>{"", "not built"};
    }
};

// A player's clicks and what the scene shows them, over a built game scene.
struct SceneProbe {
    GameSceneRun& run;

    engine::Object* Find(const std::string& path) { return run.engine.Find("UICanvas/" + path); }
    // A click of the player's mouse on the centre of the object.
    void ClickOn(const std::string& path) {
        engine::Object* node = Find(path);
        ASSERT_TRUE(node) << path;
        const engine::Rect rect = node->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::Vec2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        run.Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        run.Frame({engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
        run.Frames(1);
    }
    // What the label (or a button's "Text" child) at the path shows.
    std::string TextOf(const std::string& path) {
        engine::Object* node = Find(path);
        if (!node) return "(missing)";
        const engine::ui::Text* text = node->GetComponent<engine::ui::Text>();
        if (!text && node->Find("Text")) text = node->Find("Text")->GetComponent<engine::ui::Text>();
        return text ? text->Shown() : "(no text)";
    }
    bool Shown(const std::string& path) {
        engine::Object* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    bool IsOpen(std::string_view window) { return ui::WindowTool::IsOpen(run.context, window); }
    // Writes the frame as drawn when VELTRANE_SCREENSHOTS names a folder.
    void Screenshot(const std::string& name) {
        const char* folder = std::getenv("VELTRANE_SCREENSHOTS");
        if (!folder) return;
        run.Frames(1);
        const std::optional<engine::Image> image = engine::Rasterise(run.engine.BuildDrawList());
        ASSERT_TRUE(image);
        EXPECT_EQ(engine::SavePng(*image, std::filesystem::path(folder) / (name + ".png")), std::nullopt);
    }
};

}  // namespace veltrane::windows::testing
