/*
 * Checks how InputState turns single events into states that can be asked for during a frame.
 * BeginFrame comes first and drops what belonged to the frame before, then Apply adds the new
 * events. Held buttons and keys last across frames, while presses, releases and ended touches are
 * seen for one frame only.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

namespace veltrane::engine {
namespace {

TEST(InputState, ButtonEdgesLastOneFrame) {
    InputState input;
    input.BeginFrame();
    input.Apply(MouseButtonEvent{MouseButton::Left, true, {10, 20}});
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), (Vec2{10, 20}));

    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));

    input.Apply(MouseButtonEvent{MouseButton::Left, false, {10, 20}});
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

TEST(InputState, KeyRepeatIsNotASecondPress) {
    InputState input;
    input.BeginFrame();
    input.Apply(KeyEvent{Key::Space, true});
    input.BeginFrame();
    // The key is already held, so a second press event without a release between them must not
    // make a new edge.
    input.Apply(KeyEvent{Key::Space, true});
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
}

TEST(InputState, TouchPhasesAdvanceAndEndedTouchesLeave) {
    InputState input;
    input.BeginFrame();
    input.Apply(TouchEvent{7, TouchPhase::Began, {1, 2}});
    ASSERT_EQ(input.Touches().size(), 1u);
    input.BeginFrame();
    // A touch that got no event since BeginFrame rests.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    input.Apply(TouchEvent{7, TouchPhase::Ended, {3, 4}});
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays readable for the rest of its frame and is removed only here.
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

}  // namespace
}  // namespace veltrane::engine
