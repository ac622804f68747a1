/*
 * Checks what selecting a map tile lifts, draws and plays, and when a refresh counts as a new
 * selection. Three table tests come first and call free or static functions directly, for line
 * names, for the set of names a refresh keeps, and for the reasons a tile may not be moved. The
 * remaining tests share a fixture with a small town and the real game windows. They act through
 * window calls such as ShowFor, then read back the tile copies, trip lines, dark mask and recorded
 * sounds. Sound counts are running totals within a test, so each expected number includes the
 * earlier steps.
 */
#include "engine/ui_test_support.h"
#include "game/game_manager.h"
#include "view/copy_nodes.h"
#include "view/view_hooks.h"
#include "view/viewed_city.h"
#include "windows/effect_filter_window.h"
#include "windows/game_windows.h"
#include "windows/grid_window_class.h"
#include "windows/move_tile.h"
#include "windows/setting_toggles.h"
#include "windows/tile_highlight.h"
#include "windows/traffic_line_page.h"

#include "ui/ui_hooks.h"
#include "ui/window_tool.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

using testing::Trip;

// With pathLine set, the name joins the kind, each tile of the path and "True". Without it, only
// the two ends are named, and only when 600 is one of them: {601, 602, 600} gives
// "Work601600False", while {10, 600, 11} merely passes through 600 and gives "WorkFalse" with no
// ids.
TEST(TripLineNames, AsThePathDrawerNamesTheLines) {
    struct Case {
        std::vector<int32_t> path;
        bool pathLine;
        std::string name;
    };
    const Case cases[] = {
        {{600, 601, 602}, true, "Work600601602True"},
        {{600, 601, 602}, false, "Work600602False"},
        {{601, 602, 600}, false, "Work601600False"},
        {{10, 600, 11}, false, "WorkFalse"},
    };
    for (const Case& c : cases) EXPECT_EQ(view::DrawTrafficFlowLine::TripLineName("Work", c.path, 600, c.pathLine), c.name);
}

// Tile ids and line names share one set of strings, so a kept line must be spelled exactly as
// TripLineName spells it. The one-tile Work trip adds no name, and 605 from the Hotel trip is
// expected in none of the cases.
TEST(TrafficKeepSets, BySwitchesAndWhereTheTripsBeginAndEnd) {
    state::TileData tile;
    tile.ID = 600;
    *tile.TrafficPathRecord = {Trip("Work", {600, 601, 602}), Trip("Com", {10, 600, 11}), Trip("Man", {601, 602, 600}),
                               Trip("Work", {600}), Trip("Hotel", {600, 605})};
    struct Case {
        const char* what;
        bool onlySelf, pathLine, comLines, trafficView;
        std::set<std::string> keep;
    };
    // The Com trip {10, 600, 11} tells the cases apart. With onlySelf set, its line name is kept
    // but its tiles 10 and 11 are not, since it neither begins nor ends at 600. With onlySelf
    // clear, both tiles are kept too, and with comLines off, name and tiles are gone whatever
    // onlySelf says. With the view off, the switches have no effect and just "600" remains.
    const Case cases[] = {
        {"view off: the tile's own copy", true, true, true, false, {"600"}},
        {"only own trips, along their paths", true, true, true, true,
         {"600", "601", "602", "Work600601602True", "Com1060011True", "Man601602600True"}},
        {"only own trips, their ends", true, false, true, true,
         {"600", "601", "602", "Work600602False", "ComFalse", "Man601600False"}},
        {"every trip keeps all its tiles", false, false, true, true,
         {"600", "601", "602", "10", "11", "Work600602False", "ComFalse", "Man601600False"}},
        {"a kind switched off keeps nothing of it", false, true, false, true,
         {"600", "601", "602", "Work600601602True", "Man601602600True"}},
    };
    for (const Case& c : cases) {
        state::GameData city;
        city.OnlySelfTrafficToggle = c.onlySelf;
        city.PathLineTrafficToggle = c.pathLine;
        city.ComTrafficLineToggle = c.comLines;
        EXPECT_EQ(TrafficKeepSet(city, tile, c.trafficView), c.keep) << c.what;
    }
}

