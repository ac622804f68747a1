#pragma once

#include "game/game_context.h"
#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/map_view.h"
#include "map/reachability.h"
#include "map/tile_record_tool.h"
#include "simulation/growth_hooks.h"
#include "state/game_data.h"
#include "state/text_lists.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane::simulation {

// What the growth passes work on: one running city with the map services built for it, the
// context that holds each pass's running state, and the hooks of the libraries above.
struct GrowthCity {
    game::GameContext& context;
    state::GameData& city;
    const map::CityMap& map;
    map::TileRecordTool& records;
    map::PathTool& paths;
    const map::EffectRangeIDData& ranges;
    map::MapView& view;
    const GrowthHooks& hooks;

    state::MapData& Map() const { return *city.mapData; }
    size_t TileCount() const { return map.TileCount(); }
    // The tiles in the map's list order.
    state::TileData& Tile(size_t index) const { return map.Tile(index); }
    state::TileData* TileById(int32_t id) const { return map.TileById(id); }
    // Whether `id` is in the tile's reach set.
    bool Reaches(const state::TileData& from, int32_t id) const { return paths.CanReach(from, id); }
    // Visits the map's tiles in the order of the land-price list, highest price first. A list read
    // from a save holds copies of the tiles, so each entry stands for the map's own tile of its id.
    // The visit may change tiles but not the list.
    template <class Visit>
    void ForEachTileByLandPrice(Visit&& visit) const {
        for (const state::Ref<state::TileData>& entry : Map().LandPrice_SortedTiles.Get()) {
            if (!entry) continue;
            if (state::TileData* tile = TileById(entry->ID)) visit(*tile);
        }
    }
    // A zone tile's output grows by `amount`: the first growth of a tile waiting to be built starts
    // its building, and the tile shows its rising icon and its kind's upgrade icon.
    void GrowZone(state::TileData& tile, float state::TileData::*size, std::string_view icon, float amount) const;
    // A zone waiting to be built starts its building (the crane's end pushes its effects).
    void StartBuilding(state::TileData& tile) const;
    // Adds the land price a zone tile spreads to every tile within its rings (the tile included).
    void SpreadLandPrice(const state::TileData& tile, state::OrderedMap<int32_t, float>& raised) const;

    template <class T>
    T& State() const {
        return context.Get<T>();
    }
};

}  // namespace veltrane::simulation
