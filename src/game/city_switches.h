#pragma once

#include "game/command.h"
#include "state/game_data.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::game {

// The switches the city keeps in its own save (the tutorial, the trip-line kinds, the effect
// groups, the research queue's mode), by the name of their switch object. Unlike the settings'
// switches they change the city, so they are commands: `switch NAME on|off` in a command file.
bool IsCitySwitch(std::string_view name);
// The switch's value in the city; nothing for a name that is not a city switch.
std::optional<bool> CitySwitchValue(const state::GameData& city, std::string_view name);
std::unique_ptr<Command> CitySwitchCommand(std::string name, bool value);
void RegisterCitySwitchVerbs(CommandVerbs& verbs);

}  // namespace veltrane::game
