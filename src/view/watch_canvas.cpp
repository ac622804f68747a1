/*
 * Paints a snapshot of the city onto clones of the map's cells and draws those clones in place of
 * the live map. Clones share their index with the cells, so a clone takes its position from the
 * cell at the same index at drawing time. CopyRealMap sets up the clones and the draw order, Paint
 * overwrites the clones that a snapshot's records name and sorts the order, and Draw only reads
 * the result. Draw shows nothing until the clones have been made once.
 */
#include "view/watch_canvas.h"

#include "map/grid_geometry.h"
#include "view/building_image.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>

namespace veltrane::view {
namespace {

// A picture's name in a snapshot, with or without its folder.
std::string WithFolder(std::string_view folder, std::string_view name) {
    // A name that has the folder already stays as it is, so "Map/X" does not become "Map/Map/X".
    if (name.substr(0, folder.size()) == folder) return std::string(name);
    return std::string(folder) + std::string(name);
}

// The grid cell of a cell's name "{X}+{Y}".
std::optional<map::Cell> CellOfName(std::string_view name) {
    // The search starts at the second character because the first number may not be empty. "-3+4"
    // splits at index 2 and gives the cell (-3, 4).
    const std::size_t plus = name.find('+', 1);
    if (plus == std::string_view::npos) return std::nullopt;
    int32_t x = 0, y = 0;
    const auto [xEnd, xError] = std::from_chars(name.data(), name.data() + plus, x);
    const auto [yEnd, yError] = std::from_chars(name.data() + plus + 1, name.data() + name.size(), y);
    // Both numbers must use up their whole part of the name, so "3+4b" and "12+" give no cell.
    if (xError != std::errc{} || yError != std::errc{} || xEnd != name.data() + plus || yEnd != name.data() + name.size()) {
        return std::nullopt;
    }
    return map::Cell{x, y};
}

}  // namespace

void WatchCanvas::CopyRealMap() {
    // Assigning drops whatever an earlier snapshot painted, along with the clones' old count.
    clones_.assign(cells_.Size(), {});
    for (std::size_t i = 0; i < cells_.Size(); ++i) {
        const MapCell& cell = cells_.At(i);
        SnapshotCell& clone = clones_[i];
        clone.ground = cell[Part::Ground].sprite;
        clone.building = cell[Part::Building].sprite;
        clone.buildingOrder = cell.buildingOrder;
        clone.showBuilding = cell[Part::Building].active && clone.building;
    }
    // The order starts as plain index order, and Paint later sorts it in place.
    drawOrder_.resize(clones_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), std::size_t{0});
}

void WatchCanvas::Paint(const std::vector<state::Ref<state::SimpleTileData>>& snapshot, int32_t govLevel) {
    // Clones are copied only when their count no longer fits the cells. A cell that this snapshot
    // does not name therefore keeps what its clone showed before.
    if (clones_.size() != cells_.Size()) CopyRealMap();
    for (const state::Ref<state::SimpleTileData>& record : snapshot) {
        if (!record) continue;
        const std::optional<map::Cell> at = CellOfName(record->Name.view());
        if (!at) continue;
        const MapCell* cell = cells_.FindByCor(*at);
        if (!cell) continue;
        const std::optional<std::size_t> index = cells_.IndexOfId(cell->tileId);
        if (!index) continue;
        SnapshotCell& clone = clones_[*index];
        // An empty name or "None" leaves the ground null here, and the next block then picks a
        // picture from the tile's types.
        const std::string_view grid = record->GridImage.view();
        // A snapshot of the flat map names the plain white mask: the plate of its tile instead.
        clone.ground = grid == "WhiteMask" || grid == "Map/WhiteMask"
                           ? images_.Image("Map/BottomLevel" + std::to_string(BuildingImage::GetBottomLevel(
                                                                   record->TerrainType.view(), record->BlockType.view(),
                                                                   record->WealthLevel.view(), trace_)))
                           : grid.empty() || grid == "None" ? nullptr : images_.Image(WithFolder("Map/", grid));
        // A snapshot taken without a map view names no pictures: the tile's terrain or plate.
        if (!clone.ground) {
            const std::string_view type = record->BlockType.view();
            clone.ground = type == "none" || type == "None"
                               ? images_.Image(WithFolder("Map/", record->TerrainType.view()))
                               : images_.Image("Map/BottomLevel" + std::to_string(BuildingImage::GetBottomLevel(
                                                                       record->TerrainType.view(), type,
                                                                       record->WealthLevel.view(), trace_)));
        }
        std::string_view named = record->BuildingImage.view();
        // The city hall's picture follows its level alone, so a snapshot without pictures has it too.
        if ((named.empty() || named == "None") && record->BlockType.view() == "Gov") named = "Gov";
        std::string building = WithFolder("Building/", named);
        // Only the bare name takes the level: with govLevel 3 "Gov" becomes "Building/Gov3", while
        // a record that already names "Gov2" keeps it.
        if (building == "Building/Gov") building += std::to_string(govLevel);
        // The test is on the recorded name because the joined path is never empty.
        clone.building = named.empty() || named == "None" ? nullptr : images_.Image(building);
        clone.buildingOrder = record->BuildingLayer;
        const std::string_view type = record->BlockType.view();
        clone.showBuilding = type != "None" && type != "none";
        // A tile under construction shows the worksite picture at order 1, whatever building and
        // layer the record names.
        if (clone.showBuilding && record->IsBuilding) {
            clone.building = images_.Image("Building/Gongdi");
            clone.buildingOrder = 1;
        }
    }
    // The buildings of the rows further down stand in front.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return clones_[a].buildingOrder < clones_[b].buildingOrder; });
}

void WatchCanvas::Draw(const engine::CameraView& view, engine::DrawList& out) {
    if (clones_.empty()) return;
    const engine::Rect seen = view.WorldRect();
    // Cells are tested by their position alone, so the rectangle grows to keep pictures that reach
    // into view from outside. A range from y 10 to 20 becomes 7 to 21, with the wider margin below
    // for tall buildings.
    const engine::Rect near{seen.x - 1, seen.y - 3, seen.width + 2, seen.height + 4};
    const ScreenMapping m = ScreenMapping::Of(view);
    // The cells may have changed in number since the copy, so both loops stay within the shorter
    // list.
    const std::size_t count = std::min(clones_.size(), cells_.Size());
    const engine::Color white{1, 1, 1, 1};
    // All grounds are queued before the first building, so that no ground covers a neighbour's
    // building.
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vec2 at = cells_.At(i).position;
        if (clones_[i].ground && near.Contains(at)) batch_.Sprite(*clones_[i].ground, 1, at, white);
    }
    for (const std::size_t i : drawOrder_) {
        if (i >= count) continue;
        const SnapshotCell& clone = clones_[i];
        const engine::Vec2 at = cells_.At(i).position;
        if (clone.showBuilding && clone.building && near.Contains(at)) batch_.Sprite(*clone.building, 1, at, white);
    }
    // Asking for a zoom step can build a new one and drop the least recently used, so an empty
    // batch does not ask.
    if (!batch_.Empty()) batch_.Flush(steps_.At(m.pixelsPerUnit), m, out);
}

}  // namespace veltrane::view
