#include "../../bench/zoned_city.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/png.h"
#include "engine/rasteriser.h"
#include "engine/system_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "kit/window_ids.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/headless_city_run.h"
#include "startup/platform_manager.h"
#include "ui/game_texts.h"
#include "ui/ui_hooks.h"
#include "ui/window_tool.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "windows/game_windows.h"
#include "windows/hud_buttons.h"
#include "windows/ui_class.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

using engine::Object;

constexpr std::string_view kLine = "UICanvas/HUD/Bottom/BottomLine1/";

// A map of the size with a zone on every `every`-th tile (none for 0) and the city hall.
state::GameData Town(int32_t every, int32_t size = 1) {
    state::GameData city = bench::ZonedCity(size, every, 4);
    city.CityName = "Veltraneburg";
    state::TileData& hall = *(*city.mapData->TileDataList)[7];
    hall.BlockType = "Gov";
    city.mapData->HaveGov = true;
    city.mapData->GeneraQuickData();
    return city;
}

// A small town with its city hall played headless with the map view, the HUD and a window root
// holding the windows the case names (hidden, as the scene's windows are).
struct HudCity {
    startup::HeadlessCityRun run;
    std::vector<std::string> renameTypes;
    startup::GameSceneInput* input = nullptr;

    HudCity(std::vector<std::string> windows, bool devMode = false, bool mobile = false, std::string language = "SC",
            state::GameData town = Town(0))
        : run(std::move(town), false, veltrane::testing::PartsUnderTest()) {
        startup::PlatformManager& platform = run.Context().Get<startup::PlatformManager>();
        platform.IsDevMode = devMode;
        platform.IsMobile = mobile;
        run.Context().Get<ui::UiHooks>().RenameWindowClass.SetRenameType = [this](std::string_view type) {
            renameTypes.emplace_back(type);
        };
        run.AlsoBuild([windows, language](engine::Engine& engine, game::GameContext& context) {
            game::SettingsOf(context).Language = language;
            ui::InstallGameTexts(engine, context);
            view::BuildCityView(engine, context);
            engine.SetScreenSize({1920, 1080});
            Object& canvas = engine.CreateObject("UICanvas");
            canvas.AddComponent<engine::ui::RectTransform>();
            canvas.AddComponent<engine::ui::Canvas>();
            Object& father = engine.CreateObject("WindowFatherNode", &canvas);
            father.AddComponent<engine::ui::RectTransform>().Stretch();
            for (const std::string& name : windows) {
                Object& window = engine.CreateObject(name, &father);
                window.AddComponent<engine::ui::RectTransform>().Place({0, 0}, {0, 0}, {10, 10});
                window.SetTag(std::string(ui::kWindowTag));
                window.SetActive(false);
            }
            ui::AttachUi(context, engine);
            InstallGameWindows(engine, context);
        });
        run.Context().Get<startup::GameSceneHooks>().Built = [this] { run.City().GamePause = false; };
        EXPECT_EQ(run.Build(), std::nullopt);
        input = &run.Engine().CreateObject("GameSceneInput").AddComponent<startup::GameSceneInput>();
        Frames(3);
    }


