#pragma once

#include "engine/backend.h"
#include "engine/script.h"

#include <filesystem>
#include <optional>
#include <string>

namespace veltrane::engine {

class Application;
class Engine;

struct HostOptions {
    std::optional<long> frames;         // stop after this many frames
    double step = 1.0 / 60.0;           // seconds of game time a frame, whatever the frame took
    bool capFrameRate = false;          // at most about 60 frames a second
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame, written at the end
    std::optional<Script> script;       // input steps played alongside the devices
};

// The main loop: every frame it collects the devices' and the script's events, runs the engine's
// frame, draws what the engine returns and presents it, until the engine or the player quits, the
// script says quit, or the frame count is reached.
class Host {
public:
    // `application` (may be null) hears about focus changes.
    Host(Backend& backend, Engine& engine, Application* application, HostOptions options);

    // Runs to the end; the error that stopped the run (a script step, a screenshot that could not
    // be written), or nothing.
    std::optional<std::string> Run();

    long FramesRun() const { return framesRun_; }

private:
    std::optional<std::string> WriteScreenshot(const std::filesystem::path& file);

    Backend& backend_;
    Engine& engine_;
    Application* application_;
    HostOptions options_;
    long framesRun_ = 0;
};

}  // namespace veltrane::engine
