/*
 * Turns held keys into two smoothed axis values, each moved on by the elapsed seconds at every
 * Update.
 */
#include "view/movement_axes.h"

#include <algorithm>

namespace veltrane::view {

float MovementAxes::Step(float value, float wanted, float seconds) {
    if (wanted == 0) {
        const float fall = kGravity * seconds;
        // Stops at 0 instead of passing it: 0.2 after 0.1 s would otherwise become -0.1.
        return value > 0 ? std::max(value - fall, 0.0f) : std::min(value + fall, 0.0f);
    }
    if ((wanted > 0 && value < 0) || (wanted < 0 && value > 0)) value = 0;
    return std::clamp(value + wanted * kSensitivity * seconds, -1.0f, 1.0f);
}

void MovementAxes::Update(const engine::InputState& input, float seconds) {
    using engine::Key;
    const auto held = [&](Key a, Key b) { return input.GetKey(a) || input.GetKey(b); };
    // Opposite keys held together cancel to 0, so the axis falls back as if released.
    const float right = (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
    const float up = (held(Key::Up, Key::W) ? 1.0f : 0.0f) - (held(Key::Down, Key::S) ? 1.0f : 0.0f);
    horizontal_ = Step(horizontal_, right, seconds);
    vertical_ = Step(vertical_, up, seconds);
}

}  // namespace veltrane::view
