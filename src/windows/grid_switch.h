#pragma once

#include "state/command.h"

#include <memory>

namespace veltrane::windows {

// Key B: shows or hides the grid lines over the map (the city keeps the choice in its save).
std::unique_ptr<state::Command> SwitchGridCommand();

}  // namespace veltrane::windows
