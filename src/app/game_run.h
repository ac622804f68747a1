#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace veltrane::app {

// Options of a game run (no subcommand).
struct GameRunOptions {
    bool headless = false;
    std::optional<long> frames;           // quit after this many frames
    std::optional<double> fixedStep;      // the game's own step, which command lines may give
    std::optional<std::string> dataDir;   // persistent data folder
    std::optional<std::string> screenshot;  // PNG of the last frame
    std::optional<std::string> script;    // input steps
    std::optional<std::string> dumpTree;  // scene tree as JSON at exit
    std::optional<std::string> firstScene;  // maintainers only: another scene to start in
    bool traceScenes = false;             // a line on stderr for every scene built
    bool traceInput = false;              // a line on stderr for every input action no window takes yet
    bool traceLog = false;                // the developer trace of the game's code on stderr
    std::optional<std::string> open;      // a save to open straight through the loading scene
    // Maintainers only: a save opened straight into the game scene, playing, and where the map
    // camera starts (its size, its centre "X,Y").
    std::optional<std::string> openCity;
    std::optional<float> cameraSize;
    std::optional<std::vector<float>> cameraAt;
    std::optional<std::string> language;    // the interface language of this run
    std::optional<std::string> screen;      // maintainers only: "WIDTHxHEIGHT" of the window or capture
    std::optional<std::string> journal;     // every command the run executes, as a command file
    bool mapEditorBuild = false;            // maintainers only: the editor also writes built-in maps
    bool devMode = false;                   // maintainers only: developer mode (the developer panel)
};

// Exit code for a script that cannot be read, or a save to open that cannot be read (headless).
inline constexpr int kExitBadScript = 2;
inline constexpr int kExitBadSave = 2;

void AddGameRunOptions(CLI::App& cli, GameRunOptions& options);
int RunGame(const GameRunOptions& options);

}  // namespace veltrane::app
