/*
 * Paints terrain and resources onto a map's tiles, and checks and saves edited maps. The brush is
 * either a terrain or a resource, since picking one clears the other; Paint turns the draw mode
 * into a set of cells, DrawTile changes each and mends the coast around it, and the tile counts
 * shown by MapInfo are then taken again. Saving settles the file name before the map is written
 * and registered.
 */
#include "startup/map_edit.h"

#include "map/map_file_check.h"
#include "startup/load_map_manager.h"
#include "startup/map_choose.h"
#include "startup/map_io_manager.h"

#include <array>
#include <system_error>

namespace veltrane::startup {
namespace {

bool IsWater(std::string_view terrain) { return terrain == "Sea" || terrain == "Seaside"; }

int32_t SizeOrMid(int32_t size) { return map::IsMapSize(size) ? size : 2; }

}  // namespace

// grid_ is made from map_, so map_ must be declared before it in the class, and the map passed in
// must not be null.
MapEditor::MapEditor(state::Ref<state::MapData> map)
    : map_(std::move(map)), grid_(map::TileGrid::ForSize(SizeOrMid(map_->Size))) {
    map_->GeneraQuickData();
    map_->TileTypeCount();
}

state::Ref<state::MapData> MapEditor::NewMap(int32_t size) {
    auto map = std::make_shared<state::MapData>();
    map->TileDataListInit(SizeOrMid(size));
    return map;
}

void MapEditor::PickTerrain(std::string_view terrain) {
    resource_.clear();
    terrain_ = terrain;
}

void MapEditor::PickResource(std::string_view resource) {
    terrain_.clear();
    resource_ = resource;
}

void MapEditor::ExitEditMode() {
    terrain_.clear();
    resource_.clear();
}

// The pointer belongs to the map, and callers check it for null.
state::TileData* MapEditor::TileAt(map::Cell cell) const {
    const std::array<int32_t, 2> xy{cell.x, cell.y};
    return map_->ReturnTileByXY(xy).get();
}

void MapEditor::Paint(map::Cell cell) {
    if (!HasBrush() || !grid_.IndexOfCell(cell)) return;
    if (DrawMode == "Block") {
        for (const map::Cell c : grid_.FindNLoopsCorList(cell, 1)) DrawTile(c);
    } else if (DrawMode == "Fill") {
        // The region is found whole before anything is painted.
        const std::vector<map::Cell> region = tool_.ReturnLianxuCor(grid_, cell, *map_, false, false);
        for (const map::Cell c : region) DrawTile(c);
    } else {
        DrawTile(cell);
    }
    map_->TileTypeCount();
}

void MapEditor::DrawTile(map::Cell cell) {
    state::TileData* tile = TileAt(cell);
    if (!tile) return;
    if (!resource_.empty()) {
        tile->ResourceType = resource_;
        if (onTilePainted) onTilePainted(*tile);
        return;
    }
    PaintTerrain(*tile, terrain_);
    // Every brush but "Sea" counts as land here, and turns neighbouring Sea into Seaside. Painting
    // Sea instead re-examines each neighbouring water tile: it stays Seaside while it touches land
    // and otherwise becomes Sea, so removing a lone island also removes its shore.
    const bool land = terrain_ != "Sea";
    for (const map::Cell c : grid_.FindNLoopsCorList(cell, 1)) {
        state::TileData* near = TileAt(c);
        if (!near) continue;
        // A view into the tile's own string, so it must not be read again once PaintTerrain has
        // changed that tile.
        const std::string_view terrain = near->TerrainType.view();
        if (land) {
            if (terrain == "Sea") PaintTerrain(*near, "Seaside");
            continue;
        }
        if (!IsWater(terrain)) continue;
        bool touchesLand = false;
        for (const map::Cell around : grid_.FindNLoopsCorList(c, 1)) {
            const state::TileData* other = TileAt(around);
            if (other && !IsWater(other->TerrainType.view())) touchesLand = true;
        }
        const std::string_view water = touchesLand ? "Seaside" : "Sea";
        if (terrain != water) PaintTerrain(*near, water);
    }
}

std::string MapEditor::MountainVariant() {
    const int r = std::uniform_int_distribution<int>(0, 99)(random_);
    // Out of 100 draws, variants 1 to 6 get 5, 10, 35, 30, 10 and 10; a draw of 42 gives
    // Mountain3.
    const int variant = r < 5 ? 1 : r < 15 ? 2 : r < 50 ? 3 : r < 80 ? 4 : r < 90 ? 5 : 6;
    return "Mountain" + std::to_string(variant);
}

void MapEditor::PaintTerrain(state::TileData& tile, std::string_view terrain) {
    tile.TerrainType = terrain == "Mountain" ? MountainVariant() : std::string(terrain);
    if (onTilePainted) onTilePainted(tile);
}

void MapEditor::Clean() {
    // Writes the tiles directly: with everything Sea there is no coast to mend.
    for (const state::Ref<state::TileData>& tile : *map_->TileDataList) {
        if (!tile) continue;
        tile->TerrainType = "Sea";
        tile->ResourceType = "None";
        if (onTilePainted) onTilePainted(*tile);
    }
    map_->TileTypeCount();
}

std::vector<std::pair<std::string, std::string>> MapEditor::MapInfo() const {
    const auto count = [](auto value) { return std::to_string(static_cast<int64_t>(value)); };
    return {{"总地块", count(map_->TileDataList->size())},
            {"平原地块", count(map_->PlantCount)},
            {"山地地块", count(map_->MountainCount)},
            {"海洋地块", count(map_->SeaCount)},
            {"", ""},
            {"石油地块", count(map_->OilCount)},
            {"铁地块", count(map_->IronCount)},
            {"硅地块", count(map_->SiliconCount)}};
}

std::string FreeMapFileName(const std::filesystem::path& folder, bool systemMap,
                            const std::function<void(const std::string&)>& trace) {
    const std::string stem = systemMap ? "System_Map" : "Player_Map";
    // Takes the lowest free number, so with 1 and 3 in use the answer is 2. With all 9999 taken
    // the name comes back empty, which SaveEditedMap reports as kNoFreeMapNumber.
    for (int n = 1; n <= 9999; ++n) {
        const std::string name = stem + std::to_string(n);
        const std::filesystem::path path = folder / MapIOManager::MapFileOnDisk(name);
        if (trace) trace("查验" + path.string());
        std::error_code error;
        // A name whose file cannot even be looked at is not free either.
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (std::filesystem::exists(status) || (error && error != std::errc::no_such_file_or_directory)) continue;
        if (trace) trace(path.string() + "路径不存在，名称可用");
        return name;
    }
    return {};
}

MapEditSaveResult SaveEditedMap(LoadMapManager& maps, state::MapData& map, bool isNew, std::string_view selectFileName,
                                std::string_view mapName, const std::filesystem::path& folder, bool systemMap,
                                const std::function<void(const std::string&)>& trace) {
    if (!mapName.empty()) map.MapName = std::string(mapName);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {{}, std::string(kMapNotWritten), error.message()};
    // A copy saved into the other kind's folder takes a number of its own there, rather than a
    // file of the wrong kind under the old name.
    if (!isNew && !selectFileName.empty() && IsPlayerMap(selectFileName) == systemMap) isNew = true;
    // Player_Map2 saved as a system map has become new by now and gets the first free System_Map
    // number; saved as a player map it keeps its name.
    const std::string fileName = isNew ? FreeMapFileName(folder, systemMap, trace) : std::string(selectFileName);
    if (fileName.empty()) return {{}, std::string(isNew ? kNoFreeMapNumber : kNoMapFileName), {}};
    // Counted before writing, so that the saved map carries counts that match its tiles.
    map.TileTypeCount();
    if (std::string problem = maps.SaveAndAddMapData(fileName, map, folder); !problem.empty()) {
        return {{}, std::string(kMapNotWritten), std::move(problem)};
    }
    return {fileName, {}, {}};
}

std::string CheckMapForEditing(const std::filesystem::path& file) {
    // A file that cannot be read gives the loader's error, and one that can is checked for its
    // contents; an empty string means it may be edited.
    const MapLoad load = MapIOManager::LoadMapFile(file);
    if (!load.map) return load.error;
    return map::CheckMapFile(*load.map);
}

}  // namespace veltrane::startup
