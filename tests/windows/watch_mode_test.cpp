/*
 * Tests the clean view in its two modes: the time machine, which steps through stored snapshots of
 * the city, and the plain watch mode. The fixture gives the city three snapshots, builds the view
 * on the windows' canvas and keeps pointers to its node and component. Activating the node enters
 * the mode chosen in WatchModeState, and deactivating it leaves. The tests compare the snapshot
 * count, the hold on the day clock and the hooks read by input and view code before and after
 * those two steps.
 */
#include "construction/simple_tile_tool.h"
#include "construction/tile_commands.h"
#include "construction/ui_hooks.h"
#include "construction/worksite.h"
#include "game_windows_rig.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "ui/ui_manager.h"
#include "view/view_hooks.h"
#include "windows/ui_class.h"
#include "windows/watch_mode.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

class WatchModeTest : public ::testing::Test {
protected:
    WatchModeTest() {
        EXPECT_EQ(rig.f.RefusalOf(construction::CityHallCommand(rig.f.Id(0, 1))), "");
        game::GameContext& context = rig.f.context;
        // The hook has to be in place before the loop below, which takes its snapshots through it.
        context.Get<construction::UiHooks>().RecordTimeMachine = [this] {
            construction::SimpleTileTool::Record(rig.f.City(), {}, rig.f.context.Get<game::TraceSink>());
        };
        // The city hall's snapshot and two level rises.
        rig.f.City().SimpleTileDataDict->clear();
        // The snapshots were cleared just before, so the count is exactly three whatever building
        // the city hall recorded. The tests count from that number.
        for (int i = 0; i < 3; ++i) context.Get<construction::UiHooks>().RecordTimeMachine();
        engine::Object& roots = rig.engine.CreateObject("UIManager");
        roots.AddComponent<ui::UIManager>();
        BuildWatchMode(rig.engine, context, *rig.canvas, rig.windows.hud->Owner(), roots);
        clean = rig.canvas->Find("CleanModeFatherNode");
        watch = clean->GetComponent<WatchModeFatherNodeClass>();
    }
    // Opens the clean view as the interface roots do, and plays its fade.
    void Open(bool timeMachine) {
        // This flag is all that tells the two modes apart, and it is set before the activation so
        // that it already holds when the view starts.
        rig.f.context.Get<WatchModeState>().IsTimeMachine = timeMachine;
        clean->SetActive(true);
        // Stops as soon as the caption appears. The limit of 400 frames ends the wait in the plain
        // mode, where the selector is not shown.
        for (int i = 0; i < 400 && !rig.Shown("CleanModeFatherNode/Select/TextBgAnimation"); ++i) {
            engine::testing::Frames(rig.engine, 1);
        }
    }
    std::size_t Snapshots() { return rig.f.City().SimpleTileDataDict->size(); }
    std::string Caption() { return rig.TextOf("CleanModeFatherNode/Select/TextBgAnimation/DataText"); }

    testing::GameWindowsRig rig;
    engine::Object* clean = nullptr;
    WatchModeFatherNodeClass* watch = nullptr;
};

TEST_F(WatchModeTest, TheTimeMachineShowsTheSnapshotsAndThePresentAndHoldsTheDate) {
    Open(true);
    ASSERT_TRUE(rig.Shown("CleanModeFatherNode/Select"));
    // The three stored snapshots and one of the present, which is added on opening and is the last
    // in order.
    EXPECT_EQ(Snapshots(), 4u);
    EXPECT_EQ(watch->DataIndex, 0);
    EXPECT_EQ(Caption(), rig.f.Site().T("梦开始的地方"));
    EXPECT_FALSE(rig.Shown("CleanModeFatherNode/Select/LeftArrow"));
    EXPECT_EQ(rig.f.context.Get<simulation::DayClockHolds>().Holding(), "WatchModeFatherNodeClass.IsTimeMachine");
    EXPECT_TRUE(rig.f.context.Get<startup::GameSceneInputHooks>().TimeMachineOpen());
    // Three clicks lead from index 0 to the last index, 3, and the other two change nothing.
    for (int i = 0; i < 5; ++i) watch->ClickRightArrow();
    EXPECT_EQ(watch->DataIndex, 3);
    EXPECT_FALSE(rig.Shown("CleanModeFatherNode/Select/RightArrow"));
    std::string present = "(";
    present.append(rig.f.Site().T("当前")).append(")");
    EXPECT_NE(Caption().find(present), std::string::npos) << Caption();
    watch->ClickLeftArrow();
    EXPECT_EQ(watch->DataIndex, 2);
    // Closing takes the snapshot of the present away again, from 4 back to 3, and lets the day
    // clock go.
    clean->SetActive(false);
    EXPECT_EQ(Snapshots(), 3u);
    EXPECT_FALSE(rig.f.context.Get<simulation::DayClockHolds>().Holding());
}

TEST_F(WatchModeTest, ACityThatTookTheScenesPlaceKeepsItsSnapshotsWhenTheTimeMachineGoes) {
    Open(true);
    ASSERT_EQ(Snapshots(), 4u);
    // Another city is opened while the time machine stands: its last snapshot is its own.
    state::GameData other;
    other.SimpleTileDataDict->insert_or_assign(0, std::vector<state::Ref<state::SimpleTileData>>{});
    other.SimpleTileDataDict->insert_or_assign(1, std::vector<state::Ref<state::SimpleTileData>>{});
    construction::CityParts& parts = rig.f.context.Get<construction::CityParts>();
    state::GameData* opened = parts.city;
    // Closing now finds the other city. Had it removed the last snapshot without checking whose it
    // was, this city would be left with one in place of two.
    parts.city = &other;
    clean->SetActive(false);
    EXPECT_EQ(other.SimpleTileDataDict->size(), 2u);
    // The fixture outlives the local city, so the pointer must go back before the test ends or it
    // would dangle.
    parts.city = opened;
}

TEST_F(WatchModeTest, ThePlainWatchModeLetsTheDateRunAndTakesNoSnapshot) {
    Open(false);
    // More frames pass after the wait in Open, so that a selector appearing late would be noticed
    // too.
    engine::testing::Frames(rig.engine, 200);
    EXPECT_FALSE(rig.Shown("CleanModeFatherNode/Select"));
    EXPECT_TRUE(rig.f.context.Get<WatchModeState>().isInThisPage);
    // The view code learns of the mode through this hook, which has to agree with the flag in the
    // state.
    EXPECT_TRUE(rig.f.context.Get<view::ViewHooks>().WatchModeFatherNodeClass.isInThisPage());
    EXPECT_FALSE(rig.f.context.Get<simulation::DayClockHolds>().Holding());
    EXPECT_EQ(Snapshots(), 3u);
    clean->SetActive(false);
    EXPECT_EQ(Snapshots(), 3u);
    EXPECT_FALSE(rig.f.context.Get<WatchModeState>().isInThisPage);
}

}  // namespace
}  // namespace veltrane::windows
