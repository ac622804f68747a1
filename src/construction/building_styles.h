#pragma once

#include "game/command.h"
#include "state/tile_data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// The building styles of the zone kinds that have two (SelectBuildingImageClass): an image-name
// prefix per style.
struct BuildingStyles {
    // BlockPrefix_Dict: the styles of a zone kind ("LowRes", "MidRes", "LowCom"); empty for any other.
    static std::span<const std::string_view> BlockPrefix_Dict(std::string_view kind);

    // The current choice for a kind: "UnlockBlock" while the kind is locked, "Random" while the
    // player asks for random styles, else the style picked, else the first; "" for a kind
    // without styles.
    static std::string GetCurrentIcon(const Worksite& site, std::string_view kind);
    // One of the kind's styles, drawn evenly from the tile and the date so that the same city
    // makes the same choice; "" for a kind without styles.
    static std::string GetRandomIcon(std::string_view kind, const state::TileData& tile, float date);
    // The picker's choices for later placements of a kind: one of its styles by position (the
    // random switch goes off), or styles at random. Both are settings the game keeps for the
    // player, not the city's.
    static std::optional<game::Refusal> PickRefusal(std::string_view kind, int32_t style);
    static void PickStyle(Worksite& site, std::string_view kind, int32_t style);
    static void SetRandom(Worksite& site, std::string_view kind, bool on);
    // An index below `count` (at least 1), drawn evenly from the tile and the date as GetRandomIcon
    // draws its style.
    static std::size_t DrawIndex(const state::TileData& tile, float date, std::size_t count);
};

}  // namespace veltrane::construction
