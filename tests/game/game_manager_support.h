#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "game/game_manager.h"
#include "support/scratch_folder.h"
#include "support/parts_under_test.h"

namespace veltrane::game::testing {

// What the game manager told the player and the parts above it.
class RecordedNotices final : public GameNotices {
public:
    struct Alerted {
        std::string key;
        std::string reason;
    };
    void Alert(std::string_view key, std::string_view reason) override {
        alerts.push_back({std::string(key), std::string(reason)});
    }
    void OneTimeNotice(std::string text) override { notices.push_back(std::move(text)); }
    void AutoSaveEventEnded() override { ++autosaveEventsEnded; }
    void ShowNoQuitNotice(bool shown) override { noQuitShown = shown; }

    std::vector<Alerted> alerts;
    std::vector<std::string> notices;
    int autosaveEventsEnded = 0;
    bool noQuitShown = false;
};

class RecordedScenes final : public SceneLoader {
public:
    void LoadScene(std::string_view name) override { loaded.emplace_back(name); }
    std::vector<std::string> loaded;
};

// A 1280x720 frame with a gradient, as the headless renderer would give it.
class FixedScreen final : public ScreenCapture {
public:
    std::optional<engine::Image> Capture() override {
        engine::Image frame(1280, 720);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) frame.At(x, y) = engine::PackRGBA(uint8_t(x), uint8_t(y), 90);
        }
        return frame;
    }
};

// Every file below a folder with its bytes.
inline std::map<std::string, std::vector<uint8_t>> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file()) {
            files[std::filesystem::relative(it->path(), folder).string()] = *engine::ReadFileBytes(it->path());
        }
    }
    return files;
}

// A data folder, the fakes around a game manager and the clocks it reads.
class GameManagerRig {
public:
    explicit GameManagerRig(std::string language = "EN") {
        setup.dataFolder = folder.Path();
        setup.systemLanguage = std::move(language);
        setup.wallClock = [this] { return wall; };
        setup.steadyClock = [this] { return steady; };
    }

    // A game context holding the fakes, as a game run holds its services.
    std::unique_ptr<GameContext> NewContext() {
        auto context = std::make_unique<GameContext>(veltrane::testing::PartsUnderTest());
        context->Attach<GameNotices>(notices);
        context->Attach<SceneLoader>(scenes);
        context->Attach<ScreenCapture>(screen);
        context->Get<PlatformSwitches>().IsMobile = isMobile;
        return context;
    }

    // A game manager in a context of its own (a new one each call, as a new run of the game
    // would make), before any scene.
    GameManager& Make() {
        contexts.push_back(NewContext());
        return StartGameManager(*contexts.back(), setup);
    }

    // A game manager started as in the first scene.
    GameManager* Start() {
        GameManager& manager = Make();
        manager.OnSceneCreated("Author");
        return &manager;
    }

    // One pass of the day clock as it serves saves (the frames between its steps pass unseen).
    static void DayClockPass(GameManager& manager) {
        if (manager.TakeUpSaveRequest()) manager.WriteTakenSave();
        if (manager.ScreenshotPending()) {
            manager.PrepareScreenshot();
            manager.TakeScreenshot();
        }
    }

    void Advance(double seconds) {
        steady += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }

    std::filesystem::path SaveFolder() const { return folder.Path() / "PlayerSaveData"; }
    std::filesystem::path MapFolder() const { return folder.Path() / "PlayerMapData"; }
    std::filesystem::path Settings() const { return folder.Path() / "SystemData"; }

    veltrane::testing::ScratchFolder folder;
    RecordedNotices notices;
    RecordedScenes scenes;
    FixedScreen screen;
    state::DateTime wall{state::DateTime::kUnixEpochTicks + int64_t{1700000000} * state::DateTime::kTicksPerSecond, state::DateTime::Kind::Local};
    std::chrono::steady_clock::time_point steady{};
    GameManagerSetup setup;
    bool isMobile = false;
    std::vector<std::unique_ptr<GameContext>> contexts;
};

}  // namespace veltrane::game::testing
