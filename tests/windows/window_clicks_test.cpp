#include "game_scene_run.h"

#include "construction/tile_commands.h"
#include "economy/achievements.h"
#include "engine/camera.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "map/grid_geometry.h"
#include "startup/game_scene_input.h"
#include "view/camera_manager.h"
#include "windows/achieve_window.h"
#include "windows/trade_centre_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::windows {
namespace {

using Events = std::vector<engine::InputEvent>;

constexpr const char* kTilePage = "WindowFatherNode/GridWindow/Main/";

engine::Vec2 Centre(const engine::Object& node) {
    const engine::Rect rect = node.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// The node's path below the canvas, as the probe finds it.
std::string PathOf(const engine::Object& node) {
    std::string path = node.Name();
    for (const engine::Object* up = node.Parent(); up && up->Name() != ui::kUICanvas; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

// The game scene over a town with one home, built, on a tile clear of the interface; every
// command the journal takes is kept as the journal writes it.
class WindowClicks : public ::testing::Test {
protected:
    WindowClicks() {
        EXPECT_EQ(run.Build(), std::nullopt);
        run.City().ListEventData->clear();
        run.Frames(2);
        run.context.Get<game::CommandListeners>().executed = [this](const game::Command& c) { journal.push_back(c.Describe()); };
        const engine::Camera* camera = run.engine.MainCamera();
        EXPECT_NE(camera, nullptr);
        if (!camera) return;
        for (const auto& tile : *run.City().mapData->TileDataList) {
            const engine::Vec2 at = camera->WorldToScreenPoint(map::TilePosition({int32_t(tile->CorX), int32_t(tile->CorY)}));
            std::vector<engine::Object*> hits;
            run.engine.Ui().Raycast(at, hits);
            if (tile->BlockType != "none" || at.x < 300 || at.x > 1100 || at.y < 300 || at.y > 800 || !hits.empty()) continue;
            EXPECT_TRUE(game::RunCommand(run.context, *construction::ZoneCommand(tile->ID, "LowRes")).Succeeded());
            tile->IsBuilding = false;
            tile->PopulationStatic = 10;
            // Dense enough to be lowered.
            tile->MaxLevel = tile->NowLevel = 2;
            home = tile->ID;
            homeAt = at;
            cameraAt = camera->Owner().Position();
            break;
        }
        EXPECT_GE(home, 0);
    }

    void ClickAt(engine::Vec2 at) {
        run.Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        run.Frame({engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
        run.Frames(2);
    }
    // The player opens the home's page from the map, then clicks through `opening`, waiting for
    // each window's refresh.
    void OpenFromTilePage(const std::vector<std::string>& opening) {
        ui::WindowTool::CloseButtonFuncStatic(run.context, true);
        run.City().ListEventData->clear();
        // The technology window's arrows take the camera to the next tile of the kind: back home.
        run.context.Get<view::CameraState>().TargetObj.reset();
        run.engine.MainCamera()->Owner().SetPosition(cameraAt);
        run.Frames(3);
        run.context.Get<startup::GameSceneInputState>().lastClickTime = -std::numeric_limits<double>::infinity();
        ClickAt(homeAt);
        ASSERT_TRUE(probe.IsOpen(kit::kGridWindow));
        for (const std::string& path : opening) {
            probe.ClickOn(path);
            run.Frames(30);
        }
    }
    // The buttons of the window on top that the pointer reaches at their centres.
    std::vector<std::string> ButtonsOnTop() {
        std::vector<std::string> paths;
        engine::Object* top = ui::WindowTool::Top(run.context);
        if (!top) return paths;
        std::vector<engine::Object*> walk{top};
        while (!walk.empty()) {
            engine::Object* node = walk.back();
            walk.pop_back();
            for (engine::Object* child : node->Children()) walk.push_back(child);
            const auto* button = node->GetComponent<engine::ui::Button>();
            if (!button || !node->ActiveInHierarchy() || !button->Interactable()) continue;
            std::vector<engine::Object*> hits;
            run.engine.Ui().Raycast(Centre(*node), hits);
            bool reached = false;
            for (const engine::Object* up = hits.empty() ? nullptr : hits.front(); up && !reached; up = up->Parent()) reached = up == node;
            if (reached) paths.push_back(PathOf(*node));
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    std::vector<std::string> Selections() const {
        std::vector<std::string> selections;
        for (const std::string& line : journal) {
            if (line.rfind("select ", 0) == 0) selections.push_back(line);
        }
        return selections;
    }

    testing::GameSceneRun run;
    testing::SceneProbe probe{run};
    std::vector<std::string> journal;
    int32_t home = -1;
    engine::Vec2 homeAt;
    engine::Vec2 cameraAt;
};

// A window's button that acts, and closes its window on the release, leaves the map bare under
// the pointer: neither the press nor the release is the map's.
TEST_F(WindowClicks, NoButtonOfAWindowOverABuiltTilesPageSelectsTheTileUnderIt) {
    ASSERT_GE(home, 0);
    const std::string detail = std::string(kTilePage) + "ButtonGroup/Detail";
    const std::string detailBg = "WindowFatherNode/GridDetailWindow/Bg/";
    const std::string zone = std::string(kTilePage) + "InfoPage/ButtonGroup/ZoneButton";
    const std::string zoneButtons = std::string(kTilePage) + "SubPage/Content/ButtonGroup/";
    struct Case {
        const char* window;
        std::vector<std::string> opening;
    };
    const std::vector<Case> cases = {
        {"the detail window", {detail}},
        {"the technology window", {std::string(kTilePage) + "ButtonGroup/Upgrade"}},
        {"the style window", {std::string(kTilePage) + "ButtonGroup/Decorate"}},
        {"the satisfaction window", {detail, detailBg + "Content/Viewport/Content/最低满意度/Button"}},
        // The honour question (or, for a score too low, its alert).
        {"the honour question", {detail, detailBg + "GrantButton"}},
        {"the density question", {detail, detailBg + "DensityDownButton"}},
        {"the limit slider", {zone, zoneButtons + "AdjustLimit"}},
        {"the density slider", {zone, zoneButtons + "Upgrade"}},
        // Last: its OK demolishes the home.
        {"the demolition question", {zone, zoneButtons + "Delete"}},
    };
    int clicked = 0;
    for (const Case& c : cases) {
        OpenFromTilePage(c.opening);
        const engine::Object* top = ui::WindowTool::Top(run.context);
        ASSERT_TRUE(top) << c.window;
        ASSERT_NE(top->Name(), "GridWindow") << c.window << " opens over the page";
        for (const std::string& button : ButtonsOnTop()) {
            OpenFromTilePage(c.opening);
            journal.clear();
            // The half second a tool button holds the map off is over: it cannot hide a click
            // that falls through.
            run.context.Get<startup::GameSceneInputState>().lastClickTime = -std::numeric_limits<double>::infinity();
            if (!probe.Shown(button)) continue;
            probe.ClickOn(button);
            ++clicked;
            EXPECT_EQ(Selections(), std::vector<std::string>{}) << c.window << ": " << button;
        }
    }
    EXPECT_GE(clicked, 20);
}

// However the press comes (a press and a release a frame apart, both in one frame, a finger's tap),
// the slider's Confirm, which closes its window, is the slider's alone.
TEST_F(WindowClicks, AConfirmThatClosesItsWindowIsNoMapClickHoweverItIsPressed) {
    ASSERT_GE(home, 0);
    const std::vector<std::string> slider = {std::string(kTilePage) + "InfoPage/ButtonGroup/ZoneButton",
                                             std::string(kTilePage) + "SubPage/Content/ButtonGroup/AdjustLimit"};
    const std::string confirm = "WindowFatherNode/SliderWindow/Bg/ConfirmButton";
    using engine::MouseButton;
    // The frames of each way of pressing at a point.
    const auto press = [](std::string_view how, engine::Vec2 at) -> std::vector<Events> {
        const engine::InputEvent move = engine::MouseMoveEvent{at};
        const engine::InputEvent down = engine::MouseButtonEvent{MouseButton::Left, true, at};
        const engine::InputEvent up = engine::MouseButtonEvent{MouseButton::Left, false, at};
        if (how == "in one frame") return {{move, down, up}};
        if (how == "a tap") {
            return {{engine::TouchEvent{1, engine::TouchPhase::Began, at}}, {engine::TouchEvent{1, engine::TouchPhase::Ended, at}}};
        }
        return {{move, down}, {up}};
    };
    for (const std::string_view how : {"a frame apart", "in one frame", "a tap"}) {
        OpenFromTilePage(slider);
        ASSERT_TRUE(probe.IsOpen(kit::kSliderWindow));
        const std::vector<Events> frames = press(how, Centre(*probe.Find(confirm)));
        journal.clear();
        run.context.Get<startup::GameSceneInputState>().lastClickTime = -std::numeric_limits<double>::infinity();
        for (const Events& frame : frames) run.Frame(frame);
        run.Frames(2);
        EXPECT_FALSE(probe.IsOpen(kit::kSliderWindow)) << how;
        EXPECT_EQ(Selections(), std::vector<std::string>{}) << how;
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& line) { return line.rfind("limit ", 0) == 0; }), 1)
            << how;
    }
}

// Space and the speed keys press nothing on the screen, so a click on the map right after them is
// the map's, not a press off it inside the click's cool-down.
TEST_F(WindowClicks, AClockKeyLeavesTheNextClickToTheMap) {
    ASSERT_GE(home, 0);
    for (const engine::Key key : {engine::Key::Space, engine::Key::Plus, engine::Key::Minus}) {
        ui::WindowTool::CloseButtonFuncStatic(run.context, true);
        run.Frames(3);
        run.context.Get<startup::GameSceneInputState>().lastClickTime = -std::numeric_limits<double>::infinity();
        journal.clear();
        run.Frame({engine::KeyEvent{key, true}});
        run.Frame({engine::KeyEvent{key, false}});
        run.Frames(2);
        ClickAt(homeAt);
        EXPECT_EQ(Selections(), std::vector<std::string>{"select " + std::to_string(home)}) << static_cast<int>(key);
    }
}

// A page of the tile window leaves the darkened map around it to the player: a click there
// selects the tile beneath.
TEST_F(WindowClicks, TheMapAroundTheTileWindowStillTakesClicks) {
    ASSERT_GE(home, 0);
    OpenFromTilePage({});
    ASSERT_TRUE(run.City().mapData->ReturnTileByID(home + 1));
    const state::TileData& next = *run.City().mapData->ReturnTileByID(home + 1);
    const engine::Vec2 at = run.engine.MainCamera()->WorldToScreenPoint(map::TilePosition({int32_t(next.CorX), int32_t(next.CorY)}));
    journal.clear();
    run.context.Get<startup::GameSceneInputState>().lastClickTime = -std::numeric_limits<double>::infinity();
    ClickAt(at);
    EXPECT_EQ(Selections(), std::vector<std::string>{"select " + std::to_string(next.ID)});
    EXPECT_TRUE(probe.IsOpen(kit::kGridWindow));
}

// The achievement card goes by itself under the windows: where it lies beneath the contract
// window, the window keeps the click, whichever came first.
TEST(AchievementCardClicks, TheContractWindowKeepsTheClicksWhereTheCardLiesBeneathIt) {
    testing::GameSceneRun run;
    economy::AchieveManager::Init(game::SettingsOf(run.context), false);
    ASSERT_EQ(run.Build(), std::nullopt);
    run.City().ListEventData->clear();
    run.Frames(2);
    const state::AchieveData& achievement = *game::SettingsOf(run.context).AchieveDataList->front();
    engine::Object* window = run.engine.Find("UICanvas/WindowFatherNode/" + std::string(kit::kTradeContractWindow));
    ASSERT_TRUE(window);
    const std::string card = "UICanvas/WindowFatherNode/" + std::string(kAchieveDisplay) + "/Achievement";
    for (const bool cardFirst : {false, true}) {
        ui::WindowTool::CloseButtonFuncStatic(run.context, true);
        run.Frames(2);
        if (cardFirst) AchieveDisplayClass::Show(run.context, achievement);
        ui::WindowTool::OpenWindow(run.context, kit::kTradeContractWindow);
        if (!cardFirst) AchieveDisplayClass::Show(run.context, achievement);
        run.Frames(2);
        ASSERT_TRUE(run.engine.Find(card) && run.engine.Find(card)->ActiveInHierarchy());
        const engine::Rect over = run.engine.Find(card)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::Rect rect = window->Find("Bg")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // Where the card lies under the window.
        const float left = std::max(rect.x, over.x), right = std::min(rect.x + rect.width, over.x + over.width);
        const float top = std::max(rect.y, over.y), bottom = std::min(rect.y + rect.height, over.y + over.height);
        ASSERT_TRUE(right - left >= 2 && bottom - top >= 2) << "the card lies under the window";
        std::vector<engine::Object*> hits;
        run.engine.Ui().Raycast({(left + right) / 2, (top + bottom) / 2}, hits);
        ASSERT_FALSE(hits.empty());
        bool inWindow = false;
        for (const engine::Object* at = hits.front(); at; at = at->Parent()) inWindow = inWindow || at == window;
        EXPECT_TRUE(inWindow) << hits.front()->Name() << (cardFirst ? ", card first" : ", window first");
    }
}

}  // namespace
}  // namespace veltrane::windows
