#pragma once

#include "map/effect_range_id_data.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane::windows {

// The tiles the placement preview marks as polluted when the type would stand on the tile
// (ShowPreviewTileTool): those within the type's pollution range (ring 1 when the catalogue gives
// none), and for the industrial zone its ring-1 neighbours, in that order; the preview tile may
// come twice, as the drawing marks it twice. Nothing for a type that does not pollute.
std::vector<int32_t> PollutionPreviewTiles(const map::EffectRangeIDData& ranges, int32_t previewTile, std::string_view type);

// The per-frame budget of the marks the preview draws.
inline constexpr int32_t kPreviewLoopMax = 200;

}  // namespace veltrane::windows
