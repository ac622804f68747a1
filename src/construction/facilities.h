#pragma once

#include "game/command.h"
#include "state/map_data.h"
#include "state/tile_data.h"
#include "tables/table_value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace veltrane::construction {

class Worksite;

// Facilities on tiles: the bureaus on the city hall and the transport facilities elsewhere
// (FacilitiesBuildWindowClass, FacilitiesPageClass).
struct Facilities {
    // Facilities that need the transport bureau on the city hall (NeedJiaotongjuFacility).
    static constexpr std::array<std::string_view, 2> NeedJiaotongjuFacility{"BusStation", "MetroStation"};

    // The facility category a tile offers ("Administration" on the city hall, "Transportation"
    // elsewhere) and its records as the facility window lists them: a tunnel only where the
    // terrain is a mountain.
    static std::string_view CategoryOf(const state::TileData& tile);
    static std::vector<const tables::TableRecord*> OfferedFacilities(const state::TileData& tile);

    // Why the facility cannot be added to the tile now, or nothing (the window's confirm button):
    // the rules before the money, then, once the price is covered, the map-wide limit.
    static std::optional<game::Refusal> AddRefusal(const Worksite& site, int32_t tileId, std::string_view name);
    static std::optional<game::Refusal> MapLimitRefusal(const Worksite& site, std::string_view name);
    static void Add(Worksite& site, state::TileData& tile, std::string_view name);
    // What adding the facility charges (nothing while facilities are free).
    static float AddPrice(const Worksite& site, std::string_view name);

    // Why the facility at the index cannot be removed from the tile, or nothing.
    static std::optional<game::Refusal> RemoveRefusal(const Worksite& site, int32_t tileId, int32_t index);
    // Removes the facility at that position of the tile's list, free of charge.
    static void Remove(Worksite& site, state::TileData& tile, int32_t index);

    // What follows every change of a tile's facilities: the bureau flags, the tile's icon and
    // image, and the reach of the tiles around it.
    static void WhereFacilitiesChange(Worksite& site, state::TileData& tile);
    // The four bureau flags from the facilities on the city hall.
    static void CheckGovFacility(state::MapData& map);
    // Frees the map-wide entry of a removed facility with a map-wide limit.
    static void RunDestoryBuilding(state::MapData& map, std::string_view BuildingName);
};

}  // namespace veltrane::construction
