/*
 * Drives the red frame through the hooks that the clock itself would call, with no clock running.
 * Each test builds a rig, adds the frame to its canvas and then takes the hooks from the context.
 * The first switches the frame on and off, and the second reads the day pause switch.
 */
#include "game_windows_rig.h"
#include "simulation/clock_hooks.h"
#include "startup/platform_manager.h"
#include "windows/red_edge.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

TEST(RedEdge, ShowsWhileTheClockSaysAndFramesTheScreenUnderTheWindows) {
    testing::GameWindowsRig rig;
    BuildRedEdge(rig.engine, rig.f.context, *rig.canvas);
    const simulation::ClockHooks& clock = rig.f.context.Get<simulation::ClockHooks>();
    EXPECT_FALSE(rig.Shown("RedEdge"));
    clock.DateManagerScene.RedEdge(true);
    engine::testing::Frames(rig.engine, 1);
    ASSERT_TRUE(rig.Shown("RedEdge"));
    const engine::Rect top = rig.canvas->Find("RedEdge/Top")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Rect right = rig.canvas->Find("RedEdge/Right")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(top.width, 1920);
    EXPECT_LE(top.height, 8);
    EXPECT_FLOAT_EQ(right.x + right.width, 1920);
    // The lower sibling index puts the frame beneath the window layer.
    EXPECT_LT(rig.canvas->Find("RedEdge")->SiblingIndex(), rig.canvas->Find("WindowFatherNode")->SiblingIndex());
    clock.DateManagerScene.RedEdge(false);
    EXPECT_FALSE(rig.Shown("RedEdge"));
}

TEST(RedEdge, TheDayPauseSwitchIsTheDevelopers) {
    testing::GameWindowsRig rig;
    BuildRedEdge(rig.engine, rig.f.context, *rig.canvas);
    const simulation::ClockHooks& clock = rig.f.context.Get<simulation::ClockHooks>();
    EXPECT_FALSE(clock.PlatformManager.OpenDayPause());
    // The setting changes after the hooks were taken, so the next call shows that the hook reads
    // it anew.
    rig.f.context.Get<startup::PlatformManager>().OpenDayPause = true;
    EXPECT_TRUE(clock.PlatformManager.OpenDayPause());
}

}  // namespace
}  // namespace veltrane::windows
