#pragma once

#include "state/command.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace veltrane::app {

// One line of a command file: `day D VERB ARGS`, the command to run on game day D.
struct DayCommand {
    int64_t day = 0;
    int line = 0;
    std::unique_ptr<state::Command> command;
};

// A command file read whole: its commands in the order they run (by day, then by line), or the
// first line that is not a command, as "FILE:N: reason". Blank lines and everything from "#" on
// are ignored.
using CommandFileRead = std::variant<std::vector<DayCommand>, std::string>;
CommandFileRead ReadCommandFile(const std::string& path, const state::CommandVerbs& verbs);
// The same for text already read; `name` stands for the file in messages.
CommandFileRead ParseCommandFile(const std::string& name, std::string_view text, const state::CommandVerbs& verbs);

}  // namespace veltrane::app
