#pragma once

#include "../../bench/tiles_by_distance.h"
#include "construction/construction_verbs.h"
#include "economy/economy_verbs.h"
#include "startup/asset_files.h"
#include "startup/command_file.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "state/game_data.h"
#include "state/new_city.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::testing {

// A new city on System_Map1 that has reached the fourth city level, and the command-file lines
// that found it on its first day as a player does, through the placement commands: a city hall
// near the middle of the map, a wind farm, a water plant, a research lab and a primary and a
// middle school beside it, and 48 zones around them (homes most, shops and industry).
// The zones are built by their cranes as the days go by.
struct StarterTown {
    state::GameData city;
    std::vector<std::string> commands;
    // The tiles of the first home and of the city hall.
    int32_t firstHome = -1;
    int32_t cityHall = -1;
    // The next free plain tiles around the town, nearest first, for it to grow into.
    std::vector<int32_t> room;
};

inline StarterTown MakeStarterTown(float gameSpeed = 5) {
    const std::optional<startup::Bytes> bytes = startup::ReadAssetResource(startup::SystemMapResource("System_Map1"));
    if (!bytes) throw std::runtime_error("System_Map1 is not among the assets");
    const startup::MapLoad load = startup::MapIOManager::LoadMapFile(*bytes, "System_Map1");
    if (!load.map) throw std::runtime_error(load.error);
    StarterTown town;
    town.city = *state::NewCityFromMap(*startup::MapDataFromFile(*load.map), 0, "Starter");
    state::GameData& city = town.city;
    city.GameSpeed = gameSpeed;
    city.NowCityLevel = 4;
    state::MapData& map = *city.mapData;

    // The plain tiles without resources nearest the middle of the map, nearest first (ties by id).
    const std::vector<const state::TileData*> plain = bench::TilesNearestTheMiddle(
        map, [](const state::TileData& tile) { return tile.TerrainType == "Plain" && tile.ResourceType == "None"; });

    size_t next = 0;
    const auto day0 = [&](std::string verb, const std::string& what = "") {
        const int32_t id = plain.at(next++)->ID;
        town.commands.push_back("day 0 " + verb + " " + std::to_string(id) + (what.empty() ? "" : " " + what));
        return id;
    };
    town.cityHall = day0("city-hall");
    for (const char* building : {"WindPowerStation", "WaterPlant", "PrimarySchool", "MiddleSchool", "ResearchLab"}) {
        day0("build", building);
    }
    // Offices want a land price of 100, which a new town does not have yet.
    constexpr std::array<std::string_view, 8> kZones{"LowRes", "LowRes", "LowCom", "LowRes", "Man", "LowRes", "LowCom", "LowRes"};
    for (size_t zone = 0; zone < 48; ++zone) {
        const int32_t id = day0("zone", std::string(kZones[zone % kZones.size()]));
        if (town.firstHome < 0 && kZones[zone % kZones.size()] == "LowRes") town.firstHome = id;
    }
    for (size_t i = next; i < plain.size() && town.room.size() < 48; ++i) town.room.push_back(plain[i]->ID);
    return town;
}

// Command-file lines run in the run's game context now (those due by its date); the refused ones
// in the command-file form, with their text keys.
inline std::vector<std::string> RunCommandLines(startup::HeadlessCityRun& run, const std::vector<std::string>& lines) {
    game::CommandVerbs verbs;
    economy::RegisterEconomyVerbs(verbs);
    construction::RegisterConstructionVerbs(verbs);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    startup::CommandFileRead read = startup::ParseCommandFile("town", text, verbs);
    if (const std::string* reason = std::get_if<std::string>(&read)) return {*reason};
    startup::DayCommandRunner runner(std::move(std::get<std::vector<startup::DayCommand>>(read)));
    std::vector<std::string> refused;
    for (const startup::RefusedCommand& command : runner.RunDue(run.Context(), run.City().Date)) {
        refused.push_back(command.command + ": " + command.refusal.alertKey + " " + command.refusal.detail);
    }
    return refused;
}

// The town's founding commands, run in the run's game context on its first day once its scene is
// built; the refused ones in the command-file form, with their text keys.
inline std::vector<std::string> FoundStarterTown(startup::HeadlessCityRun& run, const StarterTown& town) {
    return RunCommandLines(run, town.commands);
}

}  // namespace veltrane::testing
