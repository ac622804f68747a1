#include "command_registry.h"
#include "command_verbs.h"
#include "simulate_figures.h"
#include "state/city_hash.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "construction/ui_hooks.h"
#include "economy/money_tool.h"
#include "engine/files.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/file_io.h"
#include "game/game_manager.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/day_clock_holds.h"
#include "startup/command_file.h"
#include "startup/game_scene_hooks.h"
#include "startup/headless_city_run.h"
#include "state/save_codec.h"
#include "state/settings_file.h"
#include "ui/game_log.h"
#include "view/build_heights.h"
#include "windows/tutorial.h"
#include "windows/windows_parts.h"

namespace veltrane::app {
namespace {

struct SimulateOptions {
    std::string file;
    std::optional<int64_t> days;
    std::optional<int> speed;
    std::optional<std::string> out;
    std::string commands;
    std::optional<std::string> settings;
    bool ledger = false;
    bool trace = false;
    bool resumeEachMonth = false;
    std::optional<int32_t> cityLevel;
    std::optional<std::string> language;
};

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "veltrane simulate: %s\n", message.c_str());
    return code;
}

void Print(const nlohmann::ordered_json& line) { std::cout << line.dump() << '\n'; }

// A refused command is reported and the run goes on.
void Report(const std::vector<startup::RefusedCommand>& refused) {
    for (const startup::RefusedCommand& command : refused) {
        nlohmann::ordered_json line = {{"refused", command.command}, {"day", command.day}, {"reason", command.refusal.alertKey}};
        if (!command.refusal.detail.empty()) line["detail"] = command.refusal.detail;
        Print(line);
    }
}

int Simulate(const SimulateOptions& options) {
    // Everything that can be refused is checked before the run starts.
    if (options.out) {
        if (auto refused = engine::CheckOutputPath("--out", *options.out)) return Fail(*refused, 1);
    }
    game::FileBytes file = game::ReadWholeFile(options.file, state::kMaxSaveContentBytes);
    if (!file.error.empty()) return Fail(file.error, kExitBadInput);
    state::Decoded<state::GameData> decoded = state::DecodeSave(file.data.view());
    if (!decoded) return Fail(options.file + ": damaged save: " + decoded.error, kExitBadInput);

    std::optional<state::SystemData> settings;
    if (options.settings) {
        const game::FileBytes read = game::ReadWholeFile(*options.settings, state::kMaxSettingsFileBytes);
        if (!read.error.empty()) return Fail(read.error, kExitBadInput);
        state::Decoded<state::SystemData> opened = state::DecodeSettings(read.data.view());
        if (!opened) return Fail(*options.settings + ": damaged settings: " + opened.error, kExitBadInput);
        settings = std::move(*opened.record);
    }

    game::CommandVerbs verbs;
    RegisterCommandVerbs(verbs);
    std::vector<startup::DayCommand> commands;
    if (!options.commands.empty()) {
        startup::CommandFileRead read = startup::ReadCommandFile(options.commands, verbs);
        if (std::string* reason = std::get_if<std::string>(&read)) return Fail(*reason, kExitBadInput);
        commands = std::move(std::get<std::vector<startup::DayCommand>>(read));
    }
    const float start = decoded.record->Date;
    for (const startup::DayCommand& command : commands) {
        if (static_cast<float>(command.day) < std::floor(start)) {
            return Fail(options.commands + ":" + std::to_string(command.line) + ": day " + std::to_string(command.day) +
                            " is before the city's date " + std::to_string(static_cast<int64_t>(start)),
                        kExitBadInput);
        }
    }

    startup::DayCommandRunner runner(std::move(commands));
    // A journal is played as its run went: the city's own speed and pause, straight through, each
    // command before the frame it ran on, up to the frame the run ended after.
    const bool replay = runner.Framed();
    if (!options.days && !(replay && runner.EndFrame())) return Fail("--days is needed unless a journal ends the run", 1);
    if (options.speed || !replay) decoded.record->GameSpeed = static_cast<float>(options.speed.value_or(5));
    if (options.cityLevel) decoded.record->NowCityLevel = *options.cityLevel;
    // Played straight through; resumed at every month start on request, the proof that a city
    // written there and played on ends as this run. A journal replays its run as it was played.
    startup::HeadlessCityRun run(std::move(*decoded.record), options.resumeEachMonth && !replay, windows::WindowsParts());
    // The engines' logs stay off stderr unless asked for, so that a run that fails says why in its one line.
    if (!options.trace) run.LogTo([](std::string_view) {});
    // The cranes build as long as the game's pictures of the buildings are tall.
    const auto heights = view::AtlasBuildTargetHeights(engine::DefaultAssetsFolder());
    run.EveryContext([&run, &options, &settings, replay, &heights](game::GameContext& context) {
        if (options.trace) ui::GameLog::InstallTraceSink(context);
        if (settings) game::SettingsOf(context) = *settings;
        // The notices the run queues are kept in the words of its language.
        if (options.language) game::SettingsOf(context).Language = *options.language;
        if (replay) context.Get<startup::GameSceneHooks>().Built = {};
        // The tutorial's gates open as a journal shows its steps.
        windows::InstallTutorialGates(context);
        simulation::HoldByCommands(context);
        context.Get<construction::UiHooks>().BuildTargetHeight = [&heights, &context](const state::TileData& tile) {
            return heights(game::CityOf(context), tile);
        };
        context.Get<simulation::ClockHooks>().DayEnded = [&run](const simulation::DayStep& day) {
            if (day.overMonth) Print(MonthLine(run.City(), run.Context()));
        };
        if (options.ledger) {
            context.Get<economy::MoneyState>().hooks.ledger = [&run](float amount) {
                Print({{"moneyChange", amount}, {"date", run.City().Date}});
            };
        }
    });
    if (auto failure = run.Build()) {
        return Fail(options.file + ": the city cannot be opened: " + failure->second, kExitBadInput);
    }
    if (replay) {
        const int64_t opened = run.Engine().Clock().FrameCount();
        const auto played = [&] { return run.Engine().Clock().FrameCount() - opened; };
        const std::optional<int64_t> end = runner.EndFrame();
        const float last = start + static_cast<float>(options.days.value_or(0));
        // Past its commands, a journal without its end plays on to the day; a paused city never gets there.
        const int64_t cap = 1000 * (options.days.value_or(0) + 2);
        for (int64_t idle = 0;; idle += runner.Done() ? 1 : 0) {
            Report(runner.RunDue(run.Context(), run.City().Date, played() + 1));
            if (end ? played() >= *end : (runner.Done() && run.City().Date >= last)) break;
            if (idle > cap) return Fail("the day clock stopped before the last day", 1);
            run.Frame();
        }
    } else {
        // The command that paused the game, should the clock then stop for good.
        const startup::DayCommand* pausedBy = nullptr;
        const auto heard = [&](const startup::DayCommand& command) {
            pausedBy = run.City().GamePause ? (pausedBy ? pausedBy : &command) : nullptr;
        };
        const bool arrived = run.RunUntil(start + static_cast<float>(*options.days),
                                          [&] { Report(runner.RunDue(run.Context(), run.City().Date, {}, heard)); });
        if (!arrived && pausedBy) {
            return Fail(options.commands + ":" + std::to_string(pausedBy->line) + ": '" + pausedBy->command->Describe() +
                            "' on day " + std::to_string(pausedBy->day) +
                            " paused the game, so the day clock stopped before the last day",
                        1);
        }
        if (!arrived) return Fail("the day clock stopped before the last day", 1);
        // Said, not dropped: a command the run's days did not reach.
        for (const startup::DayCommand& command : runner.Pending()) {
            if (!command.command) continue;
            std::fprintf(stderr, "veltrane simulate: %s:%d: day %lld is after the run's last day; '%s' was not run\n",
                         options.commands.c_str(), command.line, static_cast<long long>(command.day),
                         command.command->Describe().c_str());
        }
    }

    nlohmann::ordered_json last = MonthLine(run.City(), run.Context());
    const state::CityHashes hashes = state::HashesOf(run.City());
    last["hash"] = hashes.city;
    last["playHash"] = hashes.play;
    Print(last);
    if (options.out) {
        const state::ByteBuffer bytes = state::EncodeSave(run.City());
        const std::string error = game::WriteFileAtomically(*options.out, bytes.view());
        if (!error.empty()) return Fail(error, 1);
    }
    return 0;
}
}  // namespace

