#pragma once

namespace veltrane::startup {

// What the HUD keeps while the program runs: the highest game speed the speed controls cycle
// through, raised once for good (never lowered while the program runs).
struct HudState {
    static constexpr float UnlockMaxSpeed = 5;
    float MaxSpeed = 3;
};

}  // namespace veltrane::startup
