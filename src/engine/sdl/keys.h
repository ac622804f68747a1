#pragma once

#include "engine/input.h"

#include <SDL.h>

namespace veltrane::engine {

// The game's key for an SDL key code; Key::Unknown for keys the game does not bind.
Key KeyFromSdl(SDL_Keycode code);

}  // namespace veltrane::engine
