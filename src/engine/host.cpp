/*
 * Run ties the backend, the engine and an optional script together in one loop. Device events come
 * first and scripted ones after them, so both reach the engine as a single list. Game time
 * advances by the fixed step alone; the wall clock is used just for pacing.
 */
#include "engine/host.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/png.h"

#include <chrono>
#include <thread>

namespace veltrane::engine {

namespace {

using Clock = std::chrono::steady_clock;

// A sixtieth of a second, 16,666.7 microseconds, rounded up to a whole one.
constexpr auto kFramePeriod = std::chrono::microseconds(16'667);

}  // namespace

Host::Host(Backend& backend, Engine& engine, Application* application, HostOptions options)
    : backend_(backend), engine_(engine), application_(application), options_(std::move(options)) {}

std::optional<std::string> Host::WriteScreenshot(const std::filesystem::path& file) {
    auto image = backend_.Capture();
    if (!image) return "no frame to capture for " + file.string();
    if (auto error = SavePng(*image, file)) return "cannot write the screenshot " + file.string() + ": " + *error;
    return std::nullopt;
}

std::optional<std::string> Host::Run() {
    std::optional<ScriptPlayer> player;
    if (options_.script) player.emplace(*options_.script);
    auto locate = [this](std::string_view path) -> std::optional<Vec2> {
        Object* object = engine_.Find(path);
        return object ? engine_.ScreenPositionOf(*object) : std::nullopt;
    };

    engine_.SetScreenSize(backend_.ScreenSize());
    std::vector<InputEvent> events;
    // Every frame is the same step of game time, however long it took: the same input on the same
    // frames plays the same game.
    const double step = options_.step;
    while (!options_.frames || framesRun_ < *options_.frames) {
        const Clock::time_point start = Clock::now();

        events.clear();
        backend_.PollEvents(events);
        ScriptPlayer::Frame scripted;
        if (player) {
            scripted = player->Next(step, locate);
            // A failed script step ends the run before its frame: the frame is not counted and the
            // final screenshot is not written.
            if (!scripted.error.empty()) return scripted.error;
            events.insert(events.end(), scripted.events.begin(), scripted.events.end());
        }
        // Quitting is only noted here. The frame still runs, is presented and has its scripted
        // screenshots written before the loop ends.
        bool quit = scripted.quit;
        for (const InputEvent& event : events) {
            if (std::holds_alternative<QuitEvent>(event)) quit = true;
            // Applied before RunFrame, so this frame already uses the new size.
            if (const auto* resize = std::get_if<WindowResizeEvent>(&event)) engine_.SetScreenSize(resize->size);
            if (const auto* focus = std::get_if<FocusEvent>(&event); focus && application_) {
                application_->OnFocusChanged(focus->focused);
            }
        }

        engine_.RunFrame(events, step);
        backend_.Sound().Update(step);
        backend_.Present(engine_.BuildDrawList());
        ++framesRun_;

        // These must follow Present, since Capture is meant to show the frame just drawn.
        for (const auto& file : scripted.screenshots) {
            if (auto error = WriteScreenshot(file)) return options_.script->name + ": " + *error;
        }
        if (quit || engine_.QuitRequested()) break;
        // Measured from the start of the frame, so its work counts towards the period; a frame
        // that took longer goes on at once.
        if (options_.capFrameRate) std::this_thread::sleep_until(start + kFramePeriod);
    }
    if (options_.screenshot) return WriteScreenshot(*options_.screenshot);
    return std::nullopt;
}

}  // namespace veltrane::engine
