#pragma once

#include "game/trace.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string>

namespace veltrane::construction {

// What a tile's map cell shows, as the time machine paints it again: its ground and its building
// by sprite name, and the building's sorting order.
struct CellPicture {
    std::string GridImage = "None";
    std::string BuildingImage = "None";
    int32_t BuildingLayer = 0;
};
// The picture of a tile's cell; a run without a map view keeps every tile's the defaults.
using CellPictureOf = std::function<CellPicture(const state::TileData& tile)>;

// The time machine's snapshots of the city (GameData.SimpleTileDataDict).
struct SimpleTileTool {
    // Appends a snapshot of every tile in the map's order, under the next key (0, 1, 2 ...).
    static void Record(state::GameData& city, const CellPictureOf& pictures, const game::TraceSink& trace);
};

}  // namespace veltrane::construction
