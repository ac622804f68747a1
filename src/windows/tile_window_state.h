#pragma once

#include "state/map_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>

namespace veltrane::windows {

// The pages of the selected-tile window ("GridWindow") that its page choice shows.
enum class TilePage { CityHall, Build, Info };

// What decides the page besides the tile: the build page's flags and the player's keep-building
// setting, and the traffic view.
struct TilePageFlags {
    bool IsInGuihua = false;
    bool IsRebuild = false;
    bool KeepBuild = false;
    bool trafficView = false;
};

struct PageChoice {
    TilePage page = TilePage::Info;
    // The traffic-line page stands over the chosen page while the traffic view is on; never
    // over the city-hall page.
    bool trafficLinePage = false;
};

// The page for the tile (GridWindowClass.DisplayPage): the city-hall page while the city has
// none, the build page on an empty tile or while building goes on, else the information page.
PageChoice ChooseTilePage(const state::MapData& map, const state::TileData& tile, const TilePageFlags& flags);

// The selection of the tile window (GridWindowClass.NewSelectTileData and SelectTileData) and the
// flags of its refresh, kept by tile id so that a city replaced under it leaves no dangling tile.
struct TileWindowState {
    std::optional<int32_t> NewSelectTileData;
    std::optional<int32_t> SelectTileData;
    bool IsTrafficButtonClick = false;
    bool SwitchTrafficLine = false;
    bool AllowRefreshPage = true;
    // The build page is the chosen page, and the player asked to rebuild a built tile.
    bool IsInGuihua = false;
    bool IsRebuild = false;
    // The pointer is over the window.
    bool MouseInGridWindow = false;

    struct Refresh {
        // A new selection plays the tile's sound and makes a new highlight copy.
        bool newSelection = false;
        // The page is chosen anew at the end of this refresh.
        bool choosePage = false;
    };
    // One refresh of the window on the tile at the clicked coordinates.
    Refresh RefreshOn(const state::TileData& tile, bool KeepBuild);

    // The traffic button: turning the view on counts as a new selection at the next refresh.
    void ClickTrafficButton();
    // The last window closed: nothing is selected any more.
    void ClearSelection();
    // The selected tile of the city's map, or null.
    state::TileData* SelectedTile(const state::MapData* map) const;
};

}  // namespace veltrane::windows
