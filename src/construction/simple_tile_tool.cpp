#include "construction/simple_tile_tool.h"

#include "game/trace.h"
#include "map/grid_geometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace veltrane::construction {
namespace {

using Snapshots = state::OrderedMap<int32_t, state::List<state::Ref<state::SimpleTileData>>>;

// A dict whose highest key leaves no key above it (a damaged save) is numbered again from 0 in
// the order of its keys, as the time machine shows them; the next key is its count.
int64_t Renumbered(Snapshots& snapshots) {
    std::vector<Snapshots::value_type> entries(snapshots.begin(), snapshots.end());
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    snapshots = Snapshots();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        snapshots.insert_or_assign(static_cast<int32_t>(i), std::move(entries[i].second));
    }
    return static_cast<int64_t>(entries.size());
}

}  // namespace

void SimpleTileTool::Record(state::GameData& city, const CellPictureOf& pictures, const game::TraceSink& trace) {
    auto& snapshots = *city.SimpleTileDataDict;
    // Keys run without gaps, so the count is the next key; a damaged dict that holds it already
    // moves the new snapshot past its highest key instead of replacing an old one.
    int64_t next = static_cast<int64_t>(snapshots.size());
    for (const auto& [held, tiles] : snapshots) next = std::max(next, int64_t{held} + 1);
    if (next > std::numeric_limits<int32_t>::max()) next = Renumbered(snapshots);
    const auto key = static_cast<int32_t>(next);
    std::vector<state::Ref<state::SimpleTileData>> tiles;
    if (city.mapData) {
        tiles.reserve(city.mapData->TileDataList->size());
        for (const auto& tile : *city.mapData->TileDataList) {
            if (!tile) continue;
            auto data = std::make_shared<state::SimpleTileData>();
            data->Date = city.Date;
            data->Name = map::CellKey({static_cast<int32_t>(tile->CorX), static_cast<int32_t>(tile->CorY)});
            data->CityLevel = city.NowCityLevel;
            data->TerrainType = tile->TerrainType;
            data->BlockType = tile->BlockType;
            data->WealthLevel = tile->WealthLevel;
            if (pictures) {
                CellPicture picture = pictures(*tile);
                data->GridImage = std::move(picture.GridImage);
                data->BuildingImage = std::move(picture.BuildingImage);
                data->BuildingLayer = picture.BuildingLayer;
            }
            data->IsBuilding = tile->IsBuilding;
            tiles.push_back(std::move(data));
        }
    }
    snapshots.insert_or_assign(key, std::move(tiles));
    trace("记录完成，当前城市等级 " + std::to_string(city.NowCityLevel) + " 时光机存档数量：" +
                 std::to_string(snapshots.size()) + " ");
}

}  // namespace veltrane::construction
