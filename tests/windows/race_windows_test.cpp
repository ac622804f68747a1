/*
 * Plays a competition from start to end over a running game scene: the type is chosen in one
 * window, the centre in the next, and the live window then shows the result. Clicks go through the
 * probe, while map picks go through the input hooks, as they would from the input loop. Each of
 * the three windows holds the day clock under its own name while open, so the date cannot move.
 * The last test compares the lifted copies on the map with a range measured separately.
 */
#include "game_scene_run.h"

#include "economy/competitions.h"
#include "economy/money_tool.h"
#include "kit/window_ids.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "map/city_map.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "windows/race_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// The competition windows over the game scene of a town with homes around tile 7's city hall.
class RacesInGame : public ::testing::Test {
protected:
    // An ASSERT macro returns from its function and cannot be used in a constructor, so a failed
    // build is reported with EXPECT.
    RacesInGame() { EXPECT_EQ(run.Build(), std::nullopt); }
    std::optional<std::string_view> Holding() { return run.context.Get<simulation::DayClockHolds>().Holding(); }

    // Must stay declared before the probe, which is built with a reference to it; members are
    // initialised in the order of their declaration.
    testing::GameSceneRun run;
    testing::SceneProbe probe{run};
};

TEST_F(RacesInGame, AChosenTypeAndCentreAreJudgedLiveWhileTheDateStandsStill) {
    ui::WindowTool::OpenWindow(run.context, kit::kSelectRaceWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kSelectRaceWindow));
    EXPECT_EQ(Holding(), std::optional<std::string_view>("SelectRaceWindowClass.InSelectRaceWindow"));
    EXPECT_TRUE(run.context.Get<startup::GameSceneInputHooks>().InSelectRaceWindow());
    EXPECT_EQ(probe.TextOf("WindowFatherNode/SelectRaceWindow/Bg/Grid/Row0/ResRace1/Rank"), "无记录");
    EXPECT_FALSE(probe.Shown("WindowFatherNode/SelectRaceWindow/Bg/Grid/Row0/ResRace1/StarGroup/2"));
    EXPECT_TRUE(probe.Shown("WindowFatherNode/SelectRaceWindow/Bg/Grid/Row3/ResRace4/StarGroup/4"));
    probe.Screenshot("race-grid");
    probe.ClickOn("WindowFatherNode/SelectRaceWindow/Bg/Grid/Row0/ResRace1");
    ASSERT_TRUE(probe.IsOpen(kit::kSelectRangeWindow));
    EXPECT_FALSE(probe.IsOpen(kit::kSelectRaceWindow));
    EXPECT_EQ(Holding(), std::optional<std::string_view>("SelectRangeWindowClass.InSelectRangeWindow"));

    // A tile of homes as the centre: the map click the input loop routes to the window.
    const int32_t centre = 12;
    // The tile is made a populated home before it is picked, so that the range has something for a
    // residential race to judge.
    state::TileData& homes = *run.City().mapData->ReturnTileByID(centre);
    homes.BlockType = "Res";
    homes.PopulationStatic = 500;
    homes.MayorScore = 80;
    ASSERT_TRUE(run.context.Get<startup::GameSceneInputHooks>().InSelectRangeWindow());
    run.context.Get<startup::GameSceneInputHooks>().SelectRangeTile(*run.City().mapData->ReturnTileByID(centre));
    run.Frames(1);
    EXPECT_NE(probe.TextOf("WindowFatherNode/SelectRangeWindow/Bg/SubHeader").find("总人口"), std::string::npos);
    probe.Screenshot("race-range");
    // Taken before the live window opens and compared exactly at the end, which works because a
    // held clock adds nothing to the date.
    const float date = run.City().Date;
    probe.ClickOn("WindowFatherNode/SelectRangeWindow/Bg/FuncButtonGroup/Save");
    ASSERT_TRUE(probe.IsOpen(kit::kRaceLiveWindow));
    EXPECT_EQ(Holding(), std::optional<std::string_view>("RaceLiveWindowClass.InRaceLiveWindow"));
    EXPECT_FALSE(run.context.Get<startup::GameSceneInputHooks>().InSelectRangeWindow());
    // The rank is already settled when the live window opens; the window only reveals it, so this
    // value can be checked against the text shown later.
    const int32_t rank = run.context.Get<economy::CompetitionState>().Rank;
    ASSERT_GT(rank, 0);
    // The limit of 1800 frames keeps the test from running for ever should the window stay open.
    for (int frame = 0; frame < 60 * 30 && probe.IsOpen(kit::kRaceLiveWindow); ++frame) {
        run.Frames(1);
        // The number is compared on frames 0, 30, 60 and so on, and only once the text opens with
        // the congratulation, as the rank is not expected before that.
        if (probe.TextOf("WindowFatherNode/RaceLiveWindow/Bg/TextArea/Text").starts_with("恭喜") && frame % 30 == 0) {
            EXPECT_EQ(probe.TextOf("WindowFatherNode/RaceLiveWindow/Bg/LiveArea/Text"), std::to_string(rank));
        }
    }
    EXPECT_FALSE(probe.IsOpen(kit::kRaceLiveWindow)) << "it closes by itself";
    EXPECT_EQ(Holding(), std::nullopt);
    EXPECT_EQ(run.City().Date, date) << "no day passed meanwhile";
    ui::WindowTool::OpenWindow(run.context, kit::kSelectRaceWindow);
    run.Frames(1);
    // The row said 无记录 at the start, so this first result is also the best one.
    EXPECT_EQ(probe.TextOf("WindowFatherNode/SelectRaceWindow/Bg/Grid/Row0/ResRace1/Rank"), "最佳排名：" + std::to_string(rank));
}

