#pragma once

#include "game/command.h"

namespace veltrane::app {

// The verbs of the command files: every library with player actions registers its own here.
void RegisterCommandVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::app
