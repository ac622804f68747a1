/*
 * Plays the district windows in a built game scene. The fixture turns empty tiles into small
 * shopping streets directly in the map data, then a test calls the range manager's update by hand,
 * since writing a tile does not form a district by itself. From there the tests open windows by
 * name, click their nodes through the probe and compare what is shown with the city's data. The
 * order matters: tiles first, update next, window last, and some frames before a node is read. The
 * closing test needs no scene and checks the written form of a rename command.
 */
#include "game_scene_run.h"

#include "economy/economy_commands.h"
#include "engine/ui/input_field.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "map/block_tool.h"
#include "map/city_map.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/map_palette.h"
#include "windows/district_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr const char* kDetail = "WindowFatherNode/RangeDetailWindow/Bg/";

// The district windows over the game scene of a town.
class DistrictsInGame : public ::testing::Test {
protected:
    // Googletest's fatal assertions cannot be used in a constructor, so a failed build is recorded
    // as a failure here and the test body still runs.
    DistrictsInGame() { EXPECT_EQ(run.Build(), std::nullopt); }
    // A tile, two of its neighbours, all shops of low wealth with customers; none next to `apart`.
    bool ShoppingStreet(std::size_t origin, std::set<int32_t>& used) {
        // Tiles go by index in the grid but by ID in the map data; `IdAt` leads from one to the
        // other.
        map::CityMapBuild built = map::CityMap::Build(*run.City().mapData);
        const map::CityMap& grid = *built.map;
        std::vector<std::size_t> group{origin};
        for (const uint32_t n : grid.Neighbours(origin)) {
            if (group.size() < 3) group.push_back(n);
        }
        if (group.size() < 3) return false;
        // The neighbours of all three tiles are tested, not just the origin's, because a street
        // touching an earlier one at any end could merge with it and spoil the count of districts.
        for (const std::size_t index : group) {
            for (const uint32_t n : grid.Neighbours(index)) {
                if (used.contains(grid.IdAt(n))) return false;
            }
        }
        // The tiles are checked in one pass and written in the next, so an origin refused at its
        // third tile leaves the first two as they were.
        for (const std::size_t index : group) {
            state::TileData& tile = *run.City().mapData->ReturnTileByID(grid.IdAt(index));
            if (tile.BlockType != "none") return false;
        }
        for (const std::size_t index : group) {
            state::TileData& tile = *run.City().mapData->ReturnTileByID(grid.IdAt(index));
            tile.BlockType = "Com";
            tile.WealthLevel = "Low";
            tile.LocalCom = 10;
            tile.LandPrice = 100;
            used.insert(tile.ID);
        }
        return true;
    }
    std::string Line(const std::string& line, const std::string& rest) {
        return std::string(kDetail) + "Content/Viewport/Content/" + line + "/" + rest;
    }

    testing::GameSceneRun run;
    // Declared after `run` because members are initialised in declaration order and the probe is
    // built from the scene.
    testing::SceneProbe probe{run};
};

