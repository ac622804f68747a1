#pragma once

#include "engine/component.h"
#include "game/game_context.h"

namespace veltrane::game {

// The game context that the component's engine holds for the game (set by the program before
// its first scene). Throws MissingPart when there is none.
GameContext& ContextOf(const engine::Component& component);

}  // namespace veltrane::game
