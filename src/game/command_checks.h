#pragma once

#include "game/command.h"
#include "game/game_context.h"

#include <optional>
#include <string_view>

// Refusals that several commands share.
namespace veltrane::game {

// The refusal of a command while no city is open.
std::optional<Refusal> CheckCityOpen(GameContext& context);
// The refusal of a name the player typed for the city or a save: empty, or one a save cannot hold.
std::optional<Refusal> CheckName(std::string_view name);

// The key of the refusal of an empty name, also the naming window's placeholder then.
inline constexpr std::string_view kEmptyName = "不能为空";

}  // namespace veltrane::game
