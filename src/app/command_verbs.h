#pragma once

#include "state/command.h"

namespace veltrane::app {

// The verbs of the command files: every library with player actions registers its own here.
void RegisterCommandVerbs(state::CommandVerbs& verbs);

}  // namespace veltrane::app
