#pragma once

#include "game/command.h"

#include <memory>

namespace veltrane::game {

// Key B: shows or hides the grid lines over the map (the city keeps the choice in its save).
std::unique_ptr<Command> SwitchGridCommand();

}  // namespace veltrane::game
