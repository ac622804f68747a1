/*
 * Draws a map as flat coloured rectangles in two passes over its tiles. The first finds the extent
 * of the tile positions; from it come one scale and an offset that centre the map on the screen.
 * The second turns each tile into a rectangle coloured by what stands on it or by its terrain.
 * Null tiles are skipped in both passes.
 */
#include "city_preview.h"

#include "state/map_constants.h"

#include <algorithm>
#include <limits>

namespace veltrane::app {
namespace {

// The order of the tests matters: a block hides the terrain under it, and "Seaside" also contains
// "Sea", so it must be matched before the wider test. Terrain that matches nothing comes out
// nearly black.
engine::Color TerrainColor(const state::TileData& tile) {
    if (tile.BlockType.HasValue() && tile.BlockType != "none") return {0.85f, 0.82f, 0.74f, 1};
    if (tile.TerrainType.Contains("Mountain")) return {0.48f, 0.46f, 0.43f, 1};
    if (tile.TerrainType == "Seaside") return {0.86f, 0.78f, 0.55f, 1};
    if (tile.TerrainType.Contains("Sea")) return {0.16f, 0.38f, 0.62f, 1};
    if (tile.TerrainType == "Plain") return {0.37f, 0.6f, 0.32f, 1};
    return {0.05f, 0.05f, 0.05f, 1};
}

}  // namespace

engine::DrawList CityPreviewFrame(const state::MapData& map, engine::Vec2i screen) {
    engine::DrawList frame;
    frame.screenSize = screen;
    frame.clearColor = {0.08f, 0.1f, 0.12f, 1};
    // Each bound starts at the far end of the float range, so the first tile replaces all four.
    // The maximum needs lowest(), as min() of a float is a small positive number.
    float minX = std::numeric_limits<float>::max(), max_x = std::numeric_limits<float>::lowest();
    float minY = minX, max_y = max_x;
    for (const auto& tile : *map.TileDataList) {
        if (!tile) continue;
        minX = std::min(minX, tile->PosX);
        max_x = std::max(max_x, tile->PosX);
        minY = std::min(minY, tile->PosY);
        max_y = std::max(max_y, tile->PosY);
    }
    // Still crossed means no tile was seen; the frame is then just the background.
    if (minX > max_x) return frame;
    // A tile spans two column gaps; neighbouring columns overlap by half, staggered.
    const float cellW = 2 * state::kXGap;
    const float cellH = state::kYGap;
    const float margin = 16;
    // Positions span one cell less than the map covers, so a cell is added. It also keeps the
    // divisors below above zero for a single tile.
    const float worldW = max_x - minX + cellW;
    const float worldH = max_y - minY + cellH;
    // The smaller ratio fits both directions without distortion: with 1000 by 600 pixels inside
    // the margins and a world of 100 by 100, the scale is 6.
    const float scale = std::min((float(screen.x) - 2 * margin) / worldW, (float(screen.y) - 2 * margin) / worldH);
    const float left = (float(screen.x) - worldW * scale) / 2;
    const float top = (float(screen.y) - worldH * scale) / 2;
    frame.items.reserve(map.TileDataList->size());
    for (const auto& tile : *map.TileDataList) {
        if (!tile) continue;
        engine::DrawItem item;
        // World y grows upwards, the screen's downwards.
        // One pixel more each way, so that rounding leaves no seams.
        item.destination = {left + (tile->PosX - minX) * scale, top + (max_y - tile->PosY) * scale,
                            cellW * scale + 1, cellH * scale + 1};
        item.color = TerrainColor(*tile);
        frame.items.push_back(item);
    }
    return frame;
}

}  // namespace veltrane::app
