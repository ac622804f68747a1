#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace veltrane::engine {

class Component;
class FrameClock;
class RoutineScheduler;
struct RoutineState;

// A resumable routine: a coroutine that returns Routine, started by Component::StartRoutine. It runs
// at once up to its first co_await; inside it may wait for
//   co_await WaitForSeconds{s}          s scaled seconds (held while the time scale is 0)
//   co_await WaitForSecondsRealtime{s}  s real seconds
//   co_await NextFrame{}                the next frame
//   co_await EndOfFrame{}               the end of this frame, after LateUpdate
//   co_await WaitUntil{predicate}       the first frame at which the predicate holds
//   co_await handle                     another routine (a RoutineHandle) until it ends or stops
//   co_await OtherRoutine()             a nested routine, started now for the same owner
// A routine stops for good (its frame destroyed, never resumed) when its owner is disabled,
// deactivated or destroyed, or by StopRoutine/StopAllRoutines. Write routines as member functions
// or as functions taking their arguments by value: a capturing lambda's captures die with the lambda.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine value starts it as a nested routine and waits until it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

struct Routine::promise_type {
    RoutineState* state = nullptr;  // set by the scheduler when the routine starts

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

// A started routine, to stop it or to wait for it. Empty when the routine could not start.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Started and neither finished nor stopped.
    bool IsRunning() const;
    explicit operator bool() const { return state_ != nullptr; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    friend class RoutineScheduler;
    friend class Component;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<RoutineState> state_;
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame, after Update; a predicate already true does not wait at all.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct RoutineHandle::Awaiter {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Routine::NestedAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// What a routine waits for; engine-internal.
enum class RoutineWait : std::uint8_t { None, Frame, ScaledTime, RealTime, EndOfFrame, Routine, Condition };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::uint64_t serial = 0;
    RoutineWait wait = RoutineWait::None;
    double waitStart = 0;
    double waitSeconds = 0;
    std::int64_t waitFrame = 0;       // the frame in which the wait began
    std::uint64_t waitEndOfFrame = 0;  // the end-of-frame pass current when the wait began
    std::function<bool()> condition;
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines waiting for this one
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Runs every routine of one engine, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait. Refused (empty handle) without an owner.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineState& state);
    void StopAllOf(const Component& owner);
    void StopEverything();

    // After Update: frame, time and condition waits, in start order.
    void RunFramePass();
    // After LateUpdate: end-of-frame waits begun before this pass.
    void RunEndOfFramePass();

    std::size_t Count() const { return routines_.size(); }

    // Called by the awaitables.
    void WaitFrame(RoutineState& state);
    void WaitTime(RoutineState& state, RoutineWait kind, double seconds);
    void WaitEndOfFrame(RoutineState& state);
    void WaitCondition(RoutineState& state, std::function<bool()> condition);
    void WaitRoutine(RoutineState& state, const std::shared_ptr<RoutineState>& target);
    // Starts `nested` for the owner of `parent`; true when the parent must wait for it.
    bool StartNested(RoutineState& parent, Routine nested);

private:
    std::shared_ptr<RoutineState> Launch(Component& owner, Routine routine);
    void Resume(RoutineState& state);
    void End(RoutineState& state);
    void DrainWoken();
    void Compact();
    bool Due(const RoutineState& state) const;

    const FrameClock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> woken_;  // waiters of ended routines, to resume next
    std::uint64_t nextSerial_ = 1;
    std::uint64_t endOfFramePass_ = 0;
    bool draining_ = false;
    bool anyEnded_ = false;
};

}  // namespace veltrane::engine
