#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"

namespace veltrane::windows {

// The economy's windows under the window root: loans, and the hooks the city's rules call them by.
void BuildEconomyWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
