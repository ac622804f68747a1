#pragma once

#include <CLI/CLI.hpp>

#include <array>
#include <functional>
#include <string_view>

namespace veltrane::app {

// A maintainer subcommand: `setup` adds its options to the subcommand and returns
// the action to run when it was chosen. The action returns the process exit code.
struct Command {
    std::string_view name;
    std::string_view description;
    std::function<int()> (*setup)(CLI::App& sub);
};

// Each subcommand's set-up, in the file of its own where the subcommand lives.
std::function<int()> SetUpInfo(CLI::App& sub);
std::function<int()> SetUpNewCity(CLI::App& sub);
std::function<int()> SetUpSimulate(CLI::App& sub);
std::function<int()> SetUpTables(CLI::App& sub);
std::function<int()> SetUpTexts(CLI::App& sub);

// Every subcommand of `veltrane`, in the order --help lists them.
inline constexpr std::array<Command, 5> kCommands{{
    {"info", "Describe a save, settings, map or range-table file as JSON", SetUpInfo},
    {"new-city", "Save a new city on a blank map of size 0 to 4, or on a named map, into a save slot or a save file",
     SetUpNewCity},
    {"simulate",
     "Play a saved city headless for N game days on the fixed-step clock; one JSON line per month end, then the "
     "city's hash",
     SetUpSimulate},
    {"tables",
     "Print a built-in game table (buildings, facilities, zones, landprice, levels, research, achievements, "
     "exchange, demand, work, registry)",
     SetUpTables},
    {"texts", "Check the built-in text tables, look up one text, or describe a building", SetUpTexts},
}};

// Exit code for a damaged or unreadable input file.
inline constexpr int kExitBadInput = 2;

}  // namespace veltrane::app
