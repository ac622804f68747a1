#pragma once

#include "game/command.h"
#include "startup/hud_state.h"
#include "startup/platform_manager.h"
#include "state/system_data.h"

#include <memory>

namespace veltrane::startup {

// The speed limit the HUD's controls cycle through: raised to the unlocked speed for good once
// the map-passing achievement is complete, on the store-platform build or in developer mode.
void SettleMaxSpeed(HudState& hud, const state::SystemData& settings, const startup::PlatformManager& platform);

// The pause button and Space: toggles the pause.
std::unique_ptr<game::Command> PauseCommand();
// The speed button and "+": on a paused game only unpauses; else one speed up, past the limit
// back to 1.
std::unique_ptr<game::Command> AddSpeedCommand();
// "-": unpauses and goes one speed down, below 1 to the limit.
std::unique_ptr<game::Command> MinusSpeedCommand();
// Unpauses at that speed (1 to 5).
std::unique_ptr<game::Command> SetSpeedCommand(int32_t speed);
// The HUD's up or down control as the speed it goes to now, so that the command says what the
// player saw happen whatever limit another run would have.
std::unique_ptr<game::Command> HudSpeedCommand(game::GameContext& context, bool up);

// The HUD's verbs of the command files: pause | speed up|down | grid | switch NAME on|off.
void RegisterHudVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::startup
