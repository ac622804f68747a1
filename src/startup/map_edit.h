#pragma once

#include "map/grid_geometry.h"
#include "map/map_tool.h"
#include "map/tile_grid.h"
#include "state/map_data.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::startup {

class LoadMapManager;

// What the map choice tells the editor before its scene loads: a new map of MapSizeState's size,
// or a copy of the chosen player map.
struct MapEditState {
    bool IsNew = true;
    // The map choice opens with its size picker (the title's map-editor button).
    bool OpenSizePicker = false;
};

// The brushes' palettes, in their order on the editor's panel.
inline constexpr std::string_view kEditTerrains[] = {"Plain", "Mountain", "Sea"};
inline constexpr std::string_view kEditResources[] = {"Iron", "Oil", "Silicon", "None"};

// The map editor's work on one map: the brush held (a terrain or a resource, never both), the
// draw mode, the painting rules and the facts. Views learn of every repainted tile through
// `onTilePainted`.
class MapEditor {
public:
    // Edits `map` in place; it must be a map of the game (a size 0 to 4 in the default layout).
    explicit MapEditor(state::Ref<state::MapData> map);

    // An all-sea map of that size, as the editor starts a new one.
    static state::Ref<state::MapData> NewMap(int32_t size);

    state::MapData& Map() { return *map_; }
    const state::Ref<state::MapData>& MapRef() const { return map_; }
    const map::TileGrid& Grid() const { return grid_; }

    // Picking a brush drops the other kind; "" drops it.
    void PickTerrain(std::string_view terrain);
    void PickResource(std::string_view resource);
    // Both brushes dropped (ExitEditMode).
    void ExitEditMode();
    const std::string& TerrainBrush() const { return terrain_; }
    const std::string& ResourceBrush() const { return resource_; }
    bool HasBrush() const { return !terrain_.empty() || !resource_.empty(); }

    // "Point", "Block" or "Fill".
    std::string DrawMode = "Point";

    // One stroke of the brush at the cell in the draw mode; nothing without a brush or off the map.
    // The counts are recounted afterwards.
    void Paint(map::Cell cell);
    // Every tile back to sea without resources.
    void Clean();

    // The facts list as (label key, value): total, plain, mountain, sea, a blank line, oil, iron, silicon.
    std::vector<std::pair<std::string, std::string>> MapInfo() const;

    // The fill's developer lines of the last stroke.
    const std::vector<std::string>& TraceLines() const { return tool_.TraceLines; }

    std::function<void(const state::TileData&)> onTilePainted;

private:
    void DrawTile(map::Cell cell);
    void PaintTerrain(state::TileData& tile, std::string_view terrain);
    state::TileData* TileAt(map::Cell cell) const;
    std::string MountainVariant();

    state::Ref<state::MapData> map_;
    map::TileGrid grid_;
    map::MapTool tool_;
    std::string terrain_;
    std::string resource_;
    // Mountain variants are drawn from a seeded source, so a scripted run paints the same map.
    std::mt19937 random_{20261227u};
};

// The player-map file name the next new map takes: the first "Player_Map{n}" (n from 1 to 9999)
// whose file is not in the folder (a built-in map: "System_Map{n}"); "" when all are taken.
std::string FreeMapFileName(const std::filesystem::path& folder, bool systemMap,
                            const std::function<void(const std::string&)>& trace = {});

// What a save of the editor came to: the file name written, or the text key of the reason nothing
// was written and the detail to show with it.
struct MapEditSaveResult {
    std::string fileName;
    std::string errorKey;
    std::string detail;
    bool Saved() const { return errorKey.empty(); }
};

// Saves the edited map under a new number (`isNew`) or over `selectFileName`, named `mapName`
// ("" keeps the map's name): the file is written atomically, and only then is the map registered.
// A built-in map saved as a player map (or the other way) takes a new number.
MapEditSaveResult SaveEditedMap(LoadMapManager& maps, state::MapData& map, bool isNew, std::string_view selectFileName,
                                std::string_view mapName, const std::filesystem::path& folder, bool systemMap,
                                const std::function<void(const std::string&)>& trace = {});

// The text keys of the editor's refusals.
inline constexpr std::string_view kNoFreeMapNumber = "没有可用的地图编号（1至9999均已占用），地图未保存";
inline constexpr std::string_view kNoMapFileName = "这张地图没有文件名，未能保存";
inline constexpr std::string_view kMapNotWritten = "地图文件写入失败，地图未保存，原有文件保持不变";
inline constexpr std::string_view kMapDamagedForEdit = "地图文件已损坏，无法编辑，文件保持原样";

// Reads the chosen player map's file again before the editor copies it: "" when it is a map of
// the game, else the reason (the file stays as it is).
std::string CheckMapForEditing(const std::filesystem::path& file);

}  // namespace veltrane::startup
