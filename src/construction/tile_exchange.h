#pragma once

#include "game/command.h"
#include "state/tile_data.h"

#include <array>
#include <optional>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// The one way the content of tiles changes after the fact (MoveWindowClass.ChangeTileFunc):
// clearing a tile (its content exchanged with a blank record) and exchanging the contents of
// two tiles. Effects, registries, reach, flow records, trade contracts and reminder tasks follow.
struct TileExchange {
    // The exchange price per unit of land price.
    static constexpr float LandPriceMultiplier = 10;
    // The members of a tile that belong to the location and never move; every other member moves
    // with the content. The received effect names stay, and so does their distinct list.
    static const std::array<std::string_view, 22> NotChangeProperty;

    // What an exchange of the two tiles costs: 10 x the first's land price, plus 10 x the
    // second's unless the second is empty.
    static float ExchangePrice(const state::TileData& OriginTile, const state::TileData& TargetTile);

    // Whether the demolish or rebuild action may act on the tile (DestoryPage): not while it is
    // under construction, and never on the city hall or the research lab.
    static std::optional<game::Refusal> DestoryRefusal(const state::TileData& tile);

    // Clears the tile free of charge: every member that does not belong to the location returns
    // to a new tile's default. All windows close unless `keepWindows`.
    static void ClearTile(Worksite& site, state::TileData& tile, bool keepWindows);
    // Exchanges the contents of two tiles of the map (a tile with itself is left as it is); the
    // command runner has charged the price. All windows close unless `keepWindows`.
    static void ExchangeTiles(Worksite& site, state::TileData& OriginTile, state::TileData& TargetTile, bool keepWindows);

    // Exchanges every member of the two records that does not belong to the location
    // (references exchanged, not copied).
    static void SwapContent(state::TileData& a, state::TileData& b);
    // In one flow record the amounts under the two ids change places: both present, the values
    // are exchanged; one present, its entry takes the other id in its place.
    static void ExchangeRecord_Func(int32_t OriginID, int32_t TargetID, state::FlowRecord& record);
    // Refreshes a tile whose content changed (MoveWindowClass.TileUpdate).
    static void TileUpdate(Worksite& site, state::TileData& tile);
};

}  // namespace veltrane::construction
