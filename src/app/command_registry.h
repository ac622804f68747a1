#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace veltrane::app {

// A maintainer subcommand: `setup` adds its options to the subcommand and returns
// the action to run when it was chosen. The action returns the process exit code.
struct Command {
    std::string name;
    std::string description;
    std::function<std::function<int()>(CLI::App&)> setup;
};

std::vector<Command>& Commands();

struct RegisterCommand {
    explicit RegisterCommand(Command command) { Commands().push_back(std::move(command)); }
};

// Exit code for a damaged or unreadable input file.
inline constexpr int kExitBadInput = 2;

}  // namespace veltrane::app
