#pragma once

#include "engine/math.h"

namespace veltrane::windows {

// The colours the game's own windows and HUD widgets share beside the palette: the light pages'
// backing, their dark text, blue buttons and refusals in red, the translucent backing of the HUD's widgets and the
// track under their bars.
inline constexpr engine::Color kWindowBg{0.95f, 0.96f, 0.98f, 1};
inline constexpr engine::Color kWindowText{55 / 255.0f, 55 / 255.0f, 55 / 255.0f, 1};
inline constexpr engine::Color kWindowButton{82 / 255.0f, 150 / 255.0f, 247 / 255.0f, 1};
inline constexpr engine::Color kRefusalRed{0.85f, 0.2f, 0.2f, 1};
inline constexpr engine::Color kHudWidgetBg{0.1f, 0.13f, 0.18f, 0.92f};
inline constexpr engine::Color kHudBarTrack{0.22f, 0.27f, 0.35f, 1};

}  // namespace veltrane::windows
