#pragma once

#include "score.h"

#include <optional>
#include <string_view>

namespace veltrane::assets::sound {

// The score of a short clip by its name ("Res", "StarClip", "Click"), or nothing for an unknown one.
std::optional<Score> EffectScore(std::string_view clip);

// The score of a music track by its name ("Bgm1"), or nothing for an unknown one.
std::optional<Score> MusicScore(std::string_view track);

}  // namespace veltrane::assets::sound
