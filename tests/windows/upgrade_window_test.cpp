/*
 * Tests the upgrade window that opens from the tile window, using three farms that can have one
 * technology. The fixture replaces the construction services with small functions, so the tests
 * decide which type has a technology, how it is put on a tile and what is noted when tiles are
 * synced. Tests reach the window by the same path as a player, through the tile page's Upgrade
 * button, then click and read nodes by path. The last one stays in the tile window and checks that
 * its switches run as commands.
 */
#include "construction/tile_commands.h"
#include "game/city_switches.h"
#include "game_windows_rig.h"
#include "windows/grid_window_class.h"
#include "windows/upgrade_window.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

const std::string kUpgrade = "WindowFatherNode/GridUpgradeWindow/Bg/";
const std::string kLines = kUpgrade + "Scroll View/Viewport/Content/";

// Farms, whose technology is the greenhouse, over the tile window.
class UpgradeWindow : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    UpgradeWindow() {
        // The city hall comes first, since without one the tile window offers only the city hall
        // page and not a page for the farms.
        EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
        construction::ConstructionServices& services = f.Services();
        services.TechsOf = [](std::string_view type) {
            return type == "Farm" ? std::vector<std::string>{"GreenHouse"} : std::vector<std::string>{};
        };
        // Switching off empties the tile's whole list and ignores the name. That is enough while a
        // farm has a single technology, but a second one would be lost with it.
        services.UpdateTech = [](state::TileData& tile, std::string_view name, bool on) {
            if (on) {
                tile.AddTech(name);
            } else {
                tile.HaveTech->clear();
            }
        };
        // Only notes which tile the sync started from; no other farm is changed.
        services.SyncAllTech = [this](const state::TileData& tile) { synced.push_back(tile.ID); };
        f.City().NowCityLevel = 10;
        // Built from left to right, which gives the farms the numbers that the window header
        // shows: x = 3 is #1 and x = 5 is #3.
        for (const int32_t x : {3, 4, 5}) {
            f.At(x, 1).LandPrice = 1000;
            EXPECT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(x, 1), "Farm")), "") << x;
        }
    }
    // The frame between showing the tile and clicking lets the page settle. A failed ASSERT ends
    // only this helper, so the calling test would go on without its window.
    void Open(int32_t tile) {
        windows.gridWindow->ShowFor(tile);
        engine::testing::Frames(engine, 1);
        ClickOn("WindowFatherNode/GridWindow/Main/ButtonGroup/Upgrade");
        ASSERT_TRUE(Shown("WindowFatherNode/GridUpgradeWindow"));
    }
    std::vector<int32_t> synced;
};

TEST_F(UpgradeWindow, AResearchedTechnologyIsSwitchedOnTheTileAndCounted) {
    Open(f.Id(3, 1));
    EXPECT_FALSE(Shown(kLines + "GreenHouse/TechUpgradeToggle"));
    EXPECT_TRUE(Shown(kLines + "GreenHouse/ResearchButton"));
    EXPECT_NE(TextOf(kLines + "GreenHouse/Effect").find("2000"), std::string::npos) << TextOf(kLines + "GreenHouse/Effect");
    // Research is finished while the window is open, so the window is then closed and opened again
    // to draw the line afresh, with its switch in place of the research button.
    f.fake.finishedResearch.insert("GreenHouse");
    ClickOn("WindowFatherNode/GridUpgradeWindow/Bg/BackButton");
    Open(f.Id(3, 1));
    ASSERT_TRUE(Shown(kLines + "GreenHouse/TechUpgradeToggle"));
    ClickOn(kLines + "GreenHouse/TechUpgradeToggle");
    EXPECT_EQ(f.At(3, 1).HaveTech->size(), 1u);
    EXPECT_TRUE(Shown(kLines + "GreenHouse/TechUpgradeToggle/Box/Image"));
    EXPECT_NE(TextOf(kUpgrade + "CostLabel").find(f.Site().ShortNum(1500, 2)), std::string::npos) << TextOf(kUpgrade + "CostLabel");
    Screenshot("upgrade-window");
    ClickOn(kUpgrade + "SyncAllUpgradeToggle");
    EXPECT_TRUE(f.City().GetSyncAllUpgradeDictValue("Farm"));
    // One click gives exactly one sync, started from the tile on show, besides setting the flag
    // kept for the whole type.
    EXPECT_EQ(synced, std::vector<int32_t>{f.Id(3, 1)});
}

TEST_F(UpgradeWindow, TheArrowsStepThroughTheTilesOfTheTypeAndWrapAround) {
    Open(f.Id(5, 1));
    EXPECT_EQ(TextOf(kUpgrade + "Header"), f.Site().T("Farm") + "#3");
    // From #3, the last farm, Right wraps round to #1, and Left from there wraps back to #3. The
    // tile window's selection moves along with the header.
    ClickOn(kUpgrade + "Right");
    EXPECT_EQ(f.context.Get<TileWindowState>().NewSelectTileData, f.Id(3, 1));
    EXPECT_EQ(TextOf(kUpgrade + "Header"), f.Site().T("Farm") + "#1");
    ClickOn(kUpgrade + "Left");
    EXPECT_EQ(f.context.Get<TileWindowState>().NewSelectTileData, f.Id(5, 1));
}

TEST_F(UpgradeWindow, AZoneHasNoTechnologiesToShow) {
    // TechsOf gives an empty list for every type but Farm, so a zone has nothing to list.
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(6, 1), "LowRes")), "");
    Open(f.Id(6, 1));
    EXPECT_TRUE(Shown(kUpgrade + "NoneUpgradeInfo"));
    EXPECT_FALSE(Shown(kUpgrade + "Scroll View"));
}

// The switches the tile window carries are commands: the build page's blueprints, the zone
// page's wealth rise.
TEST_F(UpgradeWindow, TheBlueprintAndWealthRiseSwitchesAreCommands) {
    std::vector<std::string> ran;
    f.context.Get<game::CommandListeners>().executed = [&ran](const game::Command& command) {
        const std::string words = command.Describe();
        // Keeps only the two kinds of command under test, so that others run here, such as the
        // zoning below, cannot upset the exact list compared at the end.
        if (words.starts_with("setting") || words.starts_with("auto-level")) ran.push_back(words);
    };
    windows.gridWindow->ShowFor(f.Id(7, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Blueprint");
    EXPECT_TRUE(f.settings.IsBlueprint);
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Blueprint");
    EXPECT_FALSE(f.settings.IsBlueprint);
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(6, 1), "LowRes")), "");
    windows.gridWindow->ShowFor(f.Id(6, 1));
    engine::testing::Frames(engine, 1);
    // The sub-page that holds the switch is opened by a direct call; only the switch itself is
    // clicked.
    windows.gridWindow->OpenSubPage(GridWindowClass::SubPage::Zone);
    ClickOn("WindowFatherNode/GridWindow/Main/SubPage/Content/AutoLevelUpToggle");
    EXPECT_TRUE(f.At(6, 1).IsAutoWealthUp);
    EXPECT_EQ(ran, (std::vector<std::string>{"setting IsBlueprint on", "setting IsBlueprint off", "auto-level " + std::to_string(f.Id(6, 1)) + " on"}));
}

}  // namespace
}  // namespace veltrane::windows
