#pragma once

#include "startup/map_dictionary.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

class LoadMapManager;

// What the map choice keeps across scene loads: the filters, the chosen map (what a new city
// starts on and the editor copies) and its place in the list.
struct MapChooseState {
    std::string PlayerMapDataPath;
    std::string SelectFileName;
    std::string MapSizeSelect = "All";    // "All", "Mid", "Large", "Huge"
    std::string MapBelongSelect = "All";  // "All", "System", "Player"
    std::int32_t SelectIndex = 0;
    MapTemplate SelectedMapData;
};

// The filter buttons of the map lists (the map choice, the player ranking): names and text keys.
inline constexpr const char* kSizeFilters[] = {"All", "Mid", "Large", "Huge"};
inline constexpr const char* kSizeFilterKeys[] = {"所有地图", "所有中型地图", "所有大型地图", "所有巨大地图"};
inline constexpr const char* kBelongFilters[] = {"All", "System", "Player"};
inline constexpr const char* kBelongFilterKeys[] = {"全部地图", "系统地图", "玩家地图"};

// The size of the map the editor is about to make (MapSizeWindow's choice).
struct MapSizeState {
    std::int32_t SelectMapSize = 0;
};

// The grids of the map sizes 0 to 4: columns and rows.
inline constexpr std::int32_t kXMapSize[5] = {56, 64, 72, 82, 96};
inline constexpr std::int32_t kYMapSize[5] = {14, 16, 18, 22, 26};
// The tiles of a map of that size: (columns - 1) x (rows - 1); 0 for no such size.
std::int32_t MapSizeTileCount(std::int32_t size);
// The text key of a size's name: "中", "大", "巨大", and "小" for any other size.
std::string_view ReturnStrMapSize(std::int32_t size);

// One line of the list.
struct MapChooseLine {
    std::string fileName;
    MapTemplate map;
};

// The lines the filters let through: the maps of the size filter ("All": Mid, then Large, then
// Huge), each registry in its order, keeping those whose file name holds the origin filter.
std::vector<MapChooseLine> MapChooseLines(const LoadMapManager& maps, std::string_view sizeFilter,
                                          std::string_view belongFilter);

// The line selected when the list is made: the one of SelectFileName, else the first when
// nothing was chosen; -1 for none.
int InitialSelection(const MapChooseState& state, const std::vector<MapChooseLine>& lines);
// Selects a line (RefreshRight's part of the state).
void SelectLine(MapChooseState& state, const std::vector<MapChooseLine>& lines, int index);
// A filter button: the filter changes and the selection is dropped.
void SwitchMapSize(MapChooseState& state, std::string name);
void SwitchMapBelong(MapChooseState& state, std::string name);

// The line after an arrow key held: Up wins; above the first comes the last and below the last
// the first; -1 when nothing moves (no key, or no lines).
int ArrowStep(int index, int count, bool up, bool down);

// The facts of a map as (label key, value) rows.
std::vector<std::pair<std::string, std::string>> MapFacts(const map::MapFile& map,
                                                          const std::function<std::string(std::string_view)>& translate);

// The origin of a map by its file name.
inline bool IsPlayerMap(std::string_view fileName) { return fileName.find("Player") != std::string_view::npos; }

// What the choose button does.
enum class ChooseMapResult { Nothing, Loading, DifficultyWindow };
// The tutorial map before its first game goes straight to loading at easy; any other map asks
// for the difficulty.
ChooseMapResult ChooseMap(game::GameContext& context);

// A new city on the chosen map at `difficulty`, through the loading scene.
void StartNewCityOnChosenMap(game::GameContext& context, std::int32_t difficulty);

}  // namespace veltrane::startup
