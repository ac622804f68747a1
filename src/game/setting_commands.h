#pragma once

#include "game/command.h"
#include "state/system_data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The player's settings (`SystemData`) as commands, so that a journal holds every change of them
// and plays it again: a setting that shapes play (free buildings, the auto-assigned jobs, the
// cover of existing buildings) must change the replay's city as it changed the run's.
namespace veltrane::game {

// A setting's value: a switch, a choice among a few whole numbers, a level between two bounds, a
// language code.
using SettingValue = std::variant<bool, int32_t, float, std::string>;

// The value of the setting of that member name, or nothing for a name that is not a setting.
std::optional<SettingValue> SettingOf(const state::SystemData& settings, std::string_view name);

// `setting NAME VALUE` (NAME as the settings file spells it; VALUE on|off, a number or a language
// code): sets it and writes the settings file at once. Nothing for a name that is not a setting
// or a value of another kind.
std::unique_ptr<Command> SettingCommand(std::string_view name, SettingValue value);

// `reactivate-achievements`: every achievement not yet reached again, so that each pays once more.
std::unique_ptr<Command> ReactivateAchievementsCommand();

void RegisterSettingVerbs(CommandVerbs& verbs);

}  // namespace veltrane::game
