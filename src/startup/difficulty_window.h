#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

// The choice of the difficulty window: easy each time the window is made.
struct DifficultyWindowState {
    std::int32_t currentDifficulty = -1;
};

// The label key of a difficulty code, "" for no such code.
std::string_view DifficultyKey(std::int32_t difficulty);
// Its label in the current language; "Error" for no such code.
std::string DifficultyToString(std::int32_t difficulty, const std::function<std::string(std::string_view)>& translate);

// Starts a new city on the chosen map at the chosen difficulty through the loading scene; false,
// doing nothing, when no map is chosen.
bool OnClickConfirmButton(game::GameContext& context);

}  // namespace veltrane::startup
