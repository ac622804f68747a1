#include "game_run.h"

#include "first_scene.h"
#include "game_manager_services.h"

#include "economy/achievements.h"
#include "engine/application.h"
#include "engine/backend.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/frame_clock.h"
#include "engine/host.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/script.h"
#include "engine/sdl/window_backend.h"
#include "engine/system_info.h"
#include "game/command.h"
#include "game/file_io.h"
#include "game/frame_step.h"
#include "game/game_manager.h"
#include "game/system_language.h"
#include "localisation/language_data.h"
#include "simulation/day_clock_holds.h"
#include "startup/author_manager.h"
#include "startup/command_journal.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_manager.h"
#include "startup/platform_manager.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"
#include "startup/speed_commands.h"
#include "state/save_codec.h"
#include "state/save_slots.h"
#include "state/system_data.h"
#include "ui/game_log.h"
#include "ui/game_texts.h"
#include "view/camera_manager.h"
#include "view/image_cache.h"
#include "windows/game_scene_assembly.h"
#include "windows/windows_parts.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace veltrane::app {

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "veltrane: %s\n", message.c_str());
    return 1;
}

// A file given to the run that cannot be used.
int FailInput(const std::string& message) {
    std::fprintf(stderr, "veltrane: %s\n", message.c_str());
    return kExitBadScript;
}

// A count or a step of time: a finite number above 0, said plainly when it is not.
const CLI::Validator kAboveZero(
    [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0) {
            return "must be a number above 0, not " + engine::QuoteWord(text);
        }
        return {};
    },
    "> 0");

// The game's own step, as command lines give it to the precision they write (0.0166667): the
// game's clock takes no other.
const CLI::Validator kGameStep(
    [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || std::abs(value - game::kFrameStep) > 5e-7) {
            return "the game's clock steps 1/60 s a frame (0.0166667), not " + engine::QuoteWord(text);
        }
        return {};
    },
    "1/60");

// "WIDTHxHEIGHT" of a sensible screen, or nothing.
std::optional<engine::Vec2i> ParseScreen(const std::string& text) {
    int width = 0, height = 0;
    char by = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &by, &height, &rest) != 3 || by != 'x') return std::nullopt;
    if (width < 320 || height < 240 || width > 7680 || height > 4320) return std::nullopt;
    return engine::Vec2i{width, height};
}

const CLI::Validator kScreenSize(
    [](std::string& text) -> std::string {
        return ParseScreen(text) ? std::string() : "must be WIDTHxHEIGHT from 320x240 to 7680x4320, not " + text;
    },
    "WxH");

// Names come from the game's data; a broken UTF-8 sequence in one must not lose the whole dump.
std::string DumpText(const nlohmann::json& tree) {
    return tree.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The journal follows each city the run opens, from the frame it opened on, and takes every
// command the runner executes on it. A write that fails ends the journal and is said once; the
// run goes on, and ends with a failure.
void FollowInJournal(startup::CommandJournal& journal, engine::Engine& engine, game::GameContext& context) {
    const auto say = [](const std::optional<std::string>& error) {
        if (error) std::fprintf(stderr, "veltrane: --journal: %s\n", error->c_str());
    };
    std::function<void()>& built = context.Get<startup::GameSceneHooks>().Built;
    // What held the day clock in the game (a dialog, a window, a save) holds it in the journal's
    // play; a city opened while it was held starts held.
    const auto hold = [&context](bool held) {
        const std::unique_ptr<game::Command> command = simulation::ClockHoldCommand(held);
        game::RunCommand(context, *command);
    };
    context.Get<simulation::DayClockHolds>().changed = hold;
    // The start save is the city as it opened, before what the run does to it on opening (a city
    // opened straight into play is unpaused by a command the journal then holds), and the start
    // settings are the settings it opened with.
    built = [previous = built, &journal, &engine, &context, say, hold] {
        say(journal.Open(game::CityOf(context), game::SettingsOf(context), engine.Clock().FrameCount()));
        if (context.Get<simulation::DayClockHolds>().HeardHeld()) hold(true);
        if (previous) previous();
    };
    context.Get<game::CommandListeners>().executed = [&journal, &engine, &context, say](const game::Command& command) {
        say(journal.Record(command.Describe(), game::CityOf(context).Date, engine.Clock().FrameCount()));
    };
}

}  // namespace

