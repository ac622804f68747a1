/*
 * Runs coroutines cooperatively: awaiting one of the wait types notes in the routine's state what
 * it waits for, and a scheduler pass resumes it once that is due. Start runs a routine at once up
 * to its first wait; RunFramePass then serves frame, time and condition waits, and
 * RunEndOfFramePass the end-of-frame ones. A routine that ends hands its waiters to a queue, which
 * the passes drain. Ended states stay listed until Compact removes them after a pass, so stopping
 * a routine in the middle of a loop does not shift the entries.
 */
#include "engine/routine.h"

#include "engine/component.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace veltrane::engine {

namespace {
std::string OwnerName(const RoutineState* state) {
    if (!state || !state->owner) return "?";
    return state->owner->Owner().Name();
}

// To the log of the routine's engine, the console's for a routine without an owner.
void WriteLog(const RoutineState* state, const std::string& line) {
    if (state && state->owner) {
        state->owner->WriteLog(line);
    } else {
        LogLine(line);
    }
}

// NaN, infinite and negative waits count as zero; Due still holds such a wait back until a later
// frame.
double ValidSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0; }
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Leaves the other routine empty, so one coroutine frame is never destroyed by two owners.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to learn its type. Nothing passes on to whoever resumed the routine: it
        // runs to its final suspension, and Resume sees it as done.
        throw;
    } catch (const std::exception& e) {
        WriteLog(state, "routine of " + OwnerName(state) + " ended by an exception: " + e.what());
    } catch (...) {
        WriteLog(state, "routine of " + OwnerName(state) + " ended by an exception");
    }
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->finished && !state_->stopped; }

RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{state_}; }

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    // An ended target has already handed over its waiters, so a routine that joined them now would
    // never be woken.
    return !target || target->finished || target->stopped;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineState& self = *h.promise().state;
    self.scheduler->WaitRoutine(self, target);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& self = *h.promise().state;
    self.scheduler->WaitTime(self, RoutineWait::ScaledTime, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState& self = *h.promise().state;
    self.scheduler->WaitTime(self, RoutineWait::RealTime, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& self = *h.promise().state;
    self.scheduler->WaitFrame(self);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineState& self = *h.promise().state;
    self.scheduler->WaitEndOfFrame(self);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineState& self = *h.promise().state;
    self.scheduler->WaitCondition(self, std::move(predicate));
}

bool Routine::NestedAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& self = *h.promise().state;
    return self.scheduler->StartNested(self, std::move(routine));
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

std::shared_ptr<RoutineState> RoutineScheduler::Launch(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    // Must be set before the first resume, because the awaiters reach the scheduler through it.
    state->handle.promise().state = state.get();
    state->scheduler = this;
    state->owner = &owner;
    state->serial = nextSerial_++;
    ++owner.routineCount_;
    routines_.push_back(state);
    return state;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.handle_) return {};
    auto state = Launch(owner, std::move(routine));
    // The routine runs inside this call up to its first wait; one that never waits is already
    // finished when the handle is returned.
    Resume(*state);
    return RoutineHandle{state};
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.finished || state.stopped) return;
    // The old wait is cleared before resuming, since the routine notes its next wait during
    // resume() and clearing afterwards would erase it.
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    // While this is set, Stop only marks the state: the frame of a coroutine that is executing
    // must not be destroyed. The check at the end then ends it.
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done()) state.finished = true;
    if (state.finished || state.stopped) End(state);
}

void RoutineScheduler::End(RoutineState& state) {
    anyEnded_ = true;
    // Clearing the owner along with the count ensures that the routine is subtracted only once.
    if (state.owner) {
        --state.owner->routineCount_;
        state.owner = nullptr;
    }
    // Destroying the frame may run destructors of the routine's locals; the state stays consistent.
    if (auto handle = std::exchange(state.handle, {})) handle.destroy();
    // Waiters are queued here and resumed by DrainWoken. This holds for a stopped routine as for a
    // finished one, so waiting on a routine that gets stopped does not hang.
    for (auto& waiter : state.waiters) woken_.push_back(std::move(waiter));
    state.waiters.clear();
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished || state.stopped) return;
    state.stopped = true;
    // A running routine goes on to its next co_await; its Resume ends it there.
    if (!state.running) End(state);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->owner == &owner) Stop(*state);
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        Stop(*state);
    }
    woken_.clear();
    routines_.clear();
}

bool RoutineScheduler::Due(const RoutineState& state) const {
    const std::int64_t frame = clock_.FrameCount();
    // A wait lasts at least until the next frame: one begun in frame 7 is first considered in
    // frame 8. This also keeps a routine that waits again during a pass from running twice in it.
    if (frame <= state.waitFrame) return false;
    switch (state.wait) {
        case RoutineWait::Frame:
            return true;
        case RoutineWait::ScaledTime:
            return CoversWait(clock_.Time() - state.waitStart, state.waitSeconds);
        case RoutineWait::RealTime:
            return CoversWait(clock_.RealTime() - state.waitStart, state.waitSeconds);
        case RoutineWait::Condition:
            return state.condition && state.condition();
        // End-of-frame waits and waits for another routine are not due here; RunEndOfFramePass and
        // DrainWoken resume those.
        default:
            return false;
    }
}

