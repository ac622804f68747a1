#include "city_fixture.h"
#include "reach_literal.h"
#include "tables/block_static_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace veltrane::map::testing {
namespace {

using Picture = std::vector<std::string>;

// Two islands across a channel. Left: a home (R) beside a pier (P), tunnels (T) touching the
// outer sea, a mountain (^). The channel holds a buoy (B) and an islet without pier. Right: a
// pier (Q drawn as P), a tunnel touching the channel with another tunnel beyond a mountain.
const Picture kTwoIslands{
    "~~~~~~~~~~~~~~~~~~~~~~",
    "~~.....~~~~~........~~",
    "~~.....~~~~~T^T.....~~",
    "~~.^...~~.~~........~~",
    "~~.T.RP~~~~~........~~",
    "~~.T...~~B~~........~~",
    "~~.....~~~~~........~~",
    "~~.....~~~~~P.......~~",
    "~~~~~~~~~~~~~~~~~~~~~~",
};

std::vector<int32_t> Ids(const state::List<int32_t>& list) { return list.Get(); }

TEST(Reach, AnIslandWithoutPiersKeepsToItsLandAndTunnels) {
    Picture island = kTwoIslands;
    island[4][6] = '.';  // no pier beside the home
    FixtureCity f(island);
    state::TileData& home = f.At(5, 4);
    f.paths->CalCanReachTile(home, false);
    EXPECT_EQ(f.Picture(Ids(home.CanReachTilesID)), (Picture{
                                                        "----------------------",
                                                        "--.....---------------",
                                                        "--.....---------------",
                                                        "--.-...---------------",
                                                        "--.T.R.---------------",
                                                        "--.T...---------------",
                                                        "--.....---------------",
                                                        "--.....---------------",
                                                        "----------------------",
                                                    }));
    EXPECT_EQ(home.CanReachTilesID->front(), home.ID);
    EXPECT_TRUE(home.CanReachTilesID_Sea->empty());
    // The border: reached tiles beside water, the mountain or the map's edge.
    EXPECT_EQ(f.Picture(Ids(home.CanReachTiles_Border_ID)), (Picture{
                                                                "----------------------",
                                                                "--.....---------------",
                                                                "--..-..---------------",
                                                                "--.-...---------------",
                                                                "--.T.R.---------------",
                                                                "--.T-..---------------",
                                                                "--..-..---------------",
                                                                "--..-..---------------",
                                                                "----------------------",
                                                            }));
}

TEST(Reach, AHomeBesideAPierCrossesTheWaterToTheLandBehindOtherPiers) {
    FixtureCity f(kTwoIslands);
    state::TileData& home = f.At(5, 4);
    f.paths->CalCanReachTile(home, false);
    // Everything but the mountains, the islet (plain, entered from no pier) and nothing else.
    EXPECT_EQ(f.Picture(Ids(home.CanReachTilesID)), (Picture{
                                                        "~~~~~~~~~~~~~~~~~~~~~~",
                                                        "~~.....~~~~~........~~",
                                                        "~~.....~~~~~T-T.....~~",
                                                        "~~.-...~~-~~........~~",
                                                        "~~.T.RP~~~~~........~~",
                                                        "~~.T...~~B~~........~~",
                                                        "~~.....~~~~~........~~",
                                                        "~~.....~~~~~P.......~~",
                                                        "~~~~~~~~~~~~~~~~~~~~~~",
                                                    }));
    // The water around the islet is reached, the islet is not.
    EXPECT_TRUE(f.paths->CanReach(home, f.Id(9, 4)));
    EXPECT_FALSE(f.paths->CanReach(home, f.Id(9, 5)));
}

TEST(Reach, APierOrBuoyReachesItsWaterAndTunnelsButNoPlainTile) {
    FixtureCity f(kTwoIslands);
    const Picture expected{
        "~~~~~~~~~~~~~~~~~~~~~~",
        "~~-----~~~~~--------~~",
        "~~-----~~~~~T-T-----~~",
        "~~-----~~-~~--------~~",
        "~~-T--P~~~~~--------~~",
        "~~-T---~~B~~--------~~",
        "~~-----~~~~~--------~~",
        "~~-----~~~~~P-------~~",
        "~~~~~~~~~~~~~~~~~~~~~~",
    };
    for (const auto& [x, y] : {std::pair{6, 4}, std::pair{9, 3}}) {
        state::TileData& start = f.At(x, y);
        f.paths->CalCanReachTile(start, true);
        EXPECT_EQ(f.Picture(Ids(start.CanReachTilesID)), expected) << start.BlockType.str();
        EXPECT_EQ(start.CanReachTilesID->front(), start.ID);
        // Its own tile is the start, not a water tile reached.
        EXPECT_EQ(std::ranges::count(start.CanReachTilesID_Sea.Get(), start.ID), 0);
    }
}

TEST(Reach, ATunnelNeverLeadsOntoWaterAndAMountainIsNeverEntered) {
    // A lake ringed by mountains and one tunnel, reached by land through the tunnel only.
    FixtureCity f({
        "~~~~~~~~~~~~",
        "~~........~~",
        "~~........~~",
        "~~.^^~T^..~~",
        "~~..^.^...~~",
        "~~R.......~~",
        "~~~~~~~~~~~~",
    });
    state::TileData& home = f.At(2, 1);
    f.paths->CalCanReachTile(home, false);
    EXPECT_EQ(f.Picture(Ids(home.CanReachTilesID)), (Picture{
                                                        "------------",
                                                        "--........--",
                                                        "--........--",
                                                        "--.---T-..--",
                                                        "--..-.-...--",
                                                        "--R.......--",
                                                        "------------",
                                                    }));
}

TEST(Reach, NoneTilesAreOutsideTheNeighbourTable) {
    FixtureCity f({
        "######",
        "#.R..#",
        "#.#..#",
        "######",
    });
    state::TileData& home = f.At(2, 2);
    f.paths->CalCanReachTile(home, false);
    std::vector<int32_t> expected = f.IdsOf('.');
    expected.push_back(home.ID);
    EXPECT_EQ(Sorted(Ids(home.CanReachTilesID)), Sorted(expected));
    // A tile alone among "None" tiles reaches only itself and has no border.
    FixtureCity alone({"###", "#R#", "###"});
    state::TileData& lonely = alone.At(1, 1);
    alone.paths->CalCanReachTile(lonely, false);
    EXPECT_EQ(Ids(lonely.CanReachTilesID), std::vector<int32_t>{lonely.ID});
    EXPECT_TRUE(lonely.CanReachTiles_Border_ID->empty());
}

// Home (R), industry (I), hotel (H) and the three stations on one island, another island far
// off. Each station's origin list is given a tile of the far island.
TEST(Reach, EachKindPassesThroughItsOwnStations) {
    const Picture picture{
        "~~~~~~~~~~~~~~~~",
        "~~.R.I.H.~~~~..~",
        "~~.S.U.L.~~~~..~",
        "~~.......~~~~..~",
        "~~~~~~~~~~~~~~~~",
    };
    struct Case {
        std::pair<int32_t, int32_t> start;
        std::vector<std::pair<int32_t, int32_t>> takenOver;  // far tiles that must be reached
    };
    // Far tiles: (13, 1) behind the bus stop, (14, 2) behind the subway, (13, 3) behind logistics.
    const std::vector<Case> cases{
        {{3, 3}, {{13, 1}, {14, 2}}},
        {{5, 3}, {{13, 3}}},
        {{7, 3}, {}},
    };
    for (const Case& c : cases) {
        FixtureCity f(picture);
        *f.At(3, 2).CanReachTilesID_Origin = std::vector<int32_t>{f.Id(13, 1)};
        *f.At(5, 2).CanReachTilesID_Origin = std::vector<int32_t>{f.Id(14, 2)};
        *f.At(7, 2).CanReachTilesID_Origin = std::vector<int32_t>{f.Id(13, 3)};
        *f.At(7, 2).CanReachTilesID_Border_Origin = std::vector<int32_t>{f.Id(13, 3)};
        state::TileData& start = f.At(c.start.first, c.start.second);
        f.paths->CalCanReachTile(start, true);
        std::vector<int32_t> far;
        for (const int32_t id : *start.CanReachTilesID) {
            if (f.ById(id).CorX >= 13) far.push_back(id);
        }
        std::vector<int32_t> expected;
        for (const auto& [x, y] : c.takenOver) expected.push_back(f.Id(x, y));
        EXPECT_EQ(Sorted(far), Sorted(expected)) << start.BlockType.str();
        // What is taken over comes after the tile's own reach, which the origin list keeps.
        EXPECT_EQ(start.CanReachTilesID_Origin->size() + expected.size(), start.CanReachTilesID->size());
    }
}

TEST(Reach, AClosedOrPlannedStationIsNotPassedThrough) {
    for (const bool closed : {true, false}) {
        FixtureCity f({"~~~~~~~~~~~~", "~~.R.S.~~.~~", "~~.....~~~~~", "~~~~~~~~~~~~"});
        state::TileData& stop = f.At(5, 2);
        *stop.CanReachTilesID_Origin = std::vector<int32_t>{f.Id(9, 2)};
        (closed ? stop.IsClose : stop.IsBlueprint) = true;
        state::TileData& home = f.At(3, 2);
        f.paths->CalCanReachTile(home, true);
        EXPECT_TRUE(f.paths->CanReach(home, stop.ID));
        EXPECT_FALSE(f.paths->CanReach(home, f.Id(9, 2)));
    }
}

TEST(Reach, ChainsOfPiersAndStationsAreFollowed) {
    // The home reaches a bus stop whose origin names a pier; the pier's own reach comes along.
    FixtureCity f({
        "~~~~~~~~~~~~~~~~~~",
        "~~.R.S.~~~.....~~~",
        "~~.....~~~P....~~~",
        "~~~~~~~~~~~~~~~~~~",
    });
    state::TileData& pier = f.At(10, 1);
    f.paths->CalCanReachTile(pier, true);
    *f.At(5, 2).CanReachTilesID_Origin = std::vector<int32_t>{pier.ID};
    state::TileData& home = f.At(3, 2);
    f.paths->CalCanReachTile(home, true);
    for (const int32_t id : *pier.CanReachTilesID_Origin) EXPECT_TRUE(f.paths->CanReach(home, id)) << id;
}

// Three pieces of land apart, a bus stop on the first two within each other's range: a home on
// the first reaches what both stops serve, the far one's water and land included, but not the
// third piece beyond the second stop's range. The stops' coming, closing and going queue the
// homes whose reach holds them, and only those.
TEST(Reach, BusStopsServeTheirRangeAndCarryHomesAcrossTheWater) {
    const Picture picture{
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "~~.R.S~~~~~~~S......~~~~~~~~~~~~~~~~.R~~",
        "~~....~~~~~~~.......~~~~~~~~~~~~~~~~..~~",
        "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    };
    FixtureCity f(picture);
    state::TileData& near = f.At(5, 2);
    state::TileData& far = f.At(13, 2);
    state::TileData& home = f.At(3, 2);
    state::TileData& lonely = f.At(37, 2);
    f.paths->CalCanReachTile(home, false);
    f.paths->CalCanReachTile(lonely, false);
    for (state::TileData* stop : {&near, &far}) {
        f.paths->CalEffectRange(*stop);
        const auto ring5 = f.ranges.ReturnGivenIDRangeID(stop->ID, 5);
        EXPECT_EQ(Ids(stop->CanReachTilesID_Origin), std::vector<int32_t>(ring5.begin(), ring5.end()));
        EXPECT_FALSE(stop->CanReachTilesID_Border_Origin->empty());
    }
    // The new stops queue the home that reaches the near one, not the one on the third piece.
    f.city.WaitForCheckCanReachTileID->clear();
    f.city.WaitForCheckCanReachTileID_Hash->clear();
    f.paths->QueueStationUsers(near);
    EXPECT_EQ(f.city.WaitForCheckCanReachTileID.Get(), std::vector<int32_t>{home.ID});

    f.paths->CalCanReachTile(home, false);
    EXPECT_TRUE(f.paths->CanReach(home, f.Id(19, 1)));  // beyond the far stop, on its land
    EXPECT_TRUE(f.paths->CanReach(home, f.Id(8, 1)));   // the water between
    EXPECT_FALSE(f.paths->CanReach(home, lonely.ID));
    for (const int32_t id : *far.CanReachTilesID_Origin) EXPECT_TRUE(f.paths->CanReach(home, id)) << id;

    far.IsClose = true;
    f.paths->CalCanReachTile(home, false);
    EXPECT_TRUE(f.paths->CanReach(home, f.Id(8, 1)));  // still served by the near stop
    EXPECT_FALSE(f.paths->CanReach(home, f.Id(19, 1)));
}

TEST(Reach, FootprintsShowWhetherTheReachGrewOrShrank) {
    Picture picture{"~~~~~~~~~~", "~~.R...^.~", "~~.....^.~", "~~~~~~~~~~"};
    FixtureCity f(picture);
    state::TileData& home = f.At(3, 2);
    f.paths->CalCanReachTile(home, false);
    EXPECT_TRUE(f.view.calls.empty());  // the first computation of an empty list shows nothing
    f.At(7, 2).BlockType = "Tunnel";
    f.paths->CalCanReachTile(home, false);
    EXPECT_EQ(f.view.calls, std::vector<std::string>{"up " + std::to_string(home.ID) + " FootPrint -1"});
    f.view.calls.clear();
    f.At(7, 2).BlockType = "none";
    f.paths->CalCanReachTile(home, false);
    EXPECT_EQ(f.view.calls, std::vector<std::string>{"down " + std::to_string(home.ID) + " FootPrint 1"});
    f.view.calls.clear();
    f.paths->CalCanReachTile(home, true);  // a preview shows nothing
    f.paths->CalCanReachTile(home, false);  // the same reach shows nothing
    EXPECT_TRUE(f.view.calls.empty());
}

TEST(Reach, APierQueuesEveryOtherReachTileButNoPier) {
    FixtureCity f({
        "~~~~~~~~~~~~~~",
        "~~.R.I.H.C~~~~",
        "~~P......~~B~~",
        "~~.......~P~~~",
        "~~~~~~~~~~~~~~",
    });
    f.paths->CalCanReachTile(f.At(2, 2), false);
    // Home, industry, hotel and buoy, in tile-list order; not the commercial tile nor a pier.
    std::vector<int32_t> expected{f.Id(3, 3), f.Id(5, 3), f.Id(7, 3), f.Id(11, 2)};
    EXPECT_EQ(f.city.WaitForCheckCanReachTileID.Get(), Sorted(expected));
    EXPECT_TRUE(f.city.WaitForCheckCanReachTileID_Transport->empty());
    EXPECT_EQ(std::ranges::count_if(f.view.calls, [](const std::string& call) { return call.starts_with("mark "); }), 4);
}

TEST(Reach, BuildingsReachTheTilesWithinTheirEffectRange) {
    Picture picture(9, std::string(23, '.'));
    picture[4][11] = 'G';
    FixtureCity f(picture);
    state::TileData& hall = f.At(11, 4);
    f.paths->CalEffectRange(hall);
    EXPECT_EQ(hall.CanReachTilesID->size(), 37u);
    const auto ring3 = f.ranges.ReturnGivenIDRangeID(hall.ID, 3);
    EXPECT_EQ(Ids(hall.CanReachTilesID), std::vector<int32_t>(ring3.begin(), ring3.end()));
    EXPECT_TRUE(hall.CanReachTiles_Border_ID->empty());
    for (const auto& [type, count] : {std::pair{"PrimarySchool", 61u}, std::pair{"LogisTransSta", 0u}, std::pair{"none", 0u}}) {
        hall.BlockType = type;
        f.paths->CalEffectRange(hall);
        EXPECT_EQ(hall.CanReachTilesID->size(), count) << type;
    }
    // Only the reach tile types run the terrain expansion; others are left as they are.
    hall.BlockType = "PrimarySchool";
    f.paths->CalEffectRange(hall);
    const std::vector<int32_t> before = Ids(hall.CanReachTilesID);
    f.paths->CalCanReachTile(hall, false);
    EXPECT_EQ(Ids(hall.CanReachTilesID), before);
}

// Random small maps: every reach tile computed in a random order, each result held to the
// rules as stated, list by list and in order, and the membership sets to the lists.
TEST(Reach, MatchesTheRulesAsStatedOnRandomMaps) {
    const std::string codes = "....~~~~^TPB#RRIHSUL";
    std::mt19937 random(20240611);
    for (int round = 0; round < 60; ++round) {
        Picture picture(7 + round % 5, std::string(12 + round % 7, '.'));
        for (std::string& line : picture) {
            for (char& c : line) c = codes[random() % codes.size()];
        }
        FixtureCity f(picture);
        for (const auto& tile : *f.city.mapData->TileDataList) tile->TrafficCost = static_cast<float>(1 + random() % 3);
        LiteralReachRules rules(*f.city.mapData);
        std::vector<state::TileData*> order;
        for (const auto& tile : *f.city.mapData->TileDataList) order.push_back(tile.get());
        std::shuffle(order.begin(), order.end(), random);
        for (state::TileData* tile : order) {
            if (!tables::BlockStaticData::Contains(tables::BlockStaticData::CanReachList, tile->BlockType.view())) continue;
            const LiteralReach expected = rules.Compute(*tile);
            f.paths->CalCanReachTile(*tile, true);
            ASSERT_EQ(Ids(tile->CanReachTilesID), expected.reach) << "round " << round << " tile " << tile->ID;
            ASSERT_EQ(Ids(tile->CanReachTilesID_Origin), expected.origin) << "round " << round;
            ASSERT_EQ(Ids(tile->CanReachTilesID_Sea), expected.sea) << "round " << round;
            ASSERT_EQ(Ids(tile->CanReachTiles_Border_ID), expected.border) << "round " << round;
            ASSERT_EQ(Ids(tile->CanReachTilesID_Border_Origin), expected.borderOrigin) << "round " << round;
        }
        for (const auto& from : *f.city.mapData->TileDataList) {
            for (const auto& to : *f.city.mapData->TileDataList) {
                const bool listed = std::ranges::count(from->CanReachTilesID.Get(), to->ID) > 0;
                ASSERT_EQ(f.paths->CanReach(*from, to->ID), listed);
            }
        }
    }
}

TEST(Reach, CostsThatCompareWithNothingStillEndTheExpansion) {
    FixtureCity f({"~~~~~~~~", "~.R...^~", "~......~", "~~~~~~~~"});
    for (const auto& tile : *f.city.mapData->TileDataList) tile->TrafficCost = std::numeric_limits<float>::quiet_NaN();
    f.At(4, 1).TrafficCost = std::numeric_limits<float>::infinity();
    state::TileData& home = f.At(2, 2);
    home.TrafficCost = 1;
    f.paths->CalCanReachTile(home, false);
    // The home's neighbours are reached; none of them can be expanded at a cost of NaN.
    std::vector<int32_t> expected{home.ID};
    for (const int32_t id : f.grid->Grid().NeighbourIDList(home.ID)) {
        if (f.ById(id).TerrainType == "Plain") expected.push_back(id);
    }
    EXPECT_EQ(Sorted(Ids(home.CanReachTilesID)), Sorted(expected));
    home.TrafficCost = std::numeric_limits<float>::quiet_NaN();
    f.paths->CalCanReachTile(home, false);
    EXPECT_EQ(Sorted(Ids(home.CanReachTilesID)), Sorted(expected));
}

TEST(Reach, AListChangedOutsideTheReachRulesIsNoticed) {
    FixtureCity f({"~~~~~~", "~.R..~", "~~~~~~"});
    state::TileData& home = f.At(2, 1);
    f.paths->CalCanReachTile(home, true);
    EXPECT_TRUE(f.paths->CanReach(home, f.Id(3, 1)));
    home.CanReachTilesID = std::vector<int32_t>{home.ID};
    EXPECT_FALSE(f.paths->CanReach(home, f.Id(3, 1)));
    home.CanReachTilesID.SetNull();  // a save may hold nil: it reads as empty
    EXPECT_FALSE(f.paths->CanReach(home, home.ID));
    f.paths->CalCanReachTile(home, false);
    EXPECT_TRUE(f.paths->CanReach(home, home.ID));
}

}  // namespace
}  // namespace veltrane::map::testing