void AddGameRunOptions(CLI::App& cli, GameRunOptions& options) {
    cli.add_flag("--headless", options.headless, "No window and no audio");
    cli.add_option("--frames", options.frames, "Quit after N frames")->check(kAboveZero);
    cli.add_option("--fixed-step", options.fixedStep, "The game's step of 1/60 s a frame, which it always takes")
        ->check(kGameStep);
    cli.add_option("--data-dir", options.dataDir, "The persistent data folder");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame before quitting");
    cli.add_option("--script", options.script, "Feed input steps from a file");
    cli.add_option("--dump-tree", options.dumpTree, "Write the scene tree as JSON at exit");
    // Maintainers' door into scenes that a player never starts with; not in --help.
    cli.add_option("--first-scene", options.firstScene, "The scene to load first")->group("");
    cli.add_flag("--trace-scenes", options.traceScenes, "One line on stderr for every scene loaded");
    cli.add_flag("--trace-input", options.traceInput, "One line on stderr for every game-scene input action");
    cli.add_flag("--trace-log", options.traceLog, "The developer trace of the game's code on stderr");
    cli.add_option("--open", options.open, "Open this save through the loading scene");
    cli.add_option("--open-city", options.openCity, "Open a save straight into the game scene, playing")->group("");
    cli.add_option("--camera-size", options.cameraSize, "The map camera's starting size")->group("")->check(kAboveZero);
    cli.add_option("--camera-at", options.cameraAt, "The map camera's starting centre X,Y")
        ->group("")
        ->delimiter(',')
        ->expected(2);
    cli.add_option("--lang", options.language, "The interface language of this run (SC, TC, EN, DE or JP)")
        ->check(CLI::IsMember({"SC", "TC", "EN", "DE", "JP"}));
    cli.add_flag("--dev-mode", options.devMode, "Developer mode: the HUD's developer panel")->group("");
    cli.add_option("--journal", options.journal, "Write every command the run executes to FILE, to play with simulate");
    cli.add_flag("--map-editor-build", options.mapEditorBuild, "The map editor also writes and deletes built-in maps")
        ->group("");
    cli.add_option("--screen", options.screen, "The window's or the capture's size, WIDTHxHEIGHT")
        ->check(kScreenSize)
        ->group("");
}

