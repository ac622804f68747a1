#pragma once

#include "engine/log.h"

#include <cstdint>

namespace veltrane::engine {

// Time as the game sees it. The host advances it once a frame by its fixed step, however long the
// frame took; nothing here reads a clock. Times are kept in double so
// that thousands of 1/60 s steps still add up to whole seconds.
class FrameClock {
public:
    // Refusals go to `log`, the engine's that holds the clock; to the console without one.
    explicit FrameClock(const EngineLog* log = nullptr) : log_(log) {}
    // Scaled seconds of this frame: the real step, capped at MaximumDeltaTime, times the time scale.
    double DeltaTime() const { return deltaTime_; }
    // Real seconds of this frame, uncapped and unscaled.
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    // 0 pauses scaled time; negative or non-finite values are refused (kept at the old value or 0).
    void SetTimeScale(double scale);
    double MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(double seconds);

    // Scaled and real seconds since start, as of the current frame.
    double Time() const { return time_; }
    double RealTime() const { return realTime_; }
    // Frames run so far; the first frame is 1.
    std::int64_t FrameCount() const { return frameCount_; }

    // A negative or non-finite step counts as 0.
    void Advance(double realDeltaSeconds);

private:
    const EngineLog* log_;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    double maximumDeltaTime_ = 1.0 / 3.0;
    double time_ = 0;
    double realTime_ = 0;
    std::int64_t frameCount_ = 0;
};

// Whether `elapsed` seconds cover a wait of `wanted` seconds. The slack absorbs the rounding of summed
// frame steps and of waits given as float (0.8f is 0.800000012): 48 steps of 1/60 s cover 0.8 s.
constexpr bool CoversWait(double elapsed, double wanted) {
    const double slack = 1e-6 * (wanted > 1 ? wanted : 1);
    return elapsed + slack >= wanted;
}

}  // namespace veltrane::engine
