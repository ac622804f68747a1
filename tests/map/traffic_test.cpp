/*
 * Covers the traffic rules of tiles and the routes between them, on small maps drawn as text.
 * Rules about one tile take a bare TileData; the others build a FixtureCity, where the order of
 * calls matters. CalCanReachTile has to run first, because the route functions are handed its
 * results through Reach(). UpdateTrafficPathRecord also depends on the flows entered with
 * ChangeFlow and turns them into routes kept on the tile. Cells are addressed by column from the
 * left and by row from the bottom of the drawing.
 */
#include "city_fixture.h"
#include "map/block_tool.h"
#include "map/traffic_tool.h"
#include "map/trip_paths.h"

#include <gtest/gtest.h>

namespace veltrane::map::testing {
namespace {

using Picture = std::vector<std::string>;

TEST(Traffic, CostByLevelBuildingAndState) {
    struct Case {
        std::string type;
        int32_t now, max;
        bool science, next, lockMax, closed, blueprint;
        float cost;
    };
    // For homes the cost is the level less one, but at least 1: level 4 gives 3, levels 2 and 0
    // give 1. The flag next counts one level more, and lockMax takes max in place of now, so now 1
    // with max 4 gives 3. Hospitals do not follow this: level 4 gives 2, and BigHospital gives 3
    // at level 1. The closed and the blueprint case both drop to 1.
    const std::vector<Case> cases{
        {"Res", 1, 1, false, false, false, false, false, 1},
        {"Res", 2, 2, false, false, false, false, false, 1},
        {"Res", 3, 3, false, false, false, false, false, 2},
        {"Res", 4, 4, false, false, false, false, false, 3},
        {"Res", 0, 0, false, false, false, false, false, 1},
        {"Res", 3, 3, false, true, false, false, false, 3},     // the next level
        {"Res", 1, 4, false, false, true, false, false, 3},     // the maximum level
        {"Res", 1, 2, false, false, true, false, false, 1},
        {"Man", 3, 3, true, false, false, false, false, 1},     // 2 less the scientific transport
        {"Man", 1, 1, true, false, false, false, false, 1},     // 0, raised to 1
        {"Man", 4, 4, true, false, false, false, false, 2},
        {"Com", 4, 4, true, false, false, false, false, 3},     // the effect helps industry only
        {"BigHospital", 1, 1, false, false, false, false, false, 3},
        {"Hospital", 4, 4, false, false, false, false, false, 2},
        {"BigHospital", 1, 1, false, false, false, true, false, 1},
        {"Res", 4, 4, false, false, false, false, true, 1},
    };
    for (const Case& c : cases) {
        state::TileData tile;
        tile.BlockType = c.type;
        tile.NowLevel = c.now;
        tile.MaxLevel = c.max;
        tile.IsClose = c.closed;
        tile.IsBlueprint = c.blueprint;
        if (c.science) tile.GuihuaSpecialEffectList->emplace_back("ScienceTransport");
        EXPECT_EQ(TrafficTool::CalTrafficCostMethod(tile, c.next, c.lockMax), c.cost) << c.type << " " << c.now;
    }
}

TEST(Traffic, NeedOfATileAndItsNeighbours) {
    FixtureCity f({"~~~~~~~~~", "~~RRRRR~~", "~~RRRRR~~", "~~RRRRR~~", "~~~~~~~~~"});
    state::TileData& centre = f.At(4, 2);
    // The population is needed as well as the level: the empty home zone at the end of this test
    // has level 4 and still gives 0.
    const auto grow = [](state::TileData& tile, int32_t level) {
        tile.MaxLevel = level;
        tile.PopulationStatic = 10;
    };
    grow(centre, 4);
    TrafficTool::CalTrafficNeed(centre, *f.grid, f.ranges);
    EXPECT_EQ(centre.TrafficNeed, 0);  // 4 is below 7
    const auto ring = f.ranges.ReturnGivenIDRangeID(centre.ID, 1);
    ASSERT_EQ(ring.size(), 7u);
    // The place of the centre within ring is not assumed, so this picks whichever of the first two
    // ids is another tile. Its 3 and the centre's 4 make 7, which just reaches the threshold and
    // counts in full.
    grow(f.ById(ring[0] == centre.ID ? ring[1] : ring[0]), 3);
    TrafficTool::CalTrafficNeed(centre, *f.grid, f.ranges);
    EXPECT_EQ(centre.TrafficNeed, 7);
    // The ring includes the centre, so seven tiles at level 4 give 7 * 4 = 28.
    for (const int32_t id : ring) grow(f.ById(id), 4);
    TrafficTool::CalTrafficNeed(centre, *f.grid, f.ranges);
    EXPECT_EQ(centre.TrafficNeed, 28);
    // An empty zone tile causes no load; a building its catalogue value.
    state::TileData empty;
    empty.BlockType = "Res";
    empty.MaxLevel = 4;
    EXPECT_EQ(TrafficTool::GetTileCostEffect(empty), 0);
    empty.BlockType = "BigHospital";
    EXPECT_EQ(TrafficTool::GetTileCostEffect(empty), 3);
}

TEST(Traffic, CargoTimeAndShownPoints) {
    state::TileData station;
    station.BlockType = "LogisTransSta";
    EXPECT_EQ(TrafficTool::GetCargoTrafficTime(station, nullptr), -4);
    station.HaveTech->emplace_back("BigCart");
    // The 2 that the lookup gives for BigCart comes off the base of -4, which makes -6.
    EXPECT_EQ(TrafficTool::GetCargoTrafficTime(station, [](std::string_view name) { return name == "BigCart" ? 2.0f : 0.0f; }), -6);
    EXPECT_EQ(TrafficTool::GetShowTrafficPoints(station), 6);
    station.BlockType = "Res";
    EXPECT_EQ(TrafficTool::GetShowTrafficPoints(station), 5);
}

TEST(Traffic, AFacilityChangeQueuesTheTilesReachingItsNeighbourhood) {
    FixtureCity f({"~~~~~~~~~~~~~~", "~~R.I..~~~R.~~", "~~.......~~..~", "~~~~~~~~~~~~~~"});
    for (const int32_t id : f.IdsOf('R')) f.paths->CalCanReachTile(f.ById(id), true);
    // The industry stands on the second of four lines, which is y = 2 counted from the bottom.
    f.paths->CalCanReachTile(f.At(4, 2), true);
    // Both the list and its hash are emptied, so that what is compared below comes from the next
    // call alone.
    f.city.WaitForCheckCanReachTileID->clear();
    f.city.WaitForCheckCanReachTileID_Hash->clear();
    TrafficTool::HowMuchTiles_CanReachThisTile(f.At(6, 1), *f.grid, f.paths->Reach(), f.city);
    // The tiles on the left island reach its neighbours (the homes shared their result with the
    // industry); the far island does not.
    std::vector<int32_t> expected;
    // Collected in tile index order, which the queue has to match as well, since the vectors are
    // compared element by element.
    for (size_t i = 0; i < f.grid->TileCount(); ++i) {
        const state::TileData& tile = f.grid->Tile(i);
        if (tile.CorX <= 8 && !tile.CanReachTilesID->empty()) expected.push_back(tile.ID);
    }
    EXPECT_EQ(f.city.WaitForCheckCanReachTileID.Get(), expected);
    // Two empty lists would also be equal, so this makes sure that the comparison tested
    // something.
    EXPECT_FALSE(expected.empty());
}

// A home and its pier, water, and a workplace behind another pier.
const Picture kAcrossTheWater{
    "~~~~~~~~~~~~~~~~~~~~",
    "~~.....~~~~~.......~",
    "~~..R.P~~~~~.I.....~",
    "~~.....~~~~~P......~",
    "~~~~~~~~~~~~~~~~~~~~",
};

TEST(TripPaths, ARouteCrossesTheWaterByPiers) {
    FixtureCity f(kAcrossTheWater);
    state::TileData& home = f.At(4, 2);
    state::TileData& job = f.At(13, 2);
    f.paths->CalCanReachTile(home, true);
    const std::vector<int32_t> ids = TripPaths::PathsToTileIDList(*f.grid, TripPaths::calMinPath(*f.grid, f.paths->Reach(), home, job));
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(ids.front(), home.ID);
    EXPECT_EQ(ids.back(), job.ID);
    // Gives the position of an id on the route, or ids.size() if it is not there, so a missing
    // home pier fails the ASSERT_LT below.
    const auto at = [&](int32_t id) { return std::ranges::find(ids, id) - ids.begin(); };
    const auto homePier = at(f.Id(6, 2));
    // The far pier is drawn on the fourth of five lines, hence y = 1.
    const auto farPier = at(f.Id(12, 1));
    ASSERT_LT(homePier, farPier);
    for (auto i = homePier + 1; i < farPier; ++i) EXPECT_EQ(f.ById(ids[static_cast<size_t>(i)]).TerrainType, "Sea");
    for (size_t i = 1; i < ids.size(); ++i) {
        const auto around = f.grid->Grid().NeighbourIDList(ids[i - 1]);
        EXPECT_NE(std::ranges::find(around, ids[i]), around.end()) << "step " << i;
    }

    // Without the home's pier there is no route.
    FixtureCity noPier(kAcrossTheWater);
    noPier.At(6, 2).BlockType = "none";
    noPier.paths->CalCanReachTile(noPier.At(4, 2), true);
    EXPECT_TRUE(TripPaths::calMinPath(*noPier.grid, noPier.paths->Reach(), noPier.At(4, 2), noPier.At(13, 2)).empty());
}

TEST(TripPaths, TheDirectionMatters) {
    FixtureCity f(kAcrossTheWater);
    state::TileData& home = f.At(4, 2);
    state::TileData& pier = f.At(6, 2);
    f.paths->CalCanReachTile(home, true);
    f.paths->CalCanReachTile(pier, true);
    // Reach has been computed for both ends, so the empty route is not for want of it: the same
    // pair gives a route from the home to the pier but none back.
    EXPECT_TRUE(TripPaths::calMinPath(*f.grid, f.paths->Reach(), pier, home).empty());
    // Two columns apart in the same row is one step on this grid, so the route is just its two
    // ends.
    EXPECT_EQ(TripPaths::calMinPath(*f.grid, f.paths->Reach(), home, pier),
              (Route{home.GetPositon(), pier.GetPositon()}));
    EXPECT_EQ(TripPaths::calMinPath(*f.grid, f.paths->Reach(), home, home), Route{home.GetPositon()});
}

TEST(TripPaths, ThePathRecordFollowsTheFlowRecords) {
    FixtureCity f({"~~~~~~~~~~~~", "~~R.I.I.I.~~", "~~..C.H...~~", "~~~~~~~~~~~~"});
    state::TileData& home = f.At(2, 2);
    f.paths->CalCanReachTile(home, true);
    // Each workplace takes 2 workers but adds one route, so three of them give three Work entries,
    // not six. The hotel flow adds no entry to the home's record.
    for (const int32_t job : f.IdsOf('I')) f.records->ChangeFlow(FlowKind::Work, home, f.ById(job), 2);
    f.records->ChangeFlow(FlowKind::Hotel, home, f.At(6, 1), 1);
    f.records->ChangeFlow(FlowKind::Com, home, f.At(4, 1), 1);
    TripPaths::UpdateTrafficPathRecord(*f.grid, f.paths->Reach(), home);
    std::vector<std::string> kinds;
    for (const auto& [kind, ids] : *home.TrafficPathRecord) {
        kinds.push_back(kind.str());
        EXPECT_EQ(ids->front(), home.ID);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"Work", "Work", "Work", "Com"}));
    // An industrial tile's workers come from the home; its goods run from it to the buyer.
    state::TileData& industry = f.At(4, 2);
    // The buyer is the first tile passed here, yet the route starts at the industry, and it is
    // recorded under Man.
    f.records->ChangeFlow(FlowKind::Goods, f.At(4, 1), industry, 1);
    TripPaths::UpdateTrafficPathRecord(*f.grid, f.paths->Reach(), industry);
    ASSERT_EQ(industry.TrafficPathRecord->size(), 2u);
    EXPECT_EQ((*industry.TrafficPathRecord)[0].first, "Work");
    EXPECT_EQ((*industry.TrafficPathRecord)[0].second->front(), home.ID);  // from the home to the job
    EXPECT_EQ((*industry.TrafficPathRecord)[1].first, "Man");
    EXPECT_EQ((*industry.TrafficPathRecord)[1].second->front(), industry.ID);
}

}  // namespace
}  // namespace veltrane::map::testing
