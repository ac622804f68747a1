/*
 * Checks when coroutine routines resume, what ends them and how they wait for each other, counted
 * in engine frames and not in wall-clock time. Small components start their routines, mostly from
 * Awake, which runs as the component is added to an active object, so a wait begins before the
 * next frame is run. Frames then advances the engine, and the tests read a noted frame number, a
 * counter or the journal. A fresh engine starts at frame 0 and steps a sixtieth of a second at a
 * time, which is where the expected numbers come from.
 */
#include "engine_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace veltrane::engine {
namespace {

using namespace testing;
using ::testing::ElementsAre;

std::int64_t FrameOf(const Component& c) { return c.Host().Clock().FrameCount(); }

// Waits once and notes the frame in which it resumed.
class Waiter : public Component {
public:
    enum class Kind { Scaled, Real };
    Waiter(Kind kind, double seconds) : kind_(kind), seconds_(seconds) {}
    void Awake() override { StartRoutine(Wait()); }
    // Stays empty until the wait ends, so a wait still held can be told from one that resumed.
    std::optional<std::int64_t> resumedAt;

private:
    Routine Wait() {
        if (kind_ == Kind::Scaled) {
            co_await WaitForSeconds{seconds_};
        } else {
            co_await WaitForSecondsRealtime{seconds_};
        }
        resumedAt = FrameOf(*this);
    }
    Kind kind_;
    double seconds_;
};

TEST(Routines, ASecondsWaitResumesOnTheFirstFrameThatCoversIt) {
    struct Case {
        double seconds;
        int startAfterFrames;  // frames run before the wait begins
        std::int64_t resumesAt;
    };
    // The expected frame is the starting frame plus the seconds times 60: 0.8 gives 48, and begun
    // after 10 frames it gives 58. Summed steps of 1/60 are inexact, so a strict comparison could
    // end a wait one frame late.
    const Case cases[] = {
        {0.8, 0, 48},
        {0.8f, 0, 48},  // a float wait is just above 0.8 and still takes 48 steps
        {0.8, 10, 58},
        {0.65, 0, 39},
        {0.5, 0, 30},
        {0.3f, 0, 18},
        {0.15, 0, 9},
        {1.0 / 60, 0, 1},
        {0, 5, 6},       // a zero wait still waits for the next frame
        {0.8, 100000, 100048},  // late in a long session the steps still add up
    };
    for (const Case& c : cases) {
        Engine engine;
        Frames(engine, c.startAfterFrames);
        auto& waiter = engine.CreateObject("W").AddComponent<Waiter>(Waiter::Kind::Scaled, c.seconds);
        while (!waiter.resumedAt && engine.Clock().FrameCount() < c.resumesAt + 5) Frames(engine);
        // The loop allows five frames past the expected one. A slightly late wait then fails below
        // with its frame number, and one that never resumes fails here instead of looping forever.
        ASSERT_TRUE(waiter.resumedAt) << c.seconds;
        EXPECT_EQ(*waiter.resumedAt, c.resumesAt) << c.seconds << " after " << c.startAfterFrames;
    }
}

TEST(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealTimeWaits) {
    Engine engine;
    auto& scaled = engine.CreateObject("S").AddComponent<Waiter>(Waiter::Kind::Scaled, 0.1);
    auto& real = engine.CreateObject("R").AddComponent<Waiter>(Waiter::Kind::Real, 0.1);
    // Both waits have already begun, but no frame has run, so the scaled one has gathered no time
    // yet.
    engine.Clock().SetTimeScale(0);
    Frames(engine, 100);
    EXPECT_FALSE(scaled.resumedAt);
    ASSERT_TRUE(real.resumedAt);
    // 0.1 seconds is 6 frames of real time, whatever the scale.
    EXPECT_EQ(*real.resumedAt, 6);

    engine.Clock().SetTimeScale(1);
    Frames(engine, 6);
    ASSERT_TRUE(scaled.resumedAt);
    // The 100 held frames count for nothing, and 6 more at normal scale complete the 0.1 seconds:
    // 100 + 6 = 106.
    EXPECT_EQ(*scaled.resumedAt, 106);
}

TEST(Routines, HalfTimeScaleDoublesAScaledWait) {
    Engine engine;
    engine.Clock().SetTimeScale(0.5);
    auto& scaled = engine.CreateObject("S").AddComponent<Waiter>(Waiter::Kind::Scaled, 0.5);
    // Each frame adds half of 1/60, so 0.5 seconds take 60 frames. The extra frame makes a wait
    // that is one late show up as 61.
    Frames(engine, 61);
    ASSERT_TRUE(scaled.resumedAt);
    EXPECT_EQ(*scaled.resumedAt, 60);
}

// Counts the steps of a routine that waits a frame at a time; its frame's destruction is seen too.
class Ticker : public Component {
public:
    void Awake() override { handle = StartRoutine(Tick()); }
    RoutineHandle handle;
    int ticks = 0;
    bool frameDestroyed = false;

private:
    // Lives as a local inside the endless routine, so its destructor can run only when the
    // coroutine frame itself is destroyed. It writes through a pointer into the component, which
    // must therefore outlive the frame.
    struct Sentinel {
        bool* flag;
        ~Sentinel() { *flag = true; }
    };
    Routine Tick() {
        Sentinel sentinel{&frameDestroyed};
        for (;;) {
            co_await NextFrame{};
            // Counted after the wait, so the start itself adds nothing and three frames give
            // exactly three ticks.
            ++ticks;
        }
    }
};

TEST(Routines, StopForGoodWhenTheirOwnerIsDisabledDeactivatedOrDestroyed) {
    enum class Stop { DeactivateObject, DeactivateParent, DisableComponent, DestroyObject, StopRoutine, StopAll };
    for (Stop how : {Stop::DeactivateObject, Stop::DeactivateParent, Stop::DisableComponent, Stop::DestroyObject,
                     Stop::StopRoutine, Stop::StopAll}) {
        Engine engine;
        Object& parent = engine.CreateObject("Parent");
        Object& o = engine.CreateObject("O", &parent);
        auto& ticker = o.AddComponent<Ticker>();
        // The plain reference dangles once the object is freed. The weak one can still be asked
        // afterwards whether the component exists.
        WeakRef<Ticker> alive(ticker);
        Frames(engine, 3);
        ASSERT_EQ(ticker.ticks, 3);
        switch (how) {
            case Stop::DeactivateObject: o.SetActive(false); break;
            case Stop::DeactivateParent: parent.SetActive(false); break;
            case Stop::DisableComponent: ticker.SetEnabled(false); break;
            case Stop::DestroyObject: engine.Destroy(o); break;
            case Stop::StopRoutine: ticker.StopRoutine(ticker.handle); break;
            case Stop::StopAll: ticker.StopAllRoutines(); break;
        }
        // Reading the ticker is still valid after Destroy, because the object is freed only at the
        // end of a frame and none has run since.
        EXPECT_TRUE(ticker.frameDestroyed);
        EXPECT_FALSE(ticker.handle.IsRunning());
        Frames(engine, 5);
        // The object is gone by now, so the loop must move on before touching o or ticker again.
        if (how == Stop::DestroyObject) {
            EXPECT_FALSE(alive) << "freed at the end of the frame";
            continue;
        }
        // Undoes every way of switching off at once, whichever was used. The count must stay at 3,
        // since enabling the owner again does not revive its routines.
        o.SetActive(true);
        parent.SetActive(true);
        ticker.SetEnabled(true);
        Frames(engine, 5);
        EXPECT_EQ(ticker.ticks, 3) << "a stopped routine never resumes";
    }
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
    Engine engine;
    CapturedLog log(engine);
    Object& o = engine.CreateObject("Hidden");
    o.SetActive(false);
    auto& ticker = o.AddComponent<Ticker>();  // not awoken, so no routine yet
    class Starter : public Component {
    public:
        Routine Nothing() { co_return; }
    };
    auto& starter = o.AddComponent<Starter>();
    // Calling Nothing only makes the routine value. Starting it is what gets refused, and the
    // handle that comes back tests false.
    EXPECT_FALSE(starter.StartRoutine(starter.Nothing()));
    EXPECT_TRUE(log.Contains("routine not started"));
    EXPECT_FALSE(ticker.handle);
}

// A chain: Outer waits for Inner through its handle, and for a nested routine value.
class Chain : public Component {
public:
    explicit Chain(Journal& journal) : journal_(&journal) {}
    void Awake() override { StartRoutine(Outer()); }
    RoutineHandle inner;

private:
    // Runs as a routine of its own, started at frame 0, so with three frames to wait it ends in
    // frame 3.
    Routine Inner(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        Note("inner done");
    }
    Routine Nested() {
        co_await NextFrame{};
        Note("nested done");
    }
    // Ends without ever waiting, so awaiting it must cost the caller no frame.
    Routine Instant() {
        Note("instant");
        co_return;
    }
    Routine Outer() {
        // Inner is started separately and awaited through its handle, while Nested and Instant
        // below are awaited directly as routine values.
        inner = StartRoutine(Inner(3));
        co_await inner;
        Note("outer after inner");
        co_await Nested();
        Note("outer after nested");
        co_await Instant();
        Note("outer after instant");
    }
    void Note(const std::string& what) {
        journal_->Add(what + " @" + std::to_string(Host().Clock().FrameCount()));
    }
    Journal* journal_;
};

TEST(Routines, AWaitForAnotherRoutineResumesInTheFrameItEnds) {
    Journal journal;
    Engine engine;
    engine.CreateObject("C").AddComponent<Chain>(journal);
    Frames(engine, 6);
    // Inner ends in frame 3 and Outer goes on in that same frame. Nested adds one frame, making 4,
    // and Instant adds none, so the last four lines all carry 4.
    EXPECT_THAT(journal.lines, ElementsAre("inner done @3", "outer after inner @3", "nested done @4",
                                           "outer after nested @4", "instant @4", "outer after instant @4"));
}

TEST(Routines, AWaiterResumesWhenTheAwaitedRoutineIsStopped) {
    Journal journal;
    Engine engine;
    Object& a = engine.CreateObject("A");
    auto& ticker = a.AddComponent<Ticker>();
    class Watcher : public Component {
    public:
        Watcher(RoutineHandle target, Journal& journal) : target_(std::move(target)), journal_(&journal) {}
        void Awake() override { StartRoutine(Watch()); }

    private:
        Routine Watch() {
            co_await target_;
            journal_->Add("resumed @" + std::to_string(Host().Clock().FrameCount()));
        }
        RoutineHandle target_;
        Journal* journal_;
    };
    // The ticker must be added first: its Awake has by then filled the handle, so the watcher
    // receives one that refers to a running routine.
    engine.CreateObject("B").AddComponent<Watcher>(ticker.handle, journal);
    Frames(engine, 2);
    a.SetActive(false);  // between frames: the watcher resumes in the next frame's routine pass
    Frames(engine);
    EXPECT_THAT(journal.lines, ElementsAre("resumed @3"));
}

// Notes where in the frame an end-of-frame wait resumes.
class EndOfFrameNoter : public Recorder {
public:
    using Recorder::Recorder;
    // The routine starts from Update, not Awake, so its first wait begins in the middle of a frame
    // and has that frame's end to resume at. The flag keeps later updates from starting a second
    // one.
    void Update() override {
        Recorder::Update();
        if (!started_) {
            started_ = true;
            StartRoutine(AtEnd());
        }
    }
    Routine AtEnd() {
        co_await EndOfFrame{};
        Log("end of frame " + std::to_string(Host().Clock().FrameCount()));
        // A wait begun while the frame is ending must hold until the next frame's end and not
        // resume again in the same pass.
        co_await EndOfFrame{};
        Log("end of frame " + std::to_string(Host().Clock().FrameCount()));
    }

private:
    bool started_ = false;
};

TEST(Routines, AnEndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    Journal journal;
    Engine engine;
    engine.CreateObject("E").AddComponent<EndOfFrameNoter>(journal, "E");
    Frames(engine, 2);
    EXPECT_THAT(journal.lines, ElementsAre("E.Awake", "E.OnEnable", "E.Start", "E.Update", "E.LateUpdate",
                                           "E.end of frame 1", "E.Update", "E.LateUpdate", "E.end of frame 2"));
}

TEST(Routines, WaitUntilResumesOnTheFirstFrameItsConditionHolds) {
    Engine engine;
    bool open = false;
    class Gate : public Component {
    public:
        explicit Gate(bool& open) : open_(&open) {}
        void Awake() override { StartRoutine(Wait()); }
        std::optional<std::int64_t> resumedAt;

    private:
        Routine Wait() {
            // The condition reads through the pointer each time it is evaluated, so it sees the
            // test change its variable between frames.
            co_await WaitUntil{[this] { return *open_; }};
            resumedAt = FrameOf(*this);
        }
        bool* open_;
    };
    auto& gate = engine.CreateObject("G").AddComponent<Gate>(open);
    Frames(engine, 10);
    EXPECT_FALSE(gate.resumedAt);
    // Opened after frame 10 has finished, so frame 11 is the first in which the condition can be
    // found true.
    open = true;
    Frames(engine);
    EXPECT_EQ(gate.resumedAt, 11);
}

TEST(Routines, AnExceptionEndsOnlyItsRoutine) {
    Engine engine;
    CapturedLog log(engine);
    class Faulty : public Component {
    public:
        void Awake() override { handle = StartRoutine(Fail()); }
        RoutineHandle handle;

    private:
        Routine Fail() {
            // Waiting first makes the exception arise while the engine is resuming routines and
            // not inside the StartRoutine call.
            co_await NextFrame{};
            throw std::runtime_error("broken step");
        }
    };
    auto& faulty = engine.CreateObject("F").AddComponent<Faulty>();
    auto& ticker = engine.CreateObject("T").AddComponent<Ticker>();
    Frames(engine, 3);
    EXPECT_TRUE(log.Contains("routine of F ended by an exception: broken step"));
    EXPECT_FALSE(faulty.handle.IsRunning());
    EXPECT_EQ(ticker.ticks, 3);
}

TEST(Routines, ThousandsOfFramesRunWithoutWaitingForAClock) {
    Engine engine;
    auto& ticker = engine.CreateObject("T").AddComponent<Ticker>();
    Frames(engine, 5000);
    EXPECT_EQ(ticker.ticks, 5000);
    // Time is compared with a tolerance because 1/60 has no exact binary form, so 5000 steps may
    // not add up to exactly 5000/60.
    EXPECT_NEAR(engine.Clock().Time(), 5000.0 / 60, 1e-9);
}

}  // namespace
}  // namespace veltrane::engine
