#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {

class Component;
class FrameClock;

// Calls of a component's own operation after a delay in scaled seconds, once or repeating, known by
// name so that they can be cancelled (Invoke, InvokeRepeating, CancelInvoke of the component).
// Unlike routines they go on while the component is disabled or its object inactive, so that a
// component can hide its own object and still be called back to show it again or to finish its
// work; only cancelling, or destroying the component, ends them.
class DelayedCalls {
public:
    explicit DelayedCalls(const FrameClock& clock) : clock_(clock) {}

    // A period of 0 makes a one-shot call; a negative or non-finite period is refused.
    void Schedule(Component& owner, std::string name, double delay, double period, std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    void Clear();

    // After the routines of the frame: every call due, by due time then scheduling order; at most one
    // call a frame for each repeating entry. A call scheduled in this frame is not due before the next.
    void Run();

    std::size_t Count() const { return calls_.size(); }

private:
    struct Call;
    // Marks the call cancelled, once, and counts it off its owner.
    static void Retire(Call& call);

    struct Call {
        Component* owner;
        std::string name;
        double start;   // scaled time the current delay runs from
        double delay;
        double period;  // 0 for one shot
        std::int64_t frame;
        std::uint64_t serial;
        std::function<void()> call;
        bool cancelled = false;
    };

    const FrameClock& clock_;
    std::vector<std::shared_ptr<Call>> calls_;
    std::vector<std::shared_ptr<Call>> due_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace veltrane::engine
