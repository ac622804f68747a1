#pragma once

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/png.h"
#include "engine/rasteriser.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "kit/kit.h"
#include "state/system_data.h"
#include "support/scratch_folder.h"
#include "ui/framework_windows.h"
#include "ui/game_texts.h"
#include "ui/window_tool.h"
#include "support/parts_under_test.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrane::ui::testing {

constexpr double kStep = 1.0 / 60.0;

// A game context with its game manager and an engine showing the framework's interface at
// 1920x1080, in a language of the test's choice.
struct UiRig {
    veltrane::testing::ScratchFolder folder;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    engine::Engine engine;
    UiScene scene;

    explicit UiRig(std::string language = "EN", engine::Vec2i screen = {1920, 1080}) {
        game::GameManagerSetup setup;
        setup.dataFolder = folder.Path();
        setup.systemLanguage = language;
        game::StartGameManager(context, setup);
        game::SettingsOf(context).Language = language;
        engine.SetHosted(&context);
        engine.SetScreenSize(screen);
        InstallGameTexts(engine, context);
        UiSceneOptions options;
        options.waitForGameScene = false;
        scene = BuildUiScene(engine, context, options);
        Frames();
    }

    // A window of the scene with one button "Bg/Action".
    engine::Object& AddWindow(const std::string& name) {
        engine::Object& window = kit::Window(engine, *scene.windowRoot, name, {600, 400},
                                               engine::ui::TextValue::Literal(name), WindowTool::BackButtonAction(engine));
        kit::Place(kit::Button(engine, *window.Find("Bg"), "Action", engine::ui::TextValue::Key("确定")),
                     {0.5f, 0.5f}, {0, 0}, {200, 60});
        return window;
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.RunFrame({}, kStep);
    }
    void Frame(std::vector<engine::InputEvent> events) { engine.RunFrame(events, kStep); }
    void Key(engine::Key key) {
        Frame({engine::KeyEvent{key, true}});
        Frame({engine::KeyEvent{key, false}});
    }
    void Click(engine::Vec2 at, engine::MouseButton button = engine::MouseButton::Left) {
        Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{button, true, at}});
        Frame({engine::MouseButtonEvent{button, false, at}});
    }
    engine::Vec2 CentreOf(const std::string& path) { return *engine.ScreenPositionOf(*engine.Find(path)); }
    // Writes the frame as drawn when VELTRANE_SCREENSHOTS names a folder.
    void Screenshot(const std::string& name) {
        const char* shots = std::getenv("VELTRANE_SCREENSHOTS");
        if (!shots) return;
        Frames();
        if (const std::optional<engine::Image> image = engine::Rasterise(engine.BuildDrawList())) {
            engine::SavePng(*image, std::filesystem::path(shots) / (name + ".png"));
        }
    }
    bool Shown(const std::string& path) {
        engine::Object* object = engine.Find(path);
        return object && object->ActiveInHierarchy();
    }
};

}  // namespace veltrane::ui::testing
