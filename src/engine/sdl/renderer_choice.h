#pragma once

#include <SDL.h>

#include <string>

namespace veltrane::engine {

// The renderer a window draws with: the accelerated one where there is a graphics device; where
// the only GL is a software one (Xvfb, llvmpipe, machines without a GPU) or none can be made,
// SDL's software renderer drawing straight into the window's own surface, without the framebuffer
// emulation that would push every frame through that slow GL. VELTRANE_RENDERER=software or
// =accelerated decides instead. Null when nothing can draw into the window; `description` names
// what was chosen.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& description);

}  // namespace veltrane::engine