void RoutineScheduler::RunFramePass() {
    // Waiters of routines stopped since the last pass go first.
    DrainWoken();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // The pointer is copied because a resumed routine may start others, which can reallocate
        // routines_ and so invalidate a reference into it.
        auto state = routines_[i];
        if (state->finished || state->stopped || state->running) continue;
        bool due = false;
        try {
            due = Due(*state);
        } catch (const std::exception& e) {
            WriteLog(state.get(), "routine of " + OwnerName(state.get()) + " stopped: its condition threw: " + e.what());
            // Stopping also wakes whatever waits for this routine; the other routines go on with
            // the pass.
            Stop(*state);
            continue;
        }
        if (!due) continue;
        Resume(*state);
        // Draining after each resume lets a waiter continue in the same pass in which its target
        // ended.
        DrainWoken();
    }
    Compact();
}

void RoutineScheduler::RunEndOfFramePass() {
    // Counted up before the loop: a wait noted after pass 4 holds 4 and runs in pass 5, while a
    // routine that waits again during pass 5 holds 5 and is left for pass 6.
    ++endOfFramePass_;
    DrainWoken();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->finished || state->stopped || state->running) continue;
        if (state->wait != RoutineWait::EndOfFrame || state->waitEndOfFrame >= endOfFramePass_) continue;
        Resume(*state);
        DrainWoken();
    }
    Compact();
}

void RoutineScheduler::DrainWoken() {
    // A nested call must not clear woken_ under the loop that is walking it; that loop also
    // reaches entries added meanwhile.
    if (draining_) return;
    draining_ = true;
    // The list may grow while it is walked. If A waits for B and B for C, the end of C wakes B,
    // and if B then ends, A is appended and resumed in the same drain.
    for (std::size_t i = 0; i < woken_.size(); ++i) {
        auto state = woken_[i];
        if (state->running || state->wait != RoutineWait::Routine) continue;
        Resume(*state);
    }
    woken_.clear();
    draining_ = false;
}

void RoutineScheduler::Compact() {
    if (!anyEnded_) return;
    anyEnded_ = false;
    std::erase_if(routines_, [](const auto& state) { return state->finished || state->stopped; });
}

void RoutineScheduler::WaitFrame(RoutineState& state) {
    state.wait = RoutineWait::Frame;
    state.waitFrame = clock_.FrameCount();
}

void RoutineScheduler::WaitTime(RoutineState& state, RoutineWait kind, double seconds) {
    state.wait = kind;
    state.waitFrame = clock_.FrameCount();
    // The start comes from the same clock that Due later reads for this kind of wait.
    state.waitStart = kind == RoutineWait::ScaledTime ? clock_.Time() : clock_.RealTime();
    state.waitSeconds = ValidSeconds(seconds);
}

void RoutineScheduler::WaitEndOfFrame(RoutineState& state) {
    state.wait = RoutineWait::EndOfFrame;
    state.waitFrame = clock_.FrameCount();
    state.waitEndOfFrame = endOfFramePass_;
}

void RoutineScheduler::WaitCondition(RoutineState& state, std::function<bool()> condition) {
    state.wait = RoutineWait::Condition;
    state.waitFrame = clock_.FrameCount();
    state.condition = std::move(condition);
}

void RoutineScheduler::WaitRoutine(RoutineState& state, const std::shared_ptr<RoutineState>& target) {
    // Its own end could never come while it waits for it, so the wait is turned into one for the
    // next frame.
    if (target.get() == &state) {
        WriteLog(&state, "routine of " + OwnerName(&state) + " waits for itself; it resumes next frame instead");
        WaitFrame(state);
        return;
    }
    state.wait = RoutineWait::Routine;
    state.waitFrame = clock_.FrameCount();
    // The target shares ownership of the waiting state, which therefore lives until it is woken.
    target->waiters.push_back(state.shared_from_this());
}

// The result goes back through await_suspend: true leaves the parent suspended, false lets it
// continue at once. A parent already stopped stays suspended, and its Resume ends it.
bool RoutineScheduler::StartNested(RoutineState& parent, Routine nested) {
    if (parent.stopped || !parent.owner) return true;
    if (!nested.handle_) return false;
    // The child gets the parent's owner, so StopAllOf reaches both.
    auto child = Launch(*parent.owner, std::move(nested));
    Resume(*child);
    // The child ran inside the parent's own resume and may have stopped the parent, so this is
    // checked again before the parent can go on.
    if (parent.stopped) return true;
    // A child that ends without waiting costs the parent no frame; only one that is still waiting
    // takes the parent as a waiter.
    if (child->finished || child->stopped) return false;
    WaitRoutine(parent, child);
    return true;
}

}  // namespace veltrane::engine
