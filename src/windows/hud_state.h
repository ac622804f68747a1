#pragma once

namespace veltrane::windows {

// What the HUD keeps while the program runs: the highest game speed the speed controls cycle
// through, raised once for good (never lowered while the program runs), and the switches that
// raise it besides the achievement.
struct HudState {
    static constexpr float UnlockMaxSpeed = 5;
    float MaxSpeed = 3;
    // The store-platform build and the developer mode raise the speed limit too.
    bool storePlatformBuild = false;
    bool developerMode = false;
};

}  // namespace veltrane::windows
