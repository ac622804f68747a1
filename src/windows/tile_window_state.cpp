/*
 * Chooses the tile window's page and tracks its selection between refreshes. RefreshOn compares
 * the clicked tile with the remembered one and says whether it counts as new and whether a page
 * must be chosen; ChooseTilePage then names the page from the city, the tile and the flags.
 */
#include "windows/tile_window_state.h"

namespace veltrane::windows {

PageChoice ChooseTilePage(const state::MapData& map, const state::TileData& tile, const TilePageFlags& flags) {
    if (!map.HaveGov) return {TilePage::CityHall, false};
    PageChoice choice;
    choice.trafficLinePage = flags.trafficView;
    if (tile.BlockType == "none") {
        choice.page = TilePage::Build;
    } else {
        const bool keepBuilding = flags.IsInGuihua && flags.KeepBuild;
        choice.page = (flags.IsRebuild || keepBuilding) ? TilePage::Build : TilePage::Info;
    }
    return choice;
}

TileWindowState::Refresh TileWindowState::RefreshOn(const state::TileData& tile, bool KeepBuild) {
    Refresh refresh;
    NewSelectTileData = tile.ID;
    // Must run before SelectTileData is overwritten below, or no tile would differ from the last
    // one.
    refresh.newSelection = !SelectTileData || *SelectTileData != tile.ID || SwitchTrafficLine;
    AllowRefreshPage = refresh.newSelection;
    // Cleared after newSelection has read it, so switching the view on makes the same tile count
    // as new for one refresh.
    if (IsTrafficButtonClick) SwitchTrafficLine = false;
    SelectTileData = tile.ID;
    if (tile.BlockType == "none") {
        AllowRefreshPage = true;
        refresh.choosePage = true;
        return refresh;
    }
    if (IsInGuihua && KeepBuild) AllowRefreshPage = true;
    if (IsRebuild) AllowRefreshPage = true;
    refresh.choosePage = AllowRefreshPage;
    return refresh;
}

void TileWindowState::ClickTrafficButton() {
    IsTrafficButtonClick = !IsTrafficButtonClick;
    if (IsTrafficButtonClick) SwitchTrafficLine = true;
}

void TileWindowState::ClearSelection() {
    NewSelectTileData.reset();
    SelectTileData.reset();
    IsInGuihua = false;
    IsRebuild = false;
}

state::TileData* TileWindowState::SelectedTile(const state::MapData* map) const {
    return NewSelectTileData && map ? map->ReturnTileByID(*NewSelectTileData).get() : nullptr;
}

}  // namespace veltrane::windows
