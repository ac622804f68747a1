#pragma once

#include "engine/ui/text_shaper.h"

#include <memory>

namespace veltrane::engine {

// The interface's texts through SDL_ttf, which shapes with HarfBuzz: the window's shaper. Null
// when SDL_ttf cannot start (the engine's own shaper then draws the texts). What fails is told to
// `log` (the console without one).
std::unique_ptr<ui::TextShaper> CreateTtfTextShaper(const EngineLog* log = nullptr);

}  // namespace veltrane::engine
