#pragma once

// A city on a built-in map in the real headless game scene (the game-scene build, the day clock,
// building effects, the economy and the cranes), built by a command file through the verbs of
// the command files. The test that bench/system_map7_city.txt applies builds its city here.

#include "startup/asset_files.h"
#include "startup/command_file.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "windows/windows_parts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::scripted {

class ScriptedCity {
public:
    // A new city on the built-in map, its game scene built (with what `alsoBuild` adds to it), or
    // null with `error` set.
    static std::unique_ptr<ScriptedCity> OnSystemMap(const std::string& name, std::string& error,
                                                     std::function<void(engine::Engine&, game::GameContext&)> alsoBuild = {}) {
        std::optional<startup::Bytes> bytes = startup::ReadAssetResource(startup::SystemMapResource(name));
        if (!bytes) {
            error = name + ": no such map";
            return nullptr;
        }
        startup::MapLoad load = startup::MapIOManager::LoadMapFile(*bytes, name);
        if (!load.map) {
            error = name + ": " + load.error;
            return nullptr;
        }
        state::GameData city;
        city.mapData = startup::MapDataFromFile(*load.map);
        city.MapSize = city.mapData->Size;
        auto made = std::unique_ptr<ScriptedCity>(new ScriptedCity(std::move(city)));
        if (alsoBuild) made->run.AlsoBuild(std::move(alsoBuild));
        if (auto failure = made->run.Build()) {
            error = name + ": " + failure->second;
            return nullptr;
        }
        return made;
    }

    // Plays the city on the clock, running each command of the file on its day, until the day after
    // the last command. What went wrong, one entry a line: a file that is no command file, and the
    // commands that were refused, with their text keys.
    std::vector<std::string> RunCommandFile(const std::string& file, const game::CommandVerbs& verbs) {
        startup::CommandFileRead read = startup::ReadCommandFile(file, verbs);
        if (const std::string* reason = std::get_if<std::string>(&read)) return {*reason};
        std::vector<startup::DayCommand> commands = std::move(std::get<std::vector<startup::DayCommand>>(read));
        const float last = commands.empty() ? 0.0f : static_cast<float>(commands.back().day);
        startup::DayCommandRunner runner(std::move(commands));
        std::vector<std::string> problems;
        const auto due = [&] {
            for (const startup::RefusedCommand& refused : runner.RunDue(run.Context(), run.City().Date)) {
                problems.push_back("day " + std::to_string(refused.day) + ": " + refused.command + " refused: " +
                                   refused.refusal.alertKey + " (" + refused.refusal.detail + ")");
            }
        };
        due();
        if (!run.RunUntil(last + 1, due)) problems.push_back("the day clock stopped");
        return problems;
    }

    state::GameData& City() { return run.City(); }

    startup::HeadlessCityRun run;

private:
    explicit ScriptedCity(state::GameData city) : run(std::move(city), false, windows::WindowsParts()) {}
};

}  // namespace veltrane::scripted
