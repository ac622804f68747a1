/*
 * Keeps named, timed calls on behalf of components and runs the due ones once per frame. Entries
 * live in one list; each owner also carries a count of its own live entries, which lets lookups
 * and cancellation return early. Cancelling marks an entry before it is erased, so a run in
 * progress can still see the mark and skip it.
 */
#include "engine/internal/delayed_calls.h"

#include "engine/component.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace veltrane::engine {

void DelayedCalls::Schedule(Component& owner, std::string name, double delay, double period,
                            std::function<void()> call) {
    // NaN and infinity are refused along with negatives; zero means the call runs once.
    if (!std::isfinite(period) || period < 0) {
        owner.WriteLog("delayed call " + name + " of " + owner.Owner().Name() + " refused: bad repeat period");
        return;
    }
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    if (owner.IsDestroyed() || !call) return;
    calls_.push_back(std::make_shared<Call>(Call{&owner, std::move(name), clock_.Time(), delay, period,
                                                 clock_.FrameCount(), nextSerial_++, std::move(call)}));
    ++owner.delayedCallCount_;
}

// The count drops only on the first retirement, so an entry cancelled twice is not subtracted
// twice.
void DelayedCalls::Retire(Call& call) {
    if (call.cancelled) return;
    call.cancelled = true;
    --call.owner->delayedCallCount_;
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
    if (owner.delayedCallCount_ == 0) return;
    for (auto& c : calls_) {
        if (c->owner == &owner && c->name == name) Retire(*c);
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void DelayedCalls::CancelAll(const Component& owner) {
    // Most components never schedule a call: destroying them costs no search.
    if (owner.delayedCallCount_ == 0) return;
    for (auto& c : calls_) {
        if (c->owner == &owner) Retire(*c);
    }
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
    if (owner.delayedCallCount_ == 0) return false;
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c->owner == &owner && c->name == name && !c->cancelled;
    });
}

void DelayedCalls::Clear() {
    for (auto& c : calls_) Retire(*c);
    calls_.clear();
}

void DelayedCalls::Run() {
    if (calls_.empty()) return;
    const double now = clock_.Time();
    const std::int64_t frame = clock_.FrameCount();
    due_.clear();
    for (const auto& c : calls_) {
        // The frame test keeps a call scheduled during this frame, even with no delay, for a later
        // one.
        if (!c->cancelled && frame > c->frame && CoversWait(now - c->start, c->delay)) due_.push_back(c);
    }
    if (due_.empty()) return;
    // Earliest due time first; equal times run in the order they were scheduled.
    std::stable_sort(due_.begin(), due_.end(), [](const auto& a, const auto& b) {
        const double dueA = a->start + a->delay;
        const double dueB = b->start + b->delay;
        return dueA != dueB ? dueA < dueB : a->serial < b->serial;
    });
    // Held by shared pointers: a call may schedule or cancel others, or its own entry.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        auto c = due_[i];
        if (c->cancelled) continue;
        if (c->period > 0) {
            // Counted from the due time, not from now, so lateness does not add up: start 10,
            // delay 1, period 2 gives 11, 13, 15. An overdue call catches up by one run per frame.
            c->start += c->delay;
            c->delay = c->period;
            c->frame = frame;
        } else {
            // Retired before it runs, so the call no longer counts as pending and may schedule its
            // own name again.
            Retire(*c);
        }
        try {
            c->call();
        } catch (const std::exception& e) {
            const std::string line = "delayed call " + c->name + " threw: " + e.what();
            if (c->owner) {
                c->owner->WriteLog(line);
            } else {
                LogLine(line);
            }
        }
    }
    due_.clear();
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

}  // namespace veltrane::engine
