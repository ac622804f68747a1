#pragma once

#include "state/game_data.h"
#include "state/map_data.h"
#include "state/tile_data.h"

#include <string>
#include <string_view>

namespace veltrane::tables {

// What the repair of an opened city asks of the map services.
class CityRepairServices {
public:
    virtual ~CityRepairServices() = default;
    // The tile's traffic cost, as the traffic tool gives it with next level and locked maximum
    // level both off.
    virtual float TrafficCost(const state::GameData& city, const state::TileData& tile) const = 0;
    // The highest wealth level ("Low", "Mid", "High") the tile qualifies for now.
    virtual std::string WealthLevelMax(const state::GameData& city, const state::TileData& tile) const = 0;
    // The loaded map with that file name, or null when no loaded map has it.
    virtual const state::MapData* FindMapTemplate(std::string_view mapFileName) const = 0;
    // A line of the developer trace of the game the city opens in.
    virtual void Trace(std::string_view line) const = 0;
};

// Brings every city opened in the game scene, a loaded save or a new one, into the current shape
// before anything else uses it: creates the collections older saves lack, converts values kept
// in older forms, and then rebuilds from the migrated tiles the block-type registries (the
// closed one included) and every tile's traffic cost.
struct DataRepairClass {
    static void RepariMethod(state::GameData& city, const CityRepairServices& services);
};

}  // namespace veltrane::tables
