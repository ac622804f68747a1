#include "map/block_tool.h"
#include "map/city_map.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_input.h"
#include "view/city_view.h"
#include "view/copy_nodes.h"
#include "view/map_cells.h"
#include "game_scene_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;

// The information page of a tile outlines where it reaches: white edges on its border tiles,
// where the neighbour behind lies beyond the reach, over copies that let the dimmed map show.
TEST(ReachOutline, TheSelectedTilesReachIsOutlinedOnItsBorderTiles) {
    GameSceneRun run;
    state::TileData& home = *(*run.City().mapData->TileDataList)[307];
    home.BlockType = "Res";
    home.WealthLevel = "Low";
    home.NowLevel = 1;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    // The home reaches its six neighbours, which are the border of its reach.
    const map::CityMap& grid = simulation::CityServices::Of(run.context).Grid();
    std::vector<int32_t> border;
    for (const uint32_t n : grid.Neighbours(*grid.IndexOfId(home.ID))) border.push_back(grid.IdAt(n));
    ASSERT_EQ(border.size(), 6u);
    std::vector<int32_t> reach{home.ID};
    reach.insert(reach.end(), border.begin(), border.end());
    home.CanReachTilesID_Origin->assign(reach.begin(), reach.end());
    home.CanReachTilesID_Border_Origin->assign(border.begin(), border.end());
    run.context.Get<startup::GameSceneInputHooks>().ShowGridWindow(home);
    run.Frames(2);
    const map::TileBitSet region = map::MembersOf(grid, reach);
    view::DrawTrafficFlowLine& copies = view::CityView::Of(run.context)->Copies();
    for (const int32_t id : border) {
        const view::CopyTile* copy = copies.Copy(id);
        ASSERT_TRUE(copy && copy->active) << id;
        EXPECT_TRUE(copy->cell[view::Part::Border].active) << id;
        EXPECT_EQ(copy->cell[view::Part::Border].color, (engine::Color{1, 1, 1, 1}));
        const map::OutlineEdges edges = map::ShowBorderEdges(grid, region, id).value();
        EXPECT_EQ(copy->borderEdges, edges) << id;
        // The edge towards the home and those towards the two border tiles beside it are hidden.
        EXPECT_EQ(std::count(edges.begin(), edges.end(), true), 3) << id;
        EXPECT_EQ(copy->cell[view::Part::Ground].color.a, 0) << "the dimmed map shows through";
        EXPECT_FALSE(copy->cell[view::Part::Building].active);
    }
    // A day's refresh of the same selection keeps the outline.
    run.context.Get<simulation::ClockHooks>().GridWindowClass.UpdateWindow();
    run.Frames(1);
    for (const int32_t id : border) EXPECT_TRUE(copies.Copy(id)->active && copies.Copy(id)->cell[view::Part::Border].active) << id;
    testing::SceneProbe{run}.Screenshot("reach-outline");
}

}  // namespace
}  // namespace veltrane::windows