// The order of the checks matters: a tile that fails both gets the research message, not the
// construction one. An empty optional means the move is allowed.
TEST(MoveTileRefusals, TheExchangeResearchThenATileUnderConstruction) {
    struct Case {
        bool researched, building;
        std::optional<std::string_view> refusal;
    };
    const Case cases[] = {
        {false, false, "您还没有完成交换地块研究"},
        {false, true, "您还没有完成交换地块研究"},
        {true, true, "该地块正在建造中，不能移动"},
        {true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        state::GameData city;
        state::SystemData settings;
        // Research counts as done through this setting, so no research progress has to be set up.
        settings.SkipResearch_V3 = c.researched;
        city.Is1_0_6Version = true;
        state::TileData tile;
        tile.BlockType = "LowRes";
        tile.IsBuilding = c.building;
        EXPECT_EQ(MoveTileRefusal(city, settings, tile), c.refusal) << c.researched << c.building;
    }
}

// The tile window over a drawn town: what its refreshes lift, dim, draw and play.
class SelectedTileDrawing : public ::testing::Test {
protected:
    // The canvas and WindowFatherNode are made before the windows, which the tests later find
    // under that node. EXPECT is used because the fatal ASSERT macros cannot be used in a
    // constructor.
    SelectedTileDrawing() : town(testing::ZonedCity(2, 3)) {
        EXPECT_TRUE(town.built);
        engine::Engine& engine = town.run.Engine();
        canvas = &engine::testing::MakeCanvas(engine);
        engine::testing::Node(engine, *canvas, "WindowFatherNode", {0, 0}, {0, 0}, {1920, 1080});
        ui::AttachUi(town.run.Context(), engine);
        windows = BuildGameWindows(engine, town.run.Context(), *canvas);
        // Turns the selected id held in TileWindowState into the town's tile, or null when nothing
        // is selected, so the view and the windows read one shared selection.
        town.run.Context().Get<view::ViewHooks>().GridWindowClass.NewSelectTileData = [this]() -> const state::TileData* {
            const TileWindowState& window = town.run.Context().Get<TileWindowState>();
            return window.NewSelectTileData ? &town.Tile(*window.NewSelectTileData) : nullptr;
        };
        // Records each sound's type in place of playing it, which lets a test count new
        // selections.
        Grid().Highlight().playSound = [this](std::string_view type) { sounds.emplace_back(type); };
        // Two of the three trips have 600 as an end: Work starts there and Man finishes there. Com
        // runs 10, 601, 11 and never touches it, so it should give no line while own trips alone
        // are shown.
        state::TileData& tile = town.Tile(600);
        *tile.TrafficPathRecord = {Trip("Work", {600, 601, 602}), Trip("Com", {10, 601, 11}), Trip("Man", {601, 602, 600})};
        tile.TrafficPathCount = 3;
        City().mapData->HaveGov = true;
    }
    GridWindowClass& Grid() { return *windows.gridWindow; }
    view::DrawTrafficFlowLine& Copies() { return town.View().Copies(); }
    state::GameData& City() { return town.run.City(); }
    // The pointer leads into the drawer's own list, so look the line up again after a refresh
    // rather than holding on to it.
    const view::TripLine* Line(std::string_view name) {
        for (const view::TripLine& line : Copies().Lines()) {
            if (line.name == name) return &line;
        }
        return nullptr;
    }
    // A tile that was never copied counts as not lifted, just like one whose copy is inactive.
    bool Lifted(int32_t id) { return Copies().Copy(id) && Copies().Copy(id)->active; }
    // Counts active lines, which can be fewer than Lines() holds, because a hidden line may stay
    // in the list.
    std::size_t LinesShown() {
        std::size_t n = 0;
        for (const view::TripLine& line : Copies().Lines()) n += line.active ? 1 : 0;
        return n;
    }

    testing::ViewedCity town;
    engine::Object* canvas = nullptr;
    GameWindows windows;
    std::vector<std::string> sounds;
};

TEST_F(SelectedTileDrawing, TheSameTileTwiceGivesNoSoundAndNoNewCopy) {
    Grid().ShowFor(600);
    EXPECT_EQ(sounds, std::vector<std::string>{town.Tile(600).BlockType.str()});
    EXPECT_TRUE(town.View().BlackMaskShown());
    EXPECT_TRUE(Lifted(600));
    EXPECT_EQ(Grid().Highlight().GridNodeCopy(), 600);
    EXPECT_TRUE(town.Tile(600).AllowWorkReduce);
    // A new selection sets this flag, so clearing it by hand leaves a marker: if the second
    // ShowFor(600) were treated as new, the flag would be true again.
    town.Tile(600).AllowWorkReduce = false;
    Grid().ShowFor(600);
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_FALSE(town.Tile(600).AllowWorkReduce);
    EXPECT_TRUE(Lifted(600));

    Grid().ShowFor(603);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_FALSE(Lifted(600));
    EXPECT_TRUE(Lifted(603));
    Grid().CloseWindow();
    EXPECT_FALSE(town.View().BlackMaskShown());
    EXPECT_FALSE(Copies().AnyActive());
}

// Sounds go from one for ShowFor to two when the traffic view opens, and stay at two when it
// closes.
TEST_F(SelectedTileDrawing, TheTrafficViewOnIsANewSelectionAndOffIsNot) {
    Grid().ShowFor(600);
    Grid().ClickTrafficeButton();
    EXPECT_EQ(sounds.size(), 2u);
    // Only the trips that begin or end at the tile; the one between two others is not drawn.
    ASSERT_NE(Line("Work600601602True"), nullptr);
    ASSERT_NE(Line("Man601602600True"), nullptr);
    EXPECT_EQ(Copies().Lines().size(), 2u);
    EXPECT_FALSE(Lifted(10));
    EXPECT_FALSE(Lifted(11));
    EXPECT_TRUE(canvas->Find("WindowFatherNode/GridWindow/TrafficLinePage")->ActiveSelf());
    // 601 lies on both drawn trips, so it is lifted along with the selected tile.
    EXPECT_TRUE(Lifted(601));

    Grid().ClickTrafficeButton();
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(LinesShown(), 0u);
    EXPECT_TRUE(Lifted(600));
    EXPECT_FALSE(Lifted(602));
    EXPECT_FALSE(canvas->Find("WindowFatherNode/GridWindow/TrafficLinePage")->ActiveSelf());

    // Another tile: the old trips' ends come down with their lines.
    Grid().ClickTrafficeButton();
    // The tile changes while the traffic view is still on, so the lines and lifted ends of 600
    // have to be cleared by the new selection itself.
    Grid().ShowFor(603);
    EXPECT_TRUE(Copies().Lines().empty());
    EXPECT_FALSE(Lifted(601));
    EXPECT_TRUE(Lifted(603));
}

// With both switches off, the Man trip 601, 602, 600 is named by its ends alone, as
// "Man601600False".
TEST_F(SelectedTileDrawing, WithBothLineSwitchesOffTheLineToTheTileKeepsItsNameAndStays) {
    City().OnlySelfTrafficToggle = false;
    City().PathLineTrafficToggle = false;
    Grid().ShowFor(600);
    Grid().ClickTrafficeButton();
    ASSERT_NE(Line("Man601600False"), nullptr);
    // Two further refreshes of an unchanged selection must neither drop the line as stale nor play
    // a third sound.
    Grid().UpdateWindow();
    Grid().UpdateWindow();
    ASSERT_NE(Line("Man601600False"), nullptr);
    EXPECT_TRUE(Line("Man601600False")->active);
    EXPECT_TRUE(Lifted(601));
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(SelectedTileDrawing, TheTrafficPageSwitchesEveryKindAndRedrawsTheLines) {
    Grid().ShowFor(600);
    Grid().ClickTrafficeButton();
    auto* page = canvas->Find("WindowFatherNode/GridWindow/TrafficLinePage")->GetComponent<TrafficLinePageClass>();
    ASSERT_NE(page, nullptr);
    page->NotAllSelect();
    for (const SwitchEntry& entry : kTrafficLineSwitches) EXPECT_FALSE(GetToggleValue(town.run.Context(), entry.name)) << entry.name;
    // The third sound covers the whole batch: one for ShowFor, one for the traffic view and one
    // for NotAllSelect, not one per switch.
    EXPECT_EQ(sounds.size(), 3u) << "a change of the switches counts as a new selection";
    EXPECT_TRUE(Copies().Lines().empty());
    page->AllSelect();
    for (const SwitchEntry& entry : kTrafficLineSwitches) EXPECT_TRUE(GetToggleValue(town.run.Context(), entry.name)) << entry.name;
    // Two lines return, not three, as the Com trip still has no end at 600.
    EXPECT_EQ(Copies().Lines().size(), 2u);
}

TEST_F(SelectedTileDrawing, TheEffectFilterSwitchesItsWholeGroup) {
    ASSERT_NE(windows.effectFilter, nullptr);
    EXPECT_LT(Grid().Owner().SiblingIndex(), windows.effectFilter->Owner().SiblingIndex());
    // Off is tried before on, so both directions are checked whatever values the switches start
    // with.
    windows.effectFilter->SetAllToggleValue(false);
    EXPECT_FALSE(City().GuihuaSpecialEffectToggle);
    EXPECT_FALSE(City().BuildSpecialEffectToggle);
    windows.effectFilter->SetAllToggleValue(true);
    EXPECT_TRUE(City().GuihuaSpecialEffectToggle);
    EXPECT_TRUE(City().BuildSpecialEffectToggle);
}

// Back with the traffic view on closes its page and its lines; the tile window stays until the
// next back, which lifts the darkened map.
TEST_F(SelectedTileDrawing, BackClosesTheTrafficPageFirstThenTheTileWindow) {
    game::GameContext& context = town.run.Context();
    Grid().ShowFor(600);
    Grid().ClickTrafficeButton();
    // Lines must be showing at this point, or the later count of zero would prove nothing.
    ASSERT_GT(LinesShown(), 0u);
    ASSERT_TRUE(canvas->Find("WindowFatherNode/GridWindow/TrafficLinePage")->ActiveSelf());
    // The first back also resets IsTrafficButtonClick, while the mask stays up because the tile is
    // still selected.
    ui::WindowTool::backButtonStatic(context, true, false);
    EXPECT_TRUE(Grid().Owner().ActiveSelf());
    EXPECT_FALSE(canvas->Find("WindowFatherNode/GridWindow/TrafficLinePage")->ActiveSelf());
    EXPECT_FALSE(context.Get<TileWindowState>().IsTrafficButtonClick);
    EXPECT_EQ(LinesShown(), 0u);
    EXPECT_TRUE(town.View().BlackMaskShown());
    ui::WindowTool::backButtonStatic(context, true, false);
    EXPECT_FALSE(Grid().Owner().ActiveSelf());
    // The window root's watcher drops the selection once nothing is open.
    ui::CallHook(context.Get<ui::UiHooks>().Selection.ClearSelection);
    // The mask and the stored selection are checked after the hook has run, not straight after the
    // second back.
    EXPECT_FALSE(town.View().BlackMaskShown());
    EXPECT_FALSE(context.Get<TileWindowState>().NewSelectTileData.has_value());
}

}  // namespace
}  // namespace veltrane::windows