TEST_F(DistrictsInGame, TwoShoppingStreetsAreListedByKindAndIndexWithTheirNamesAndRenamed) {
    ui::WindowTool::OpenWindow(run.context, kit::kRangeDetailWindow);
    run.Frames(2);
    EXPECT_TRUE(probe.Shown(std::string(kDetail) + "NoRangeLabel"));
    EXPECT_FALSE(probe.Shown(std::string(kDetail) + "Content"));
    probe.ClickOn(std::string(kDetail) + "CloseButton");

    std::set<int32_t> used;
    int streets = 0;
    const std::size_t tiles = run.City().mapData->TileDataList->size();
    // Every seventh tile is tried as an origin, 0, 7, 14 and so on, until two streets stand; a
    // refused origin adds 0.
    for (std::size_t origin = 0; origin < tiles && streets < 2; origin += 7) streets += ShoppingStreet(origin, used) ? 1 : 0;
    ASSERT_EQ(streets, 2);
    run.context.Get<simulation::ClockHooks>().RangeManager.Update();
    ASSERT_EQ(run.City().GeneratedRangeList->size(), 2u);

    ui::WindowTool::OpenWindow(run.context, kit::kRangeDetailWindow);
    run.Frames(3);
    const std::string street = localisation::LanguageOf(run.context).trans("CommunityStreet");
    ASSERT_TRUE(probe.Shown(Line("CommunityStreet_0", "Name")));
    EXPECT_EQ(probe.TextOf(Line("CommunityStreet_0", "Name")), street + "#1");
    EXPECT_EQ(probe.TextOf(Line("CommunityStreet_1", "Name")), street + "#2");
    EXPECT_EQ(probe.TextOf(Line("CommunityStreet_0", "Type")), street);
    EXPECT_EQ(probe.TextOf(Line("CommunityStreet_0", "Count")), "3");
    EXPECT_EQ(probe.Find(std::string(kDetail) + "Content/Viewport/Content")->Children().size(), 2u);
    probe.Screenshot("district-list");

    // The line's rename button asks for the name in the naming window.
    const std::string field = "WindowFatherNode/RenameWindow/Bg/InputField";
    const std::string confirm = "WindowFatherNode/RenameWindow/Bg/ConfirmButton";
    probe.ClickOn(Line("CommunityStreet_1", "RenameButton"));
    ASSERT_TRUE(probe.IsOpen(kit::kRenameWindow));
    probe.Find(field)->GetComponent<engine::ui::InputField>()->SetText("Harbour Row");
    probe.ClickOn(confirm);
    EXPECT_FALSE(probe.IsOpen(kit::kRenameWindow));
    EXPECT_EQ((*(*run.City().RangeNameDict)["CommunityStreet"])[1], "Harbour Row");
    // At sixty frames a second this is just over half a second, which gives the list, open all the
    // while, time to take the new name.
    run.Frames(31);
    EXPECT_EQ(probe.TextOf(Line("CommunityStreet_1", "Name")), "Harbour Row");
    // An empty name is refused: the window stays and the name with it.
    probe.ClickOn(Line("CommunityStreet_1", "RenameButton"));
    probe.Find(field)->GetComponent<engine::ui::InputField>()->SetText("");
    probe.ClickOn(confirm);
    EXPECT_TRUE(probe.IsOpen(kit::kRenameWindow));
    EXPECT_EQ((*(*run.City().RangeNameDict)["CommunityStreet"])[1], "Harbour Row");
    ui::WindowTool::CloseWindow(run.context, kit::kRenameWindow);

    ui::WindowTool::CloseWindow(run.context, kit::kRangeDetailWindow);
    ui::WindowTool::OpenWindow(run.context, kit::kRangeWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kRangeWindow));
    EXPECT_EQ(probe.Find("WindowFatherNode/RangeWindow/Bg/Content/Viewport/Content")->Children().size(), 2u);
    // On the map every district's tiles are tinted in its kind's colour on the second copy layer,
    // and each district's name stands once over it.
    view::DrawTrafficFlowLine& copies = view::CityView::Of(run.context)->Copies();
    const engine::Color colour = view::DistrictColour("CommunityStreet").value_or(kit::ColorData::Orange);
    std::vector<std::string> names;
    for (const int32_t id : used) {
        const view::CopyTile* copy = copies.Copy(id);
        ASSERT_TRUE(copy && copy->active) << id;
        EXPECT_EQ(copy->layer, 2);
        const view::SpritePart& mask = copy->cell[view::Part::WhiteMask];
        EXPECT_TRUE(mask.active && mask.sprite);
        EXPECT_EQ(mask.color, (engine::Color{colour.r, colour.g, colour.b, 0.5f}));
        EXPECT_FALSE(copy->cell[view::Part::Building].active);
        // Six tiles are visited but the names must come out as two: a label on a second tile of a
        // district would add an entry and fail the comparison below.
        if (!copy->label.empty()) names.push_back(copy->label);
    }
    // Which tile carries the label is left open, so the names are sorted. Sorting goes by bytes,
    // and the expected list relies on the translated street name coming after `Harbour Row`.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Harbour Row", street + "#1"}));
    // Each district's white outline: an edge only where the neighbour behind lies outside it.
    const map::CityMap& grid = simulation::CityServices::Of(run.context).Grid();
    for (const auto& [kind, ids] : *run.City().GeneratedRangeList) {
        const map::TileBitSet district = map::MembersOf(grid, ids.Get());
        for (const int32_t id : ids.Get()) {
            const view::CopyTile* copy = copies.Copy(id);
            ASSERT_TRUE(copy) << id;
            EXPECT_TRUE(copy->cell[view::Part::Border].active) << id;
            EXPECT_EQ(copy->cell[view::Part::Border].color, (engine::Color{1, 1, 1, 1}));
            EXPECT_EQ(copy->borderEdges, map::ShowBorderEdges(grid, district, id).value()) << id;
            // A false entry is an edge left out. The three tiles touch through the origin, so each
            // has a neighbour inside the district and must miss at least one edge.
            EXPECT_NE(std::count(copy->borderEdges.begin(), copy->borderEdges.end(), false), 0) << id;
        }
    }
    // The set is ordered, so this is the street tile with the lowest ID; the camera gets ninety
    // frames to reach it before the picture is taken.
    const state::TileData& first = *run.City().mapData->ReturnTileByID(*used.begin());
    run.context.Get<view::CameraState>().TargetObj = engine::Vec2{first.PosX, first.PosY};
    run.Frames(90);
    probe.Screenshot("district-overlay");
    ui::WindowTool::CloseWindow(run.context, kit::kRangeWindow);
    run.Frames(1);
    // Closing the window switches the copies off but keeps them, so the look-up still has to find
    // one for each tile.
    for (const int32_t id : used) EXPECT_FALSE(copies.Copy(id)->active) << id;
}