int RunGame(const GameRunOptions& options) {
    // Everything that can be refused is checked before anything is written.
    engine::HostOptions host;
    host.frames = options.frames;
    host.step = game::kFrameStep;
    if (options.screenshot) host.screenshot = *options.screenshot;
    if (options.script) {
        auto parsed = engine::LoadScript(*options.script);
        if (!parsed.script) {
            std::fprintf(stderr, "veltrane: %s\n", parsed.error.c_str());
            return kExitBadScript;
        }
        if (auto refused = engine::CheckScriptOutputs(*parsed.script)) return Fail(*refused);
        host.script = std::move(parsed.script);
    }
    for (auto [file, option] : {std::pair{&options.screenshot, "--screenshot"}, {&options.dumpTree, "--dump-tree"}}) {
        // An output file that cannot be written would only fail after the whole run.
        if (!*file) continue;
        if (auto error = engine::CheckOutputPath(option, **file)) return Fail(*error);
    }
    std::optional<startup::CommandJournal> journal;
    if (options.journal) {
        if (auto refusal = startup::CommandJournal::PathRefusal(*options.journal)) return Fail("--journal: " + *refusal);
        journal.emplace(*options.journal);
    }
    std::string firstScene = options.firstScene.value_or(std::string(kFirstScene));
    if (!IsFirstScene(firstScene)) return Fail("no scene named " + engine::QuoteWord(firstScene));
    std::optional<state::GameData> openedCity;
    if (options.openCity) {
        game::FileBytes file = game::ReadWholeFile(*options.openCity, state::kMaxSaveContentBytes);
        if (!file.error.empty()) return FailInput(file.error);
        state::Decoded<state::GameData> decoded = state::DecodeSave(file.data.view());
        if (!decoded) return FailInput(*options.openCity + ": damaged save: " + decoded.error);
        openedCity = std::move(*decoded.record);
    }

    // A save to open is read before anything starts: a damaged one is said at once.
    std::optional<state::GameData> opened;
    std::string openError;
    if (options.open) {
        const game::FileBytes file = game::ReadWholeFile(*options.open, state::kMaxSaveContentBytes);
        std::string error = file.error;
        if (error.empty()) {
            state::Decoded<state::GameData> read = state::DecodeSave(file.data.view());
            if (read) {
                opened = std::move(*read.record);
            } else {
                error = read.error;
            }
        }
        if (!error.empty()) {
            std::fprintf(stderr, "veltrane: %s: %s\n", options.open->c_str(), error.c_str());
            if (options.headless) return kExitBadSave;
            openError = *options.open + ": " + error;
        }
    }

    std::filesystem::path dataFolder = options.dataDir ? std::filesystem::path(*options.dataDir)
                                                       : engine::DefaultDataFolder();
    if (auto error = engine::PrepareDataFolder(dataFolder)) return Fail(*error);
    for (const std::string_view file : {state::kSettingsFileName, std::string_view(engine::kPreferencesFileName)}) {
        if (auto refused = engine::CheckOutputPath("the data folder's " + std::string(file), dataFolder / file)) {
            return Fail(*refused);
        }
    }

    // Decoding the atlases is most of a start-up's own work: it runs while the window and the
    // audio device open, which is mostly waiting on the display server and the sound system.
    std::future<view::SpriteAtlases> atlases =
        std::async(std::launch::async | std::launch::deferred, view::ReadSpriteAtlases, engine::DefaultAssetsFolder());
    const engine::Vec2i screen = options.screen ? *ParseScreen(*options.screen) : engine::kDefaultScreenSize;
    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        backend = engine::CreateHeadlessBackend(screen);
    } else {
        std::string error;
        engine::WindowSettings window;
        window.size = screen;
        backend = engine::CreateWindowBackend(window, error);
        if (!backend) return Fail(error + " (try --headless)");
    }
    host.capFrameRate = backend->HasWindow();

    // The context outlives the engine: components reach it up to their last hook at shutdown.
    game::GameContext context{windows::WindowsParts()};
    engine::Engine engine;
    engine.SetHosted(&context);
    engine::Application application(*backend, engine, dataFolder, engine::DefaultAssetsFolder());
    RunServices services(engine, application, context);
    const GameContextServices attached(context, application, services);
    game::GameManagerSetup managerSetup;
    managerSetup.dataFolder = dataFolder;
    // Play time is the game's clock too: the frames played, not the wall clock's seconds.
    managerSetup.steadyClock = [&engine] {
        const std::chrono::duration<double> played(engine.Clock().RealTime());
        return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(played));
    };
    managerSetup.systemLanguage = std::string(game::SystemLanguageCode(application.Locale()));
    managerSetup.translate = [&context](std::string_view key) { return localisation::LanguageOf(context).trans(key); };
    managerSetup.rebuildAchievements = [](state::SystemData& settings) {
        economy::AchieveManager::Init(settings, engine::kIsMobilePlatform);
    };
    game::GameManager& manager = game::StartGameManager(context, managerSetup);
    context.Get<startup::PlatformManager>().IsDevMode = options.devMode;
    // For this run only: the settings file keeps the player's own choice unless a window saves it.
    if (options.language) game::SettingsOf(context).Language = *options.language;
    // A player's run keeps stderr for what went wrong; the developer trace is for whoever asks.
    if (options.traceLog) ui::GameLog::InstallTraceSink(context);
    context.Get<startup::PlatformManager>().IsInEdit = options.mapEditorBuild;
    ui::InstallGameTexts(engine, context);
    windows::InstallRunHooks(context);
    if (options.language) {
        // The start-up scene reads the settings file; the run's language holds over it.
        auto& apply = context.Get<startup::SceneWindowHooks>().ApplyLanguage;
        apply = [&context, language = *options.language, installed = apply](engine::Engine& e) {
            game::SettingsOf(context).Language = language;
            if (installed) installed(e);
        };
    }
    if (!openError.empty()) context.Get<game::GameNotices>().Alert(game::save_texts::kLoadFailed, openError);
    if (opened) {
        manager.PlayerGameData() = std::move(*opened);
        context.Get<startup::GameSceneSetup>().cityAlreadyOpen = true;
        context.Get<startup::StartupRoute>().sceneAfterAuthor = std::string(startup::kLoadingScene);
    }
    if (openedCity) {
        // The start-up scene is skipped: its game manager's start (paths, settings) happens here.
        manager.OnSceneCreated(startup::kAuthorScene);
        // That start read the settings file again; the run's language holds over it.
        if (options.language) game::SettingsOf(context).Language = *options.language;
        manager.PlayerGameData() = std::move(*openedCity);
        context.Get<startup::GameSceneSetup>().cityAlreadyOpen = true;
        // Only the city handed over opens playing: one the title opens later opens paused. Each
        // load of the scene calls a copy of this hook, so the copies share whether it was used.
        context.Get<startup::GameSceneHooks>().Built = [&context, handedOver = std::make_shared<bool>(true)] {
            if (!std::exchange(*handedOver, false) || !game::CityOf(context).GamePause) return;
            const std::unique_ptr<game::Command> resume = startup::PauseCommand();
            game::RunCommand(context, *resume);
        };
        view::CameraStart& camera = context.Get<view::CameraStart>();
        camera.placed = true;
        camera.size = options.cameraSize;
        if (options.cameraAt) camera.centre = engine::Vec2{(*options.cameraAt)[0], (*options.cameraAt)[1]};
        firstScene = std::string(startup::kGameScene);
    }
    if (journal) {
        if (auto error = journal->Begin()) return Fail("--journal: " + *error);
        FollowInJournal(*journal, engine, context);
    }
    LoadFirstScene(engine, context, firstScene, SceneFlowOptions{options.traceScenes, options.traceInput}, atlases.get());
    engine::Host loop(*backend, engine, &application, std::move(host));
    if (auto error = loop.Run()) return Fail(*error);
    // The dump is written even when the journal's last line is not.
    const std::optional<std::string> journalError =
        journal && journal->Following() ? journal->End(game::CityOf(context).Date, engine.Clock().FrameCount()) : std::nullopt;

    if (options.dumpTree) {
        if (auto error = engine::WriteFileAtomically(*options.dumpTree, DumpText(engine.DumpTree()))) {
            return Fail(*error);
        }
    }
    if (journalError) return Fail("--journal: " + *journalError);
    // A journal that failed was said as it did: it does not hold this run.
    if (journal && journal->Failed()) return 1;
    return 0;
}

}  // namespace veltrane::app
