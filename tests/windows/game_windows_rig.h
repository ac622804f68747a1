#pragma once

#include "construction/construction_fixture.h"
#include "economy/economy_services.h"
#include "engine/png.h"
#include "engine/rasteriser.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_test_support.h"
#include "ui/window_tool.h"
#include "windows/game_windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrane::windows::testing {

// Three rows of plain land over a row of mountains.
inline std::vector<std::string> PlainsAndMountains() { return {"........", "........", "........", "^^^^^^^^"}; }

// The canvas with its window root, where the game's windows open on the window stack.
inline engine::Object& WindowCanvas(engine::Engine& engine, game::GameContext& context,
                                    engine::Vec2i screen = {1920, 1080}) {
    engine::Object& canvas = engine::testing::MakeCanvas(engine, screen);
    engine.CreateObject("WindowFatherNode", &canvas).AddComponent<engine::ui::RectTransform>().Stretch();
    ui::AttachUi(context, engine);
    return canvas;
}

// The game's windows over a small city with a million to spend, clicked as the player clicks.
class GameWindowsRig {
public:
    explicit GameWindowsRig(engine::Vec2i screen = {1920, 1080}) : f(PlainsAndMountains()) {
        f.City().Money = 1000000;
        f.City().GamePause = false;
        f.context.Emplace<economy::EconomyCity>(economy::EconomyCity{&f.City(), &f.settings});
        // The tile window closes itself when every window closes.
        f.context.Get<construction::UiHooks>().CloseAllWindows = nullptr;
        // The tooltips reach the game through the engine.
        engine.SetHosted(&f.context);
        canvas = &WindowCanvas(engine, f.context, screen);
        windows = BuildGameWindows(engine, f.context, *canvas);
        engine::testing::Frames(engine, 2);
    }

    // A click of the player's mouse on the centre of the object.
    void ClickOn(const std::string& path) {
        engine::Object* node = canvas->Find(path);
        ASSERT_TRUE(node) << path;
        const engine::Rect rect = node->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::Vec2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine::testing::Frame(engine, {engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        engine::testing::Frame(engine, {engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
        engine::testing::Frames(engine, 1);
    }

    // What the label (or a button's "Text" child) at the path shows.
    std::string TextOf(const std::string& path) {
        engine::Object* node = canvas->Find(path);
        if (!node) return "(missing)";
        const engine::ui::Text* text = node->GetComponent<engine::ui::Text>();
        if (!text && node->Find("Text")) text = node->Find("Text")->GetComponent<engine::ui::Text>();
        return text ? text->Shown() : "(no text)";
    }
    bool Shown(const std::string& path) {
        engine::Object* node = canvas->Find(path);
        return node && node->ActiveInHierarchy();
    }

    // Writes the frame as drawn when VELTRANE_SCREENSHOTS names a folder.
    void Screenshot(const std::string& name) {
        const char* folder = std::getenv("VELTRANE_SCREENSHOTS");
        if (!folder) return;
        engine::testing::Frames(engine, 1);
        const std::optional<engine::Image> image = engine::Rasterise(engine.BuildDrawList());
        ASSERT_TRUE(image);
        EXPECT_EQ(engine::SavePng(*image, std::filesystem::path(folder) / (name + ".png")), std::nullopt);
    }

    construction::testing::ConstructionFixture f;
    engine::Engine engine;
    engine::Object* canvas = nullptr;
    GameWindows windows;
};

}  // namespace veltrane::windows::testing
