/*
 * Builds the command line, parses it, then runs the chosen subcommand, or the game when none is
 * given.
 */
#include "command_registry.h"
#include "game_run.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace veltrane::app;

    CLI::App cli{"Veltrane: a city-building game. Without a subcommand it starts the game."};
    cli.set_version_flag("--version", VELTRANE_VERSION);
    cli.require_subcommand(0, 1);
    // One line a mistake, as every other failure of the game reports itself.
    cli.failure_message([](const CLI::App*, const CLI::Error& e) {
        return "veltrane: " + std::string(e.what()) + " (see --help)\n";
    });

    GameRunOptions game;
    AddGameRunOptions(cli, game);

    std::vector<std::pair<CLI::App*, std::function<int()>>> actions;
    for (const Command& command : kCommands) {
        CLI::App* sub = cli.add_subcommand(std::string(command.name), std::string(command.description));
        // Setup must run before parsing, since it adds the command's options to sub; the action it
        // returns is kept and runs only if that subcommand was parsed.
        actions.emplace_back(sub, command.setup(*sub));
    }

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here too: exit prints their text and returns 0, against
        // a nonzero code for real errors.
        return cli.exit(e);
    }

    for (auto& [sub, action] : actions) {
        if (sub->parsed()) return action();
    }
    return RunGame(game);
}