// Plays a saved city headless for a number of game days.
std::function<int()> SetUpSimulate(CLI::App& sub) {
    auto options = std::make_shared<SimulateOptions>();
    sub.add_option("file", options->file, "The save file to play")->required();
    sub.add_option("--days", options->days, "Game days to play (a journal that ends its run needs none)")
        ->check(CLI::Range(int64_t{0}, int64_t{1} << 30));
    sub.add_option("--speed", options->speed, "Game speed, 1 (slowest) to 5")->check(CLI::Range(1, 5));
    sub.add_option("--out", options->out, "Write the city as a save file when the run ends");
    sub.add_option("--commands", options->commands, "Player commands to run, one 'day D VERB ARGS' a line");
    sub.add_option("--settings", options->settings,
                   "The settings to play with (a settings file, or a journal's FILE.settings); the defaults without it");
    sub.add_flag("--ledger", options->ledger, "Also print every change of the city's money as it happens");
    sub.add_flag("--trace", options->trace, "Also write the developer trace on stderr");
    sub.add_option("--lang", options->language, "The language of the texts the run composes (SC, TC, EN, DE or JP)")
        ->check(CLI::IsMember({"SC", "TC", "EN", "DE", "JP"}));
    sub.add_flag("--resume-each-month", options->resumeEachMonth,
                 "Resume from the city's own save content at every month start, as a city saved there and opened "
                 "again; the run ends on the same hash");
    // Maintainers' shortcut to a grown town (screenshots, timings); not in --help.
    sub.add_option("--city-level", options->cityLevel, "Start the city at this city level")
        ->check(CLI::Range(0, 11))
        ->group("");
    return [options]() -> int { return Simulate(*options); };
}

}  // namespace veltrane::app