// Tile 7 holds the city hall and the race asks for offices, so saving brings up an alert and no
// live window opens.
TEST_F(RacesInGame, ARangeWithoutMatchingTilesIsRefusedAndTheSelectionStays) {
    ui::WindowTool::OpenWindow(run.context, kit::kSelectRaceWindow);
    run.Frames(1);
    probe.ClickOn("WindowFatherNode/SelectRaceWindow/Bg/Grid/Row0/OfficeRace1");
    run.context.Get<startup::GameSceneInputHooks>().SelectRangeTile(*run.City().mapData->ReturnTileByID(7));
    run.Frames(1);
    probe.ClickOn("WindowFatherNode/SelectRangeWindow/Bg/FuncButtonGroup/Save");
    run.Frames(2);
    EXPECT_TRUE(probe.IsOpen(kit::kSelectRangeWindow));
    EXPECT_FALSE(probe.IsOpen(kit::kRaceLiveWindow));
    ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
    EXPECT_EQ(probe.TextOf("WindowFatherNode/AlertWindow/MainText"), "范围内没有符合条件的地块");
}

// The range being chosen is drawn on the map: its centre lifted with the ring in the type's colour,
// every tile of the ring lifted with it; the centre of the type's last entry stays marked while
// another is chosen, and closing the window takes it all away.
TEST_F(RacesInGame, TheChosenRangeIsDrawnOnTheMapAndTheLastEntrysCentreStaysMarked) {
    // Stored before the window opens, with the same type as the button clicked below, so that it
    // counts as that type's last entry.
    auto last = std::make_shared<state::AreaRangeData>();
    last->TileID = 30;
    last->RaceType = "ComRace1";
    last->Range = 1;
    economy::AreaRangeManager::AddAreaRangeData(run.City(), last, run.context.Get<game::TraceSink>());
    view::DrawTrafficFlowLine& copies = view::CityView::Of(run.context)->Copies();
    // Inactive copies are skipped, since a copy may remain in the list after it is no longer
    // shown.
    const auto lifted = [&copies] {
        std::set<int32_t> ids;
        for (const view::CopyTile& copy : copies.Copies()) {
            if (copy.active) ids.insert(copy.cell.tileId);
        }
        return ids;
    };
    // Measures a throwaway entry on a map built from the same city data, so the expected tiles do
    // not come from the window or the view. Sets make the order of the tiles irrelevant.
    const auto ring = [this](int32_t centre) {
        state::AreaRangeData entry;
        entry.TileID = centre;
        entry.Range = 1;
        economy::AreaRangeManager::Measure(entry, *map::CityMap::Build(*run.City().mapData).map);
        return std::set<int32_t>(entry.TileIDList->begin(), entry.TileIDList->end());
    };
    const engine::Color blue{0, 0, 1, 1};

    ui::WindowTool::OpenWindow(run.context, kit::kSelectRaceWindow);
    run.Frames(1);
    probe.ClickOn("WindowFatherNode/SelectRaceWindow/Bg/Grid/Row0/ComRace1");
    ASSERT_TRUE(probe.IsOpen(kit::kSelectRangeWindow));
    // No centre has been picked yet, so the window starts from the last entry's centre, tile 30.
    EXPECT_EQ(lifted(), ring(30));
    EXPECT_GT(lifted().size(), 1u);
    const view::CopyTile* stored = copies.Copy(30);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->cell[view::Part::Range].active);
    EXPECT_EQ(stored->cell[view::Part::Range].color, blue);
    EXPECT_EQ(stored->label, "上次选择");

    run.context.Get<startup::GameSceneInputHooks>().SelectRangeTile(*run.City().mapData->ReturnTileByID(12));
    run.Frames(1);
    // Of the old ring only its centre stays lifted; a neighbour of 30 that lies outside the new
    // ring must be gone.
    std::set<int32_t> expected = ring(12);
    expected.insert(30);
    EXPECT_EQ(lifted(), expected);
    EXPECT_TRUE(copies.Copy(12)->cell[view::Part::Range].active);
    EXPECT_EQ(copies.Copy(12)->cell[view::Part::Range].color, blue);
    EXPECT_EQ(copies.Copy(30)->label, "上次选择");
    probe.Screenshot("race-range-on-map");

    // Closing must also take away the mark on tile 30, which outlived the change of centre.
    ui::WindowTool::CloseWindow(run.context, kit::kSelectRangeWindow);
    run.Frames(1);
    EXPECT_TRUE(lifted().empty());
}

}  // namespace
}  // namespace veltrane::windows
