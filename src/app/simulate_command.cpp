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

#include "economy/money_tool.h"
#include "engine/log.h"
#include "simulation/clock_hooks.h"
#include "simulation/city_services.h"
#include "startup/command_file.h"
#include "startup/headless_city_run.h"
#include "state/file_io.h"
#include "state/save_codec.h"
#include "ui/game_log.h"

namespace veltrane::app {
namespace {

struct SimulateOptions {
    std::string file;
    int64_t days = 0;
    int speed = 5;
    std::string out;
    std::string commands;
    bool ledger = false;
    bool trace = false;
    bool resumeEachMonth = false;
    std::optional<int32_t> cityLevel;
};

// Keeps the developer trace off stderr for as long as it lives, so that a run that fails says why
// in its one line.
class QuietTrace {
public:
    QuietTrace() : previous_(engine::SetLogSink([](std::string_view) {})) {}
    QuietTrace(const QuietTrace&) = delete;
    QuietTrace& operator=(const QuietTrace&) = delete;
    ~QuietTrace() { engine::SetLogSink(std::move(previous_)); }

private:
    engine::LogSink previous_;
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
    std::optional<QuietTrace> quiet;
    if (options.trace) {
        ui::GameLog::InstallTraceSink();
    } else {
        quiet.emplace();
    }
    // Everything that can be refused is checked before the run starts.
    if (!options.out.empty()) {
        const std::filesystem::path folder = std::filesystem::path(options.out).parent_path();
        std::error_code error;
        if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
            return Fail("--out: no folder " + folder.string(), 1);
        }
    }
    state::FileBytes file = state::ReadWholeFile(options.file, state::kMaxSaveContentBytes);
    if (!file.error.empty()) return Fail(file.error, kExitBadInput);
    state::Decoded<state::GameData> decoded = state::DecodeSave(file.data.view());
    if (!decoded) return Fail(options.file + ": damaged save: " + decoded.error, kExitBadInput);

    state::CommandVerbs verbs;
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

    decoded.record->GameSpeed = static_cast<float>(options.speed);
    if (options.cityLevel) decoded.record->NowCityLevel = *options.cityLevel;
    // Played straight through; resumed at every month start on request, the proof that a city
    // written there and played on ends as this run.
    startup::HeadlessCityRun run(std::move(*decoded.record), options.resumeEachMonth);
    run.EveryContext([&run, &options](state::GameContext& context) {
        context.Get<simulation::ClockHooks>().DayEnded = [&run](const simulation::DayStep& day) {
            if (day.overMonth) Print(MonthLine(run.City(), run.Context()));
        };
        if (options.ledger) {
            context.Get<economy::MoneyState>().ledger = [&run](float amount) {
                Print({{"moneyChange", amount}, {"date", run.City().Date}});
            };
        }
    });
    if (auto failure = run.Build()) {
        return Fail(options.file + ": the city cannot be opened: " + failure->second, kExitBadInput);
    }
    startup::DayCommandRunner runner(std::move(commands));
    const bool arrived = run.RunUntil(start + static_cast<float>(options.days),
                                      [&] { Report(runner.RunDue(run.Context(), run.City().Date)); });
    if (!arrived) return Fail("the day clock stopped before the last day", 1);

    nlohmann::ordered_json last = MonthLine(run.City(), run.Context());
    last["hash"] = state::CityHash(run.City());
    Print(last);
    if (!options.out.empty()) {
        const state::ByteBuffer bytes = state::EncodeSave(run.City());
        const std::string error = state::WriteFileAtomically(options.out, bytes.view());
        if (!error.empty()) return Fail(error, 1);
    }
    return 0;
}

// Plays a saved city headless for a number of game days.
const RegisterCommand simulate{{
    "simulate",
    "Play a saved city headless for N game days on the fixed-step clock; one JSON line per month end, then the "
    "city's hash",
    [](CLI::App& sub) {
        auto options = std::make_shared<SimulateOptions>();
        sub.add_option("file", options->file, "The save file to play")->required();
        sub.add_option("--days", options->days, "Game days to play")->required()->check(CLI::Range(int64_t{0}, int64_t{1} << 30));
        sub.add_option("--speed", options->speed, "Game speed, 1 (slowest) to 5")->check(CLI::Range(1, 5));
        sub.add_option("--out", options->out, "Write the city as a save file when the run ends");
        sub.add_option("--commands", options->commands, "Player commands to run, one 'day D VERB ARGS' a line");
        sub.add_flag("--ledger", options->ledger, "Also print every change of the city's money as it happens");
        sub.add_flag("--trace", options->trace, "Also write the developer trace on stderr");
        sub.add_flag("--resume-each-month", options->resumeEachMonth,
                     "Resume from the city's own save content at every month start, as a city saved there and opened "
                     "again; the run ends on the same hash");
        // Maintainers' shortcut to a grown town (screenshots, timings); not in --help.
        sub.add_option("--city-level", options->cityLevel, "Start the city at this city level")
            ->check(CLI::Range(0, 11))
            ->group("");
        return [options]() -> int { return Simulate(*options); };
    },
}};

}  // namespace
}  // namespace veltrane::app
