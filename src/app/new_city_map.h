#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "state/game_data.h"

namespace veltrane::app {

// `new-city --map NAME [--data-dir DIR]`: a city on a built-in map, or on a player map of DIR.
struct NewCityMapOptions {
    std::string name;
    std::string dataDir;
};

void AddNewCityMapOptions(CLI::App& sub, CLI::Option_group& ground, NewCityMapOptions& options);

// Reads the maps as the game does at start-up and gives `city` a copy of the named one (its
// tiles carry the map's terrain and resources), as a new game does. Returns the exit code when
// the map cannot be had.
std::optional<int> StartCityOnMap(const NewCityMapOptions& options, state::GameData& city);

// The map part of a save's description: the map's file name, size and stored counts, and the
// counts recounted from its tiles.
nlohmann::ordered_json MapCountsJson(const state::MapData& map);

}  // namespace veltrane::app
