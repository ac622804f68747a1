/*
 * Checks two decisions behind the tile window on plain data, with no scene or engine. The page
 * choice runs a table of tiles, flags and city-hall states through ChooseTilePage. The selection
 * tests instead call RefreshOn several times on one TileWindowState, because each answer depends
 * on the refreshes, clicks and flags that came before it, so the order of calls in them matters.
 */
#include "windows/tile_window_state.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

state::TileData TileOf(int32_t id, const char* type) {
    state::TileData tile;
    tile.ID = id;
    tile.BlockType = type;
    return tile;
}

TEST(TilePageChoice, ByWhatTheTileHolds) {
    struct Case {
        bool haveGov;
        const char* type;
        TilePageFlags flags;
        TilePage page;
        bool trafficLine;
    };
    // The four flags are given by position. For "Res" the first alone leads to Info, the first
    // with the third to Build, and the second alone to Build.
    const Case cases[] = {
        // No city hall: its page whatever the tile, and no traffic-line page over it.
        {false, "none", {}, TilePage::CityHall, false},
        {false, "PowerStation", {false, false, false, true}, TilePage::CityHall, false},
        {true, "none", {}, TilePage::Build, false},
        {true, "LowRes", {}, TilePage::Info, false},
        {true, "Res", {true, false, false, false}, TilePage::Info, false},
        {true, "Res", {true, false, true, false}, TilePage::Build, false},
        {true, "Res", {false, true, false, false}, TilePage::Build, false},
        {true, "Gov", {false, false, false, true}, TilePage::Info, true},
    };
    for (const Case& c : cases) {
        state::MapData map;
        map.HaveGov = c.haveGov;
        const PageChoice choice = ChooseTilePage(map, TileOf(1, c.type), c.flags);
        EXPECT_EQ(choice.page, c.page) << c.type;
        EXPECT_EQ(choice.trafficLinePage, c.trafficLine) << c.type;
    }
}

TEST(TileSelection, TheSameTileTwiceIsNoNewSelectionAndKeepsItsPage) {
    TileWindowState window;
    const state::TileData home = TileOf(7, "Res");
    EXPECT_TRUE(window.RefreshOn(home, false).newSelection);
    const TileWindowState::Refresh again = window.RefreshOn(home, false);
    EXPECT_FALSE(again.newSelection);
    EXPECT_FALSE(again.choosePage);
    EXPECT_TRUE(window.RefreshOn(TileOf(8, "Res"), false).newSelection);
    // An empty tile always has its page chosen anew.
    const state::TileData empty = TileOf(9, "none");
    window.RefreshOn(empty, false);
    EXPECT_TRUE(window.RefreshOn(empty, false).choosePage);
}

TEST(TileSelection, TurningTheTrafficViewOnIsANewSelectionAndOffIsNot) {
    TileWindowState window;
    const state::TileData home = TileOf(7, "Res");
    window.RefreshOn(home, false);
    window.ClickTrafficButton();
    EXPECT_TRUE(window.RefreshOn(home, false).newSelection);
    // The first refresh after the click uses up the change: with the view still on, the same tile
    // is no longer new.
    EXPECT_FALSE(window.RefreshOn(home, false).newSelection);
    window.ClickTrafficButton();
    EXPECT_FALSE(window.RefreshOn(home, false).newSelection);
}

TEST(TileSelection, KeepBuildingOrARebuildChoosesThePageOnTheSameTile) {
    TileWindowState window;
    const state::TileData home = TileOf(7, "Res");
    window.RefreshOn(home, true);
    window.IsInGuihua = true;
    // The flag and the argument count together here: the next refresh keeps IsInGuihua set but
    // passes false, and the page stays.
    EXPECT_TRUE(window.RefreshOn(home, true).choosePage);
    EXPECT_FALSE(window.RefreshOn(home, false).choosePage);
    window.IsRebuild = true;
    EXPECT_TRUE(window.RefreshOn(home, false).choosePage);
    // Clearing drops the remembered tile and the rebuild request together, so neither carries over
    // to the next selection.
    window.ClearSelection();
    EXPECT_FALSE(window.NewSelectTileData);
    EXPECT_FALSE(window.IsRebuild);
}

}  // namespace
}  // namespace veltrane::windows
