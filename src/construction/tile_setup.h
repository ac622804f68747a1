#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"

#include <string_view>

namespace veltrane::construction {

class Worksite;

// Sets up a cleared tile whose BlockType holds the type chosen for it, as listed (zones
// wealth-prefixed: "LowRes", "MidCom", "Man"; buildings by name): levels, wealth, capacity,
// style and registration; a plain building is completed at once, an income building waits for
// its crane and a zone for the density pass (NoneGuihuaWindowClass.ConfirmGuihua).
void ConfirmGuihua(Worksite& site, state::TileData& tile);

// The completion of every construction: traffic need, districts, effects, reach, the trade
// centre's first level, reminder tasks and the first build of a kind
// (NoneGuihuaWindowClass.BuildFinish).
void BuildFinish(Worksite& site, state::TileData& tile);

// Registers the tile under its block type; a tile that now holds something leaves the list of
// empty tiles ("none"). The cover sets follow.
void RegisterContent(Worksite& site, const state::TileData& tile);

}  // namespace veltrane::construction
