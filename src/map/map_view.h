#pragma once

#include "state/tile_data.h"

#include <cstdint>
#include <string_view>

namespace veltrane::map {

// What the map's rules ask of the map view: drawing tiles and icons, nothing that changes the
// city. This form does nothing, which is how the map runs headless; the view subsystem
// overrides what it draws.
class MapView {
public:
    virtual ~MapView() = default;

    // Map objects: one tile object per tile, in tile-list order.
    virtual void CreateTileObject(const state::TileData& /*tile*/) {}
    virtual void ChangeBlockLandImage(const state::TileData& /*tile*/) {}
    // Game scene only: the sorting order of the tile's building, its building image, its facility
    // icon and its companions (highlight copy, data-view canvas child, icon node with up and down
    // icons).
    virtual void SetBuildingSortingOrder(const state::TileData& /*tile*/, int32_t /*order*/) {}
    virtual void RereshBuildingImage(const state::TileData& /*tile*/, bool /*SkipNoBuildTile*/) {}
    virtual void GeneraSmallIcon(const state::TileData& /*tile*/) {}
    virtual void CreateTileCompanions(const state::TileData& /*tile*/) {}
    // Map editor only: the tile's resource icon.
    virtual void DrawResource(const state::TileData& /*tile*/) {}
    virtual void HideLayerCanvas() {}

    // Icons over a tile; num -1 (rising) or 1 (falling) shows the icon without a number.
    virtual void AddAniUpIcon(const state::TileData& /*tile*/, std::string_view /*icon*/, float /*num*/) {}
    virtual void AddAniDownIcon(const state::TileData& /*tile*/, std::string_view /*icon*/, float /*num*/) {}
    // The tile's alert icon, the waiting mark of a queued reach computation among its states.
    virtual void GantanhaoCheck(const state::TileData& /*tile*/) {}
    // The public transport lines are to be drawn again.
    virtual void RedrawPublicLines() {}
};

}  // namespace veltrane::map
