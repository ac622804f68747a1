/*
 * Checks calls that a component schedules by name to run later, once or repeatedly. Caller notes
 * the frame number in which each call ran, and the tests advance the engine with Frames and
 * compare those numbers. The expected frames follow from 60 frames to a second of game time, so a
 * delay of 0.5 is due in frame 30 and a period of 0.25 adds 15 frames.
 */
#include "engine_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the frames in which its named operations ran.
class Caller : public Component {
public:
    std::vector<std::int64_t> pings;
    std::vector<std::int64_t> ticks;
    void Ping() { pings.push_back(Host().Clock().FrameCount()); }
    void Tick() { ticks.push_back(Host().Clock().FrameCount()); }
    void TickAndStopAtThree() {
        Tick();
        // Cancels by the name given to InvokeRepeating, not by the function: the test schedules
        // this method under "Tick".
        if (ticks.size() == 3) CancelInvoke("Tick");
    }
};

TEST(DelayedCalls, AOneShotFiresOnceAfterItsDelay) {
    Engine engine;
    auto& caller = engine.CreateObject("C").AddComponent<Caller>();
    caller.Invoke("Ping", 0.5, &Caller::Ping);
    EXPECT_TRUE(caller.IsInvoking("Ping"));
    Frames(engine, 100);
    EXPECT_THAT(caller.pings, ElementsAre(30));
    EXPECT_FALSE(caller.IsInvoking("Ping"));
}

TEST(DelayedCalls, ARepeatingCallFiresEveryPeriod) {
    Engine engine;
    auto& caller = engine.CreateObject("C").AddComponent<Caller>();
    caller.InvokeRepeating("Tick", 0.5, 0.25, &Caller::Tick);
    Frames(engine, 100);
    EXPECT_THAT(caller.ticks, ElementsAre(30, 45, 60, 75, 90));
    EXPECT_TRUE(caller.IsInvoking("Tick"));
}

TEST(DelayedCalls, ACancelledCallNeverFires) {
    Engine engine;
    auto& caller = engine.CreateObject("C").AddComponent<Caller>();
    caller.Invoke("Ping", 0.5, &Caller::Ping);
    caller.InvokeRepeating("Tick", 0.1, 0.1, &Caller::Tick);
    Frames(engine, 10);
    caller.CancelInvoke("Ping");
    EXPECT_FALSE(caller.IsInvoking("Ping"));
    EXPECT_TRUE(caller.IsInvoking("Tick"));
    Frames(engine, 50);
    caller.CancelInvoke();
    Frames(engine, 50);
    EXPECT_THAT(caller.pings, IsEmpty());
    // The first cancel, after frame 10, stops only Ping, due in frame 30. The cancel without a
    // name comes after frame 60, so the tick of that frame is the last.
    EXPECT_THAT(caller.ticks, ElementsAre(6, 12, 18, 24, 30, 36, 42, 48, 54, 60));
}

TEST(DelayedCalls, ARepeatingCallCanCancelItself) {
    Engine engine;
    auto& caller = engine.CreateObject("C").AddComponent<Caller>();
    caller.InvokeRepeating("Tick", 0.1, 0.1, &Caller::TickAndStopAtThree);
    Frames(engine, 60);
    EXPECT_THAT(caller.ticks, ElementsAre(6, 12, 18));
}

TEST(DelayedCalls, GoOnWhileInactiveButEndWithTheirComponent) {
    Engine engine;
    Object& o = engine.CreateObject("C");
    auto& caller = o.AddComponent<Caller>();
    caller.Invoke("Ping", 0.1, &Caller::Ping);
    o.SetActive(false);
    Frames(engine, 10);
    EXPECT_THAT(caller.pings, ElementsAre(6));

    o.SetActive(true);
    caller.InvokeRepeating("Tick", 0.1, 0.1, &Caller::Tick);
    Frames(engine, 6);
    engine.Destroy(caller);
    // The call is gone as soon as Destroy returns, without waiting for the next frame.
    EXPECT_FALSE(caller.IsInvoking("Tick"));
    Frames(engine, 30);
    EXPECT_EQ(engine.Counts().delayedCalls, 0u);
}

TEST(DelayedCalls, TimeScaleZeroHoldsThem) {
    Engine engine;
    auto& caller = engine.CreateObject("C").AddComponent<Caller>();
    caller.Invoke("Ping", 0.1, &Caller::Ping);
    // Frames are still counted at scale 0 while game time stands still, so the 6 frames of delay
    // begin after frame 30 and Ping runs in frame 36.
    engine.Clock().SetTimeScale(0);
    Frames(engine, 30);
    EXPECT_THAT(caller.pings, IsEmpty());
    engine.Clock().SetTimeScale(1);
    Frames(engine, 6);
    EXPECT_THAT(caller.pings, ElementsAre(36));
}

TEST(DelayedCalls, ARepeatWithoutAPeriodIsRefused) {
    Engine engine;
    CapturedLog log(engine);
    auto& caller = engine.CreateObject("C").AddComponent<Caller>();
    // With a period of 0 the next call would fall due at the same moment again, without end.
    caller.InvokeRepeating("Tick", 0.1, 0, &Caller::Tick);
    EXPECT_FALSE(caller.IsInvoking("Tick"));
    EXPECT_TRUE(log.Contains("repeating call Tick refused"));
}

}  // namespace
}  // namespace veltrane::engine
