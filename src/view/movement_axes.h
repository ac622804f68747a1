#pragma once

#include "engine/input.h"

namespace veltrane::view {

// The keyboard's horizontal and vertical movement axes: the arrows and A, D, W, S, each running
// from -1 to 1. A held key moves its axis toward its end at 3 a second, starting from 0 when it
// turns the other way; with no key held the axis falls back to 0 as fast.
class MovementAxes {
public:
    static constexpr float kSensitivity = 3;
    static constexpr float kGravity = 3;

    void Update(const engine::InputState& input, float seconds);
    float Horizontal() const { return horizontal_; }
    float Vertical() const { return vertical_; }

private:
    static float Step(float value, float wanted, float seconds);

    float horizontal_ = 0;
    float vertical_ = 0;
};

}  // namespace veltrane::view
