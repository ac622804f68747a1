#pragma once

#include "game/command.h"
#include "state/game_data.h"

#include <memory>
#include <string_view>

namespace veltrane::economy {

// The city's one-way marks that a window raises once the player has seen something (a help page,
// the balance sheet, a tutorial window, an unlock notice, the first bankruptcy lines). They are in
// the save and read by the tutorial's steps and the achievements, so each is raised by a command:
// `mark NAME` in a command file, so that a journal sets them as the run did.
std::unique_ptr<game::Command> CityMarkCommand(std::string_view name);
// Raises the mark through its command unless it is up already; false for a member that is no mark.
bool RaiseCityMark(game::GameContext& context, bool state::GameData::*mark);
void RegisterCityMarkVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::economy
