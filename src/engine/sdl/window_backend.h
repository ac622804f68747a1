#pragma once

#include "engine/backend.h"

#include <memory>
#include <string>

namespace veltrane::engine {

struct WindowSettings {
    std::string title = "Veltrane";
    Vec2i size = kDefaultScreenSize;
    bool fullScreen = false;
};

// A resizable SDL2 window with an accelerated renderer (a software one where there is no real
// graphics device, engine/sdl/renderer_choice.h) and
// the audio device (silence, and one log line, where that cannot be opened). Null, with `error`
// set, when no window can be made.
std::unique_ptr<Backend> CreateWindowBackend(const WindowSettings& settings, std::string& error);

}  // namespace veltrane::engine
