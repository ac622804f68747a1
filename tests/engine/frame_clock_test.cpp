/*
 * Checks how the clock turns the step handed to Advance into two running times: a scaled one,
 * which follows the time scale and is limited per step, and a real one. The tests choose the steps
 * themselves, so no result depends on the machine's time. CoversWait is tested on its own, with
 * elapsed times a rounding error short of the wait.
 */
#include "engine/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veltrane::engine {
namespace {

TEST(FrameClock, FixedStepsAddUpOverThousandsOfFrames) {
    FrameClock clock;
    for (int i = 0; i < 36000; ++i) clock.Advance(1.0 / 60);
    EXPECT_EQ(clock.FrameCount(), 36000);
    EXPECT_NEAR(clock.Time(), 600, 1e-9);
    EXPECT_NEAR(clock.RealTime(), 600, 1e-9);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 1.0 / 60);
}

TEST(FrameClock, TimeScaleScalesOnlyScaledTime) {
    FrameClock clock;
    clock.SetTimeScale(0);
    clock.Advance(0.1);
    EXPECT_EQ(clock.DeltaTime(), 0);
    EXPECT_EQ(clock.Time(), 0);
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(clock.RealTime(), 0.1);
    clock.SetTimeScale(2);
    clock.Advance(0.1);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.2);
}

TEST(FrameClock, LongAndBrokenStepsAreTamed) {
    struct Case {
        double step;
        double scaled;
        double real;
    };
    const Case cases[] = {
        {5.0, 1.0 / 3.0, 5.0},  // a stall counts as a third of a second of game time
        {-1, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
    };
    // A negative, NaN or infinite step adds nothing to either delta, but it still counts as a
    // frame.
    for (const Case& c : cases) {
        FrameClock clock;
        clock.Advance(c.step);
        EXPECT_DOUBLE_EQ(clock.DeltaTime(), c.scaled) << c.step;
        EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), c.real) << c.step;
        EXPECT_EQ(clock.FrameCount(), 1);
    }
    FrameClock clock;
    clock.SetTimeScale(-3);
    EXPECT_EQ(clock.TimeScale(), 0);
    clock.SetTimeScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.TimeScale(), 0);
}

TEST(FrameClock, WaitsCoverTheRoundingOfStepsAndFloats) {
    EXPECT_TRUE(CoversWait(0.7999999999992724, 0.8));
    // 0.8f widened to double is about 0.800000012, slightly more than 0.8, and must still count as
    // reached; a whole frame short, as in the next case, must not.
    EXPECT_TRUE(CoversWait(0.8, double(0.8f)));
    EXPECT_FALSE(CoversWait(0.8 - 1.0 / 60, 0.8));
    EXPECT_TRUE(CoversWait(0, 0));
}

}  // namespace
}  // namespace veltrane::engine
