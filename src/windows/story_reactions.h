#pragma once

#include "game/game_context.h"

// The interface's answers to the commands of the city's story (the secretary's lines, the
// windows and animations they queue, the HUD), filled into the libraries' hooks as the windows'
// parts are made: the lines join the city's event queue, so every run, with a screen or without,
// queues the same.
namespace veltrane::windows {

struct StoryReactions {
    explicit StoryReactions(game::GameContext& context);
};

}  // namespace veltrane::windows
