#include "game_run.h"

#include <cstdio>

namespace veltrane::app {

void AddGameRunOptions(CLI::App& cli, GameRunOptions& options) {
    cli.add_flag("--headless", options.headless, "No window and no audio");
    cli.add_option("--frames", options.frames, "Quit after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--fixed-step", options.fixedStep, "Advance S seconds every frame")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir, "The persistent data folder");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame before quitting");
    cli.add_option("--script", options.script, "Feed input steps from a file");
    cli.add_option("--dump-tree", options.dumpTree, "Write the scene tree as JSON at exit");
}

int RunGame(const GameRunOptions&) {
    std::fprintf(stderr, "veltrane: the game host is not built yet\n");
    return 1;
}

}  // namespace veltrane::app
