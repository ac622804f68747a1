#pragma once

namespace veltrane::game {

// The game's clock: every frame is 1/60 s of game time, whatever the frame took on the wall
// clock, in a window as in a headless run. A frame that takes longer slows the game rather than
// stepping it further, so that the same commands on the same frames make the same city.
inline constexpr double kFrameStep = 1.0 / 60.0;

}  // namespace veltrane::game
