#pragma once

#include "engine/engine.h"
#include "game/frame_step.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/part_list.h"
#include "startup/game_scene_manager.h"
#include "startup/startup_parts.h"
#include "state/game_data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltrane::startup {

// What a headless run tells, shows and loads besides its game scene: nothing. The run reports
// through its results, and it writes no save that would want a screenshot.
class QuietServices final : public game::GameNotices, public game::SceneLoader, public game::ScreenCapture {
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
//
// A run may resume at every month start: there it lets the passes finish the cycles under way,
// takes the city's save content and plays on from it in a new game context with a newly built
// game scene, exactly as a run started from that content as a save file does. A city saved at a
// month start and played on therefore ends as the same city played straight through. A headless
// run has no settings file: every game context starts with the default settings.
class HeadlessCityRun {
public:
    static constexpr double kFrameStep = game::kFrameStep;

    // The city is played as it is (its speed and everything else), already repaired or not. Every
    // game context of the run is assembled from `parts`: the game's parts up to its scenes, or a
    // list from above that also holds the view's or the windows' parts.
    explicit HeadlessCityRun(state::GameData city, bool resumeAtMonthStarts = false,
                             game::PartList parts = StartupParts());
    ~HeadlessCityRun();
    HeadlessCityRun(const HeadlessCityRun&) = delete;
    HeadlessCityRun& operator=(const HeadlessCityRun&) = delete;

    // The parts of the game context now playing; a resume replaces them.
    game::GameContext& Context();
    game::GameManager& Manager();
    state::GameData& City() { return Manager().PlayerGameData(); }
    engine::Engine& Engine();
    GameSceneSetup& Setup() { return Context().Get<GameSceneSetup>(); }

    // Runs `prepare` on the game context now and on every one a resume makes, before its scene is
    // built (the hooks a caller listens through).
    void EveryContext(std::function<void(game::GameContext&)> prepare);

    // Also builds these objects into every game scene, before the scene's own (a view to draw the
    // city with). Set before Build.
    void AlsoBuild(std::function<void(engine::Engine&, game::GameContext&)> build) { alsoBuild_ = std::move(build); }
    // Writes the log of the engine now playing, and of every one a resume makes, to `writer`; an
    // empty writer gives them the console again.
    void LogTo(engine::LogSink writer);

    // Builds the game scene and lets the clock run (the city opens paused; the run resumes it).
    // The failed step's alert key and reason, or nothing.
    std::optional<std::pair<std::string, std::string>> Build();
    // Runs frames until the clock stands between two days with the date at `date` or later and
    // both passes between two cycles, calling `afterFrame` after every frame the clock runs. False
    // when the clock did not get there in a generous number of frames (a hold that never ends) or
    // a resumed city could not be built again.
    bool RunUntil(float date, const std::function<void()>& afterFrame = {});
    // One frame.
    void Frame();
    int64_t Frames() const { return frames_; }

    // The first month start after the date: the first date of a month other than the one before.
    static float NextMonthStart(float date);

private:
    struct Playing;
    std::unique_ptr<Playing> Open(state::GameData city);
    bool RunToLimit(float date, const std::function<void()>& afterFrame);
    // Plays on from the city's save content in a new game context.
    bool Resume();

    bool resumeAtMonthStarts_;
    game::PartList parts_;
    std::function<void(game::GameContext&)> prepare_;
    std::function<void(engine::Engine&, game::GameContext&)> alsoBuild_;
    engine::LogSink logWriter_;
    std::unique_ptr<Playing> playing_;
    int64_t frames_ = 0;
};

}  // namespace veltrane::startup
