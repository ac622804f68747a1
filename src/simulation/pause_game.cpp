/*
 * Hands the toggle to the HUD callback when one is set, otherwise flips the city's flag itself,
 * never both.
 */
#include "simulation/pause_game.h"

#include "simulation/clock_hooks.h"

namespace veltrane::simulation {

void PauseGame(game::GameContext& context, state::GameData& city) {
    const ClockHooks& hooks = context.Get<ClockHooks>();
    if (hooks.UIClass.PauseGame) {
        hooks.UIClass.PauseGame();
    } else {
        city.GamePause = !city.GamePause;
    }
}

}  // namespace veltrane::simulation
