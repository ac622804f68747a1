#pragma once

#include "game/command.h"

#include <memory>

namespace veltrane::game {

// The city's tutorial switched on or off (the answer to the question whether to open it).
std::unique_ptr<Command> TutorialSwitchCommand(bool on);

// The verbs of the command files: tutorial on|off, and the steps' tutorial-step and tutorial-show.
void RegisterTutorialVerbs(CommandVerbs& verbs);

}  // namespace veltrane::game
