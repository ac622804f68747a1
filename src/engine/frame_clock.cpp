/*
 * Advance takes one real step, keeps its capped and scaled form beside the raw one, and adds each
 * to its own running total.
 */
#include "engine/frame_clock.h"

#include "engine/log.h"

#include <algorithm>
#include <cmath>

namespace veltrane::engine {

void FrameClock::SetTimeScale(double scale) {
    if (!std::isfinite(scale)) {
        LineTo(log_, "time scale refused: not a finite number");
        return;
    }
    timeScale_ = std::max(scale, 0.0);
}

void FrameClock::SetMaximumDeltaTime(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) maximumDeltaTime_ = seconds;
}

void FrameClock::Advance(double realDeltaSeconds) {
    const double real = std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0 ? realDeltaSeconds : 0.0;
    unscaledDeltaTime_ = real;
    // The cap comes before the scale: 0.5 s at scale 2 gives 1/3 * 2 = 0.667 s.
    deltaTime_ = std::min(real, maximumDeltaTime_) * timeScale_;
    realTime_ += real;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace veltrane::engine