    engine::Engine& Engine() { return run.Engine(); }
    game::GameContext& Context() { return run.Context(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame({});
    }
    void Frame(std::vector<engine::InputEvent> events) { run.Engine().RunFrame(events, startup::HeadlessCityRun::kFrameStep); }
    bool Shown(std::string_view path) {
        const Object* node = Engine().Find(path);
        return node && node->ActiveInHierarchy();
    }
    // A click of the player's mouse on the centre of the object, past the map's click cooldown.
    void Click(std::string_view path) {
        Object* node = Engine().Find(path);
        ASSERT_TRUE(node && node->ActiveInHierarchy()) << path;
        const engine::Rect rect = node->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::Vec2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        Frame({engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
        Frames(40);
    }
    void Key(engine::Key key) {
        Frame({engine::KeyEvent{key, true}});
        Frame({engine::KeyEvent{key, false}});
        Frames(1);
    }
    std::string Top() {
        const Object* top = ui::WindowTool::Top(Context());
        return top ? top->Name() : std::string();
    }
};

std::string Line(std::string_view rest) { return std::string(kLine) + std::string(rest); }

// Which window each HUD button opens, given the windows the scene has.
TEST(HudButtons, EachButtonOpensItsWindowOnTheStackAndTheDropDownHidesBehindIt) {
    struct Case {
        std::vector<std::string> windows;
        std::vector<std::string> clicks;  // below the bottom line
        std::string opened;               // on top of the back stack afterwards
        bool quickPageShown;
    };
    const std::vector<Case> cases = {
        {{"SettingWindow"}, {"SettingButton"}, "SettingWindow", false},
        // The drop-down's windows, the balance sheet, the demand window and the city data are the game's own.
        {{}, {"QuickButton"}, "", true},
        {{}, {"QuickButton", "QuickButton/QuickPage/ReportButton"}, "ReportWindow", false},
        {{}, {"QuickButton", "QuickButton/QuickPage/RangeButton"}, "RangeWindow", false},
        {{}, {"QuickButton", "QuickButton/QuickPage/AchieveButton"}, "AchieveWindow", false},
        {{}, {"QuickButton", "QuickButton/QuickPage/CityBalanceButton"}, "CityBalanceWindow", false},
        {{}, {"QuickButton", "QuickButton/QuickPage/RaceButton"}, "SelectRaceWindow", false},
        // Without a research lab the window is refused and the drop-down stays.
        {{}, {"QuickButton", "QuickButton/QuickPage/ResearchButton"}, "", true},
        {{}, {"DemandButton/Button"}, "DemandWindow", false},
        {{}, {"DemandLineGroup"}, "DemandWindow", false},
        {{}, {"GlobalData/Button"}, "GlobalDataWindow", false},
        {{"RenameWindow"}, {"CityNameButton"}, "RenameWindow", false},
    };
    for (const Case& c : cases) {
        const std::string label = c.clicks.back();
        HudCity city(c.windows);
        for (const std::string& click : c.clicks) city.Click(Line(click));
        EXPECT_EQ(city.Top(), c.opened) << label;
        if (!c.opened.empty()) {
            EXPECT_TRUE(ui::WindowTool::IsOpen(city.Context(), c.opened)) << label;
        }
        EXPECT_EQ(city.Shown(Line("QuickButton/QuickPage")), c.quickPageShown) << label;
        if (c.opened == "RenameWindow") {
            EXPECT_EQ(city.renameTypes, std::vector<std::string>{"CityName"});
        }
    }
}

TEST(HudButtons, AButtonIsShownOnlyWhileItsWindowExists) {
    struct Case {
        std::vector<std::string> windows;
        bool devMode;
        bool mobile;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    const std::string debug = "UICanvas/HUD/Bottom/DeBugModeButton";
    const std::vector<Case> cases = {
        // The drop-down's windows, the demand window and the city data are the game's own.
        {{}, false, false, {"QuickButton", "DemandButton", "GlobalData"}, {"SettingButton", "AreaRangeButton", debug}},
        {{"SettingWindow"}, false, false, {"SettingButton", "QuickButton"}, {"AreaRangeButton", debug}},
        {{"SettingWindow"}, false, true, {}, {"SettingButton"}},
        // The developer panel is the game's own: its button shows in developer mode alone.
        {{}, false, false, {}, {debug}},
        {{}, true, false, {debug}, {}},
        {{"AreaRangeWindow"}, false, false, {"AreaRangeButton", "GlobalData", "DemandButton"}, {"SettingButton"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        HudCity city(c.windows, c.devMode, c.mobile);
        const auto path = [](const std::string& name) { return name.starts_with("UICanvas") ? name : Line(name); };
        for (const std::string& name : c.shown) EXPECT_TRUE(city.Shown(path(name))) << "case " << i << " " << name;
        for (const std::string& name : c.hidden) EXPECT_FALSE(city.Shown(path(name))) << "case " << i << " " << name;
        // The city name, the demand bars and the mayor score are the HUD's figures: always shown.
        for (const char* figure : {"CityNameButton", "DemandLineGroup", "MayorScoreText"}) {
            EXPECT_TRUE(city.Shown(Line(figure))) << "case " << i << " " << figure;
        }
    }
}

// The windows lie over the HUD: the drop-down opens with the open windows closed, or the tile
// window would hide it.
TEST(HudButtons, TheDropDownOpensOverNoWindow) {
    HudCity city({"SettingWindow"});
    city.Click(Line("SettingButton"));
    ASSERT_EQ(city.Top(), "SettingWindow");
    city.Click(Line("QuickButton"));
    EXPECT_EQ(city.Top(), "");
    EXPECT_FALSE(ui::WindowTool::IsOpen(city.Context(), kit::kSettingWindow));
    EXPECT_TRUE(city.Shown(Line("QuickButton/QuickPage")));
}

TEST(HudButtons, ShownButtonsLineUpFromTheRightWithoutGaps) {
    HudCity city({"SettingWindow"});
    const auto left = [&](std::string_view name) {
        return city.Engine().Find(Line(name))->GetComponent<engine::ui::RectTransform>()->ScreenRect().x;
    };
    // Five buttons with the batch tools' take two rows, filled in pairs from the right.
    EXPECT_NEAR(left("SettingButton"), left("QuickButton"), 1);
    EXPECT_NEAR(left("QuickButton") - left("DemandButton"), 160, 1);
    EXPECT_NEAR(left("DemandButton"), left("GlobalData"), 1);
    EXPECT_NEAR(left("GlobalData") - left("BatchButton"), 160, 1);
}

TEST(HudButtons, TheAreaRangeWindowFlipsWithoutTheBackStack) {
    HudCity city({"AreaRangeWindow"});
    city.Click(Line("AreaRangeButton"));
    EXPECT_TRUE(ui::WindowTool::IsOpen(city.Context(), kit::kAreaRangeWindow));
    EXPECT_EQ(city.Top(), "");
    city.Click(Line("AreaRangeButton"));
    EXPECT_FALSE(ui::WindowTool::IsOpen(city.Context(), kit::kAreaRangeWindow));
}

TEST(HudButtons, TheDeveloperButtonOpensTheDebugWindow) {
    HudCity city({}, true);
    city.Click("UICanvas/HUD/Bottom/DeBugModeButton");
    EXPECT_EQ(city.Top(), "DebugWindow");
}

// The drop-down hides however one of its windows opens, its key as well.
TEST(HudButtons, TheDropDownHidesWhenItsWindowOpensByKey) {
    HudCity city({});
    city.Click(Line("QuickButton"));
    ASSERT_TRUE(city.Shown(Line("QuickButton/QuickPage")));
    ui::WindowTool::OpenWindow(city.Context(), kit::kCityBalanceWindow);
    city.Frames(1);
    EXPECT_FALSE(city.Shown(Line("QuickButton/QuickPage")));
    // Shown again while that window stays open (the window's shade takes the clicks), it stays.
    city.Engine().Find("UICanvas/HUD")->GetComponent<HudButtons>()->SwitchQuickPage();
    city.Frames(1);
    EXPECT_TRUE(city.Shown(Line("QuickButton/QuickPage")));
}

// A button is named for the window it opens: the menu (whose settings are one of its entries)
// and the districts, in the words of the menu's and the districts' own texts.
TEST(HudButtons, TheMenuAndTheDistrictsButtonsSayWhatTheyOpen) {
    struct Case {
        std::string language;
        std::string menu;
        std::string districts;
    };
    const Case cases[] = {{"EN", "Menu", "Districts"}, {"DE", "Menü", "Bezirke"}, {"SC", "菜单", "专区"}};
    for (const Case& c : cases) {
        HudCity city({"SettingWindow"}, false, false, c.language);
        const auto label = [&](std::string_view path) {
            const Object* text = city.Engine().Find(Line(path));
            return text ? text->GetComponent<engine::ui::Text>()->Shown() : std::string("(missing)");
        };
        EXPECT_EQ(label("SettingButton/Text"), c.menu) << c.language;
        EXPECT_EQ(label("QuickButton/QuickPage/RangeButton/Text"), c.districts) << c.language;
    }
}

TEST(HudButtons, TheCityNameAfterALoadIsTheCitysOwn) {
    HudCity city({});
    const Object* text = city.Engine().Find(Line("CityNameButton/Text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetComponent<engine::ui::Text>()->Shown(), "Veltraneburg");
    // Not rewritten by the HUD's refresh: the naming window's text holds until it writes again.
    city.run.City().CityName = "Elsewhere";
    city.Frames(2);
    EXPECT_EQ(text->GetComponent<engine::ui::Text>()->Shown(), "Veltraneburg");
}

TEST(HudButtons, TheVersionLabelShowsTheGamesVersion) {
    HudCity city({});
    const Object* text = city.Engine().Find("UICanvas/HUD/Top/Left/VersionText/Text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetComponent<engine::ui::Text>()->Shown(), "V-" + std::string(engine::VersionString()));
}

TEST(HudKeys, BFlipsTheGridLinesAndLGlidesToTheCityHall) {
    HudCity city({});
    const Object* grid = city.Engine().Find("World/MapFatherNode/GridMap");
    ASSERT_TRUE(grid);
    ASSERT_TRUE(city.run.City().ShowGrid);
    EXPECT_TRUE(grid->ActiveSelf());
    struct Step {
        bool showGrid;
    };
    for (const Step step : {Step{false}, Step{true}, Step{false}}) {
        city.Key(engine::Key::B);
        EXPECT_EQ(city.run.City().ShowGrid, step.showGrid);
        EXPECT_EQ(grid->ActiveSelf(), step.showGrid);
    }

    const state::TileData& hall = *(*city.run.City().mapData->TileDataList)[7];
    view::CameraState& camera = city.Context().Get<view::CameraState>();
    camera.TargetObj.reset();
    city.Key(engine::Key::L);
    ASSERT_TRUE(camera.TargetObj);
    EXPECT_EQ(*camera.TargetObj, (engine::Vec2{hall.PosX, hall.PosY}));
}

TEST(HudKeys, LWithoutACityHallDoesNothing) {
    HudCity city({});
    for (const auto& tile : *city.run.City().mapData->TileDataList) {
        if (tile->BlockType == "Gov") tile->BlockType = "";
    }
    view::CameraState& camera = city.Context().Get<view::CameraState>();
    camera.TargetObj.reset();
    city.Key(engine::Key::L);
    EXPECT_FALSE(camera.TargetObj);
}

// The game scene with every HUD button shown, the drop-down open and demand of every kind, written
// when VELTRANE_SCREENSHOTS names a folder, to look at in three languages.
TEST(HudButtons, ScreenshotsWithEveryButtonAndTheDemandBars) {
    const char* folder = std::getenv("VELTRANE_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "VELTRANE_SCREENSHOTS names no folder";
    for (const char* language : {"SC", "EN", "DE"}) {
        HudCity city({"SettingWindow", "CityBalanceWindow", "GlobalDataWindow", "DemandWindow", "AreaRangeWindow"},
                     false, false, language, Town(3, 2));
        // A month of the town's people: demand for homes, none yet for the rest.
        ASSERT_TRUE(city.run.RunUntil(city.run.City().Date + 30));
        city.run.City().GamePause = true;
        city.Click(Line("QuickButton"));
        const std::optional<engine::Image> image = engine::Rasterise(city.Engine().BuildDrawList());
        ASSERT_TRUE(image);
        EXPECT_EQ(engine::SavePng(*image, std::filesystem::path(folder) / ("hud-buttons-" + std::string(language) + ".png")), std::nullopt);
    }
}

}  // namespace
}  // namespace veltrane::windows
