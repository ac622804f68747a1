/*
 * Plays the full game scene with mouse input to check what opens from the city hall and the quick
 * button at different city levels. Each test builds the scene at a given level and clicks the city
 * hall on the map, which opens its page in the grid window. From there a probe reads texts, checks
 * visibility and clicks controls by their node paths. Frames must run after input or a state
 * change before the result is read, since the windows update as the scene advances.
 */
#include "game_scene_run.h"

#include "engine/camera.h"
#include "engine/ui/ui_system.h"
#include "kit/window_ids.h"
#include "map/grid_geometry.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_input.h"
#include "tables/city_level_static_data.h"
#include "ui/ui_hooks.h"
#include "windows/hud_widgets_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace veltrane::windows {
namespace {

constexpr const char* kInfoPage = "WindowFatherNode/GridWindow/Main/InfoPage/";
constexpr const char* kLevelMark = "WindowFatherNode/GridWindow/Main/InfoPage/Scroll View/Viewport/Content/城市等级/Gantanhao";
constexpr const char* kQuickPage = "HUD/Bottom/BottomLine1/QuickButton/";

// The game scene over the town, its city hall on the map, at the city level of the case.
class CityHallOpeners : public ::testing::Test {
protected:
    void Open(int32_t level) {
        EXPECT_EQ(run.Build(), std::nullopt);
        run.City().NowCityLevel = level;
        // Emptied after the build so that no queued event is waiting when the first frames run.
        run.City().ListEventData->clear();
        run.Frames(2);
    }
    // The player clicks the city hall on the map; its page opens.
    void ClickTheCityHall() {
        const state::TileData* hall = nullptr;
        for (const auto& tile : *run.City().mapData->TileDataList) {
            if (tile->BlockType == "Gov") hall = tile.get();
        }
        ASSERT_TRUE(hall);
        // The tile's grid coordinates become a place in the world and then a screen point, because
        // the click goes through the same mouse input a player uses.
        const engine::Vec2 at = run.engine.MainCamera()->WorldToScreenPoint(map::TilePosition({int32_t(hall->CorX), int32_t(hall->CorY)}));
        std::vector<engine::Object*> hits;
        run.engine.Ui().Raycast(at, hits);
        // An interface element at this point would take the click in place of the map, so the test
        // stops here with a clear reason.
        ASSERT_TRUE(hits.empty()) << "the city hall lies under the interface";
        // Puts the previous click infinitely far in the past, so this press cannot be judged too
        // close to an earlier one.
        run.context.Get<startup::GameSceneInputState>().lastClickTime = -std::numeric_limits<double>::infinity();
        // The press and the release are sent in separate frames, so the scene sees the button held
        // before it is let go.
        run.Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        run.Frame({engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
        run.Frames(2);
        ASSERT_TRUE(probe.IsOpen(kit::kGridWindow));
    }

    testing::GameSceneRun run;
    // Declared after the run because members are initialised in that order and the probe is built
    // from it.
    testing::SceneProbe probe{run};
};

TEST_F(CityHallOpeners, AtLevelSixTheCityHallsPageOpensTheOfficerAndTheHudTheCompetitions) {
    Open(6);
    ClickTheCityHall();
    ASSERT_TRUE(probe.Shown(std::string(kInfoPage) + "OfficerButton"));
    EXPECT_EQ(probe.TextOf(std::string(kInfoPage) + "OfficerButton"), "城市规划局局长");
    EXPECT_FALSE(probe.Shown(std::string(kInfoPage) + "OfficerButton/Lock"));
    EXPECT_TRUE(probe.Shown(std::string(kInfoPage) + "BlueButton")) << "the report keeps its half of the row";
    probe.Screenshot("city-hall-page");
    probe.ClickOn(std::string(kInfoPage) + "OfficerButton");
    ASSERT_TRUE(probe.IsOpen(kit::kOfficerWindow));
    probe.Screenshot("officer-window");
    probe.ClickOn("WindowFatherNode/OfficerWindow/Bg/CloseButton");
    EXPECT_FALSE(probe.IsOpen(kit::kOfficerWindow));

    probe.ClickOn("HUD/Bottom/BottomLine1/QuickButton");
    ASSERT_TRUE(probe.Shown(std::string(kQuickPage) + "QuickPage/RaceButton"));
    EXPECT_EQ(probe.TextOf(std::string(kQuickPage) + "QuickPage/RaceButton"), "评选");
    probe.Screenshot("competition-control");
    probe.ClickOn(std::string(kQuickPage) + "QuickPage/RaceButton");
    ASSERT_TRUE(probe.IsOpen(kit::kSelectRaceWindow));
    // Choosing an entry closes the quick page again.
    EXPECT_FALSE(probe.Shown(std::string(kQuickPage) + "QuickPage"));
    probe.Screenshot("competition-grid");
}

TEST_F(CityHallOpeners, BelowLevelSixTheOfficerIsLockedAndHisWindowSaysTheLevelItNeeds) {
    // One level short of the 6 the officer needs.
    Open(5);
    ClickTheCityHall();
    ASSERT_TRUE(probe.Shown(std::string(kInfoPage) + "OfficerButton"));
    EXPECT_TRUE(probe.Shown(std::string(kInfoPage) + "OfficerButton/Lock"));
    probe.Screenshot("city-hall-page-officer-locked");
    probe.ClickOn(std::string(kInfoPage) + "OfficerButton");
    run.Frames(2);
    // The locked button still reacts, but it opens an alert naming the level needed and leaves the
    // officer's window closed.
    EXPECT_FALSE(probe.IsOpen(kit::kOfficerWindow));
    ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
    EXPECT_EQ(probe.TextOf("WindowFatherNode/AlertWindow/MainText"),
              "城市等级到达" + tables::CityLevelStaticData::ReturnCityLevelTitleStr(6, localisation::LanguageOf(run.context).Texts()) + "解锁");
}

TEST_F(CityHallOpeners, TheCityHallsPageMirrorsTheHudsLevelMark) {
    Open(0);
    ClickTheCityHall();
    ASSERT_TRUE(probe.Find(kLevelMark));
    struct Case {
        float population;
        bool met;
    };
    // 999 is one short of the first level's need, 1000 meets it exactly, and 500 shows that the
    // mark goes away again when the population falls.
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{500, false}}) {
        run.City().mapData->Population = c.population;
        // Runs the level check directly instead of waiting for the game clock to reach it. The
        // frame after it lets both the HUD and the open page pick up the result.
        ui::CallHook(run.context.Get<simulation::ClockHooks>().CityLevelStaticData.UpgradeCheck);
        run.Frames(1);
        EXPECT_EQ(run.context.Get<HudWidgetsState>().cityLevelMarkShown, c.met) << c.population;
        EXPECT_EQ(probe.Shown(kLevelMark), c.met) << c.population;
        if (c.met) probe.Screenshot("city-hall-page-level-mark");
    }
}

}  // namespace
}  // namespace veltrane::windows
