#pragma once

#include "game/command.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// The free adjustments of a built tile from its windows: the cap on a zone's growth (the slider's
// limit mode), the honour certificate of the detail window and the building style.
struct TileAdjustments {
    // The cap may be set from 0 to the capacity of the zone's maximum density level; lowering it
    // cancels the tile's reminder tasks (SliderWindowClass in limit mode).
    static std::optional<game::Refusal> LimitRefusal(const Worksite& site, int32_t tileId, int32_t limit);
    static void SetLimit(Worksite& site, state::TileData& tile, int32_t limit);

    // A certificate lifts a tile with a mayor score of at least 90 to full happiness
    // (GridDetailWindowClass.Confirm_GrantHonorCertificate).
    static std::optional<game::Refusal> HonorRefusal(const Worksite& site, int32_t tileId);
    static void GrantHonorCertificate(Worksite& site, state::TileData& tile);

    // The detail window's density down of a zone: one level lower, emptied of its amounts, links
    // and tasks (DensityManager.DensityDown); nothing while it is under construction.
    static std::optional<game::Refusal> DensityDownRefusal(const Worksite& site, int32_t tileId);
    static void DensityDown(Worksite& site, state::TileData& tile);
    // The detail window's resets: a shop's customers, or a factory's buyers, look for their
    // suppliers again (InfoPageClass.ConfirmClearComeForComRecord and ConfirmClearComeForGoodRecord);
    // both sides of every flow go, so the records stay paired.
    static std::optional<game::Refusal> ResetRefusal(const Worksite& site, int32_t tileId, std::string_view type);
    static void ResetCustomers(Worksite& site, state::TileData& tile);
    static void ResetBuyers(Worksite& site, state::TileData& tile);

    // One of the zone kind's styles, by its position (DecoraWindowClass).
    static std::optional<game::Refusal> StyleRefusal(const Worksite& site, int32_t tileId, int32_t style);
    static void SetStyle(Worksite& site, state::TileData& tile, int32_t style);
};

}  // namespace veltrane::construction
