/*
 * Gives commands shared refusals as optionals, which a Check can return at once or pass into a
 * priced quote.
 */
#include "game/command_checks.h"

#include "game/game_manager.h"
#include "state/player_name.h"

#include <string>

namespace veltrane::game {

std::optional<Refusal> CheckCityOpen(GameContext& context) {
    const GameManager* manager = context.Find<GameManager>();
    // A manager may be present without game data, so both are tested.
    if (!manager || !manager->PlayerGameDataRef()) return Refusal{"", "no city is open"};
    return std::nullopt;
}

std::optional<Refusal> CheckName(std::string_view name) {
    // Comes before NameProblem so that an empty name gets its own alert key.
    if (name.empty()) return Refusal{std::string(kEmptyName), "the name is empty"};
    if (std::optional<std::string> problem = state::NameProblem(name)) return Refusal{"", *problem};
    return std::nullopt;
}

}  // namespace veltrane::game