// Every text of the overlay's list and of the district list reads at 1280x720 in every language,
// the longest district names ("Nachbarschafts-Einkaufsstraße#1") included.
TEST_F(DistrictsInGame, TheDistrictListsReadAtTheSmallestScreenInEveryLanguage) {
    std::set<int32_t> used;
    int streets = 0;
    const std::size_t tiles = run.City().mapData->TileDataList->size();
    for (std::size_t origin = 0; origin < tiles && streets < 1; origin += 7) streets += ShoppingStreet(origin, used) ? 1 : 0;
    ASSERT_EQ(streets, 1);
    run.context.Get<simulation::ClockHooks>().RangeManager.Update();
    run.engine.SetScreenSize({1280, 720});
    for (const char* language : {"SC", "TC", "EN", "DE", "JP"}) {
        ui::SwitchLanguage(run.engine, run.context, language);
        // The name the district gets when it forms in this language.
        (*(*run.City().RangeNameDict)["CommunityStreet"])[0] = localisation::LanguageOf(run.context).trans("CommunityStreet") + "#1";
        for (const std::string window : {"RangeWindow", "RangeDetailWindow"}) {
            ui::WindowTool::OpenWindow(run.context, window);
            run.Frames(3);
            run.engine.BuildDrawList();
            std::vector<std::string> small;
            std::vector<engine::Object*> open{probe.Find("WindowFatherNode/" + window)};
            while (!open.empty()) {
                engine::Object* node = open.back();
                open.pop_back();
                // Leaving here also skips the node's children, since they are pushed only from an
                // active node.
                if (!node->ActiveInHierarchy()) continue;
                const auto* text = node->GetComponent<engine::ui::Text>();
                // Texts with a drawn size of 0 are left out; of the rest, 11 pixels is reported
                // and 12 passes.
                if (text && !text->Shown().empty() && text->DrawnPixelSize() > 0 && text->DrawnPixelSize() < 12) {
                    small.push_back(text->Shown() + ": " + std::to_string(text->DrawnPixelSize()) + " px");
                }
                for (engine::Object* child : node->Children()) open.push_back(child);
            }
            EXPECT_EQ(small, std::vector<std::string>{}) << language << " " << window;
            probe.Screenshot(std::string("district-") + language + "-" + window);
            ui::WindowTool::CloseWindow(run.context, window);
            run.Frames(1);
        }
    }
}

TEST_F(DistrictsInGame, TheRecipeBookListsTheFifteenKindsOnlyTheCbdNamingItsLandPrice) {
    ui::WindowTool::OpenWindow(run.context, kit::kRangeDictWindow);
    run.Frames(1);
    engine::Object& content = *probe.Find("WindowFatherNode/RangeDictWindow/Bg/Content/Viewport/Content");
    ASSERT_EQ(content.Children().size(), 15u);
    EXPECT_EQ(content.Children()[0]->Name(), "CommunityStreet");
    EXPECT_EQ(content.Children()[14]->Name(), "CBD");
    int naming = 0;
    // Adds one for each recipe whose description holds the figure, so a second kind quoting it
    // would fail as surely as none.
    for (const DistrictRecipeView& recipe : DistrictRecipes(run.context)) naming += recipe.description.find("15000") != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1);
    probe.Screenshot("district-recipes");
}

TEST(DistrictNames, ARenameReadsBackFromItsCommandFileForm) {
    // The name is percent-escaped to stay one word: a space becomes `%20`, `#` becomes `%23` and
    // `%` itself `%25`, so a name that already holds `%20` stays distinct from one with a space.
    const economy::RenameDistrictCommand command("CBD", 0, "East #1 % Row");
    EXPECT_EQ(command.Describe(), "rename-district CBD 0 East%20%231%20%25%20Row");
}

}  // namespace
}  // namespace veltrane::windows
