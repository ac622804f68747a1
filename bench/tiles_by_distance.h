#pragma once

// The order in which scripted cities take their tiles: nearest the middle of the map first.

#include "state/map_data.h"
#include "state/tile_data.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace veltrane::bench {

// The map's tiles that pass `keep`, nearest the mean position of all its tiles first, ties in
// list order.
inline std::vector<const state::TileData*> TilesNearestTheMiddle(const state::MapData& map,
                                                                 const std::function<bool(const state::TileData&)>& keep) {
    float midX = 0, midY = 0;
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        midX += tile->CorX;
        midY += tile->CorY;
    }
    midX /= static_cast<float>(map.TileDataList->size());
    midY /= static_cast<float>(map.TileDataList->size());
    std::vector<const state::TileData*> kept;
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        if (keep(*tile)) kept.push_back(tile.get());
    }
    const auto distance = [&](const state::TileData* t) {
        return (t->CorX - midX) * (t->CorX - midX) + (t->CorY - midY) * (t->CorY - midY);
    };
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const state::TileData* a, const state::TileData* b) { return distance(a) < distance(b); });
    return kept;
}

}  // namespace veltrane::bench
