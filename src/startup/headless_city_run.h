#pragma once

#include "engine/engine.h"
#include "startup/game_scene_manager.h"
#include "state/game_context.h"
#include "state/game_data.h"
#include "state/game_manager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltrane::startup {

// What a headless run tells, shows and loads besides its game scene: nothing. The run reports
// through its results, and it writes no save that would want a screenshot.
class QuietServices final : public state::GameNotices, public state::SceneLoader, public state::ScreenCapture {
public:
    void Alert(std::string_view, std::string_view) override {}
    void OneTimeNotice(std::string) override {}
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}
    void LoadScene(std::string_view) override {}
    std::optional<engine::Image> Capture() override { return std::nullopt; }
};

// A city played without a window on the fixed-step clock at 60 frames a second: the real game
// scene build and the real clock, for maintainers' runs, tests and benchmarks. Nothing is written
// to disk; the city's play time follows the fixed step, one step for every frame the clock runs.
class HeadlessCityRun {
public:
    static constexpr double kFrameStep = 1.0 / 60.0;

    // The city is played as it is (its speed and everything else), already repaired or not.
    explicit HeadlessCityRun(state::GameData city);
    HeadlessCityRun(const HeadlessCityRun&) = delete;
    HeadlessCityRun& operator=(const HeadlessCityRun&) = delete;

    state::GameContext& Context() { return context_; }
    state::GameManager& Manager() { return state::GameManagerOf(context_); }
    state::GameData& City() { return Manager().PlayerGameData(); }
    engine::Engine& Engine() { return engine_; }
    GameSceneSetup& Setup() { return context_.Get<GameSceneSetup>(); }

    // Builds the game scene and lets the clock run (the city opens paused; the run resumes it).
    // The failed step's alert key and reason, or nothing.
    std::optional<std::pair<std::string, std::string>> Build();
    // Runs frames until the clock stands between two days with the date at `date` or later, calling
    // `afterFrame` after every frame. False when the clock did not get there in a generous number
    // of frames (a hold that never ends).
    bool RunUntil(float date, const std::function<void()>& afterFrame = {});
    // One frame.
    void Frame();
    int64_t Frames() const { return frames_; }

private:
    QuietServices services_;
    state::GameContext context_;
    // Last, so that it goes first: the scene's components refer to the context and the manager.
    engine::Engine engine_;
    int64_t frames_ = 0;
    bool counting_ = false;
};

}  // namespace veltrane::startup
