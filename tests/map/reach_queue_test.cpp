#include "city_fixture.h"
#include "game/trace.h"
#include "map/block_tool.h"
#include "map/cal_path_manager.h"
#include "state/save_codec.h"

#include <gtest/gtest.h>

namespace veltrane::map::testing {
namespace {

using Picture = std::vector<std::string>;

class ReachQueue : public ::testing::Test {
protected:
    // Collects the tiles whose reach the city computes, read from its developer trace.
    void Watch(FixtureCity& f) {
        f.trace.SetWriter([this](std::string_view line) {
            const std::string_view mark = "进行可抵达地块计算";
            if (line.ends_with(mark)) computed.push_back(std::stoi(std::string(line.substr(0, line.size() - mark.size()))));
        });
    }

    std::vector<int32_t> computed;  // in order

    // Drains both queues as the daily routine does; returns the number of steps taken.
    static int Drain(CalPathManager& queue) {
        int steps = 0;
        while (queue.Waiting() && steps < 10000) {
            queue.CalWaitingForCalPath();
            ++steps;
        }
        return steps;
    }
};

// Fifty homes and a pier on one island.
Picture FiftyHomesAndAPier() {
    Picture picture{"~~~~~~~~~~~~~~"};
    for (int row = 0; row < 5; ++row) picture.push_back("~~RRRRRRRRRR~~");
    picture.push_back("~~.....P....~~");
    picture.push_back("~~~~~~~~~~~~~~");
    return picture;
}

TEST_F(ReachQueue, PiersAndTunnelsGoFirstAndTwoTilesAFrame) {
    FixtureCity f(FiftyHomesAndAPier());
    Watch(f);
    CalPathManager queue(f.city, *f.paths, f.view);
    const std::vector<int32_t> homes = f.IdsOf('R');
    const int32_t pier = f.IdsOf('P').front();
    for (size_t i = 0; i < homes.size(); ++i) {
        AddWaitForCheckTile(f.city, f.ById(homes[i]));
        if (i == 20) AddWaitForCheckTile(f.city, f.ById(pier));
    }
    ASSERT_EQ(f.city.WaitForCheckCanReachTileID_Transport.Get(), std::vector<int32_t>{pier});

    queue.CalWaitingForCalPath();
    EXPECT_EQ(computed, std::vector<int32_t>{pier});
    EXPECT_TRUE(f.city.WaitForCheckCanReachTileID_Transport->empty());
    EXPECT_EQ(f.city.WaitForCheckCanReachTileID->size(), 50u);  // the pier queued them again: no change
    EXPECT_EQ(std::ranges::count(f.view.calls, "lines"), 1);

    queue.CalWaitingForCalPath();
    // The first home is computed and shares its result; the second leaves without a computation.
    EXPECT_EQ(computed, (std::vector<int32_t>{pier, homes[0]}));
    EXPECT_EQ(f.city.WaitForCheckCanReachTileID->size(), 48u);
    EXPECT_EQ(f.city.WaitForCheckCanReachTileID->front(), homes[2]);

    EXPECT_EQ(Drain(queue), 24);
    EXPECT_EQ(computed.size(), 2u);
    for (const int32_t home : homes) EXPECT_EQ(f.ById(home).CanReachTilesID.Get(), f.ById(homes[0]).CanReachTilesID.Get());
    EXPECT_TRUE(f.city.WaitForCheckCanReachTileID_Hash->empty());
    EXPECT_EQ(std::ranges::count(f.view.calls, "lines"), 1);

    // Queued again, a tile is computed.
    AddWaitForCheckTile(f.city, f.ById(homes[5]));
    Drain(queue);
    EXPECT_EQ(computed.back(), homes[5]);
}

TEST_F(ReachQueue, ZoneTilesInReachReceiveTheResultAndWaitingOnesAreSkipped) {
    FixtureCity f({"~~~~~~~~~~", "~~R.I.C.~~", "~~.O.H..~~", "~~~~~~~~~~"});
    Watch(f);
    CalPathManager queue(f.city, *f.paths, f.view);
    state::TileData& home = f.At(2, 2);
    state::TileData& industry = f.At(4, 2);
    state::TileData& hotel = f.At(5, 1);
    AddWaitForCheckTile(f.city, home);
    AddWaitForCheckTile(f.city, industry);
    AddWaitForCheckTile(f.city, hotel);
    queue.CalWaitingForCalPath();
    EXPECT_EQ(computed, std::vector<int32_t>{home.ID});
    for (state::TileData* zone : {&industry, &f.At(6, 2), &f.At(3, 1)}) {
        EXPECT_EQ(zone->CanReachTilesID.Get(), home.CanReachTilesID.Get()) << zone->BlockType.str();
        EXPECT_EQ(zone->CanReachTilesID_Origin.Get(), home.CanReachTilesID_Origin.Get());
        EXPECT_EQ(zone->CanReachTiles_Border_ID.Get(), home.CanReachTiles_Border_ID.Get());
        EXPECT_TRUE(f.paths->CanReach(*zone, home.ID));
    }
    EXPECT_TRUE(hotel.CanReachTilesID->empty());  // hotels keep their own
    queue.CalWaitingForCalPath();
    EXPECT_EQ(computed, (std::vector<int32_t>{home.ID, hotel.ID}));
    EXPECT_FALSE(queue.Waiting());
}

// Two homes on either side of a mountain wall with one tunnel.
const Picture kWallWithTunnel{"~~~~~~~~~~~~", "~~R..^T.R.~~", "~~...^^...~~", "~~~~~~~~~~~~"};

TEST_F(ReachQueue, ASharedResultIsACopyThatALaterComputationLeavesAlone) {
    FixtureCity f(kWallWithTunnel);
    Watch(f);
    state::TileData& left = f.At(2, 2);
    state::TileData& right = f.At(8, 2);
    f.paths->CalCanReachTile(left, false);
    ASSERT_EQ(right.CanReachTilesID.Get(), left.CanReachTilesID.Get());
    const state::TileData leftBefore = left;
    // The tunnel closes; the right home, recomputed, no longer reaches the left one.
    f.At(6, 2).BlockType = "none";
    f.paths->CalCanReachTile(right, false);
    EXPECT_FALSE(f.paths->CanReach(right, left.ID));
    EXPECT_EQ(left.CanReachTilesID.Get(), leftBefore.CanReachTilesID.Get());
    EXPECT_EQ(left.CanReachTilesID_Origin.Get(), leftBefore.CanReachTilesID_Origin.Get());
    EXPECT_EQ(left.CanReachTiles_Border_ID.Get(), leftBefore.CanReachTiles_Border_ID.Get());
    EXPECT_EQ(left.CanReachTilesID_Border_Origin.Get(), leftBefore.CanReachTilesID_Border_Origin.Get());
    EXPECT_EQ(left.CanReachTilesID_Sea.Get(), leftBefore.CanReachTilesID_Sea.Get());
}

TEST_F(ReachQueue, OnlyAResultSharedWhileATileWaitsLetsItGoUncomputed) {
    FixtureCity f(kWallWithTunnel);
    Watch(f);
    CalPathManager queue(f.city, *f.paths, f.view);
    state::TileData& left = f.At(2, 2);
    state::TileData& right = f.At(8, 2);
    // A result shared outside a draining run, then a change: the right home is computed.
    f.paths->CalCanReachTile(left, false);
    f.At(6, 2).BlockType = "none";
    AddWaitForCheckTile(f.city, right);
    Drain(queue);
    EXPECT_EQ(computed, (std::vector<int32_t>{left.ID, right.ID}));
    EXPECT_FALSE(f.paths->CanReach(right, left.ID));

    // Both waiting, the tunnel open again: the left one's result lets the right one go; queued
    // again later, it is computed.
    f.At(6, 2).BlockType = "Tunnel";
    computed.clear();
    AddWaitForCheckTile(f.city, left);
    AddWaitForCheckTile(f.city, right);
    queue.CalWaitingForCalPath();
    EXPECT_EQ(computed, std::vector<int32_t>{left.ID});
    EXPECT_FALSE(queue.Waiting());
    AddWaitForCheckTile(f.city, right);
    Drain(queue);
    EXPECT_EQ(computed, (std::vector<int32_t>{left.ID, right.ID}));
}

TEST_F(ReachQueue, ALoadedCityBehavesLikeAContinuedOne) {
    const Picture picture{"~~~~~~~~~~~~~~", "~~R.I.^.R..~~~", "~~.C..P^..O..~", "~~~~~~~~~~~~~~"};
    FixtureCity continued(picture);
    for (const int32_t id : {continued.Id(2, 2), continued.Id(8, 2)}) continued.paths->CalCanReachTile(continued.ById(id), false);
    const state::ByteBuffer saved = state::EncodeCity(continued.city);
    state::Decoded<state::GameData> decoded = state::DecodeCity({saved.data(), saved.size()});
    ASSERT_TRUE(decoded) << decoded.error;
    FixtureCity loaded(std::move(*decoded.record), picture);

    for (FixtureCity* f : {&continued, &loaded}) {
        f->At(6, 2).BlockType = "Tunnel";
        CalPathManager queue(f->city, *f->paths, f->view);
        AddWaitForCheckTile(f->city, f->At(6, 1));
        AddWaitForCheckTile(f->city, f->At(2, 2));
        AddWaitForCheckTile(f->city, f->At(8, 2));
        Drain(queue);
        f->paths->CalCanReachTile(f->At(8, 2), false);
    }
    for (size_t i = 0; i < continued.grid->TileCount(); ++i) {
        const state::TileData& a = continued.grid->Tile(i);
        const state::TileData& b = loaded.grid->Tile(i);
        EXPECT_EQ(a.CanReachTilesID.Get(), b.CanReachTilesID.Get()) << a.ID;
        EXPECT_EQ(a.CanReachTilesID_Origin.Get(), b.CanReachTilesID_Origin.Get()) << a.ID;
        EXPECT_EQ(a.CanReachTilesID_Sea.Get(), b.CanReachTilesID_Sea.Get()) << a.ID;
        EXPECT_EQ(a.CanReachTiles_Border_ID.Get(), b.CanReachTiles_Border_ID.Get()) << a.ID;
        EXPECT_EQ(a.CanReachTilesID_Border_Origin.Get(), b.CanReachTilesID_Border_Origin.Get()) << a.ID;
    }
}

TEST_F(ReachQueue, ATunnelPassesThroughTheTransportQueueAndRedrawsTheLines) {
    FixtureCity f({"~~~~~~", "~R.T.~", "~~~~~~"});
    Watch(f);
    CalPathManager queue(f.city, *f.paths, f.view);
    state::TileData& tunnel = f.At(3, 1);
    AddWaitForCheckTile(f.city, tunnel);
    AddWaitForCheckTile(f.city, tunnel);
    EXPECT_EQ(f.city.WaitForCheckCanReachTileID_Transport.Get(), std::vector<int32_t>{tunnel.ID});
    EXPECT_TRUE(f.city.WaitForCheckCanReachTileID->empty());
    EXPECT_EQ(Drain(queue), 1);
    EXPECT_TRUE(tunnel.CanReachTilesID->empty());
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"mark " + std::to_string(tunnel.ID), "lines"}));
}

TEST_F(ReachQueue, DamagedQueuesAreRepairedAndUnknownIdsLeave) {
    FixtureCity f({"~~~~~~", "~R...~", "~~~~~~"});
    Watch(f);
    CalPathManager queue(f.city, *f.paths, f.view);
    const int32_t home = f.Id(1, 1);
    // A set without its list, a list repeating an id, and ids of no tile.
    f.city.WaitForCheckCanReachTileID_Transport_Hash->insert(7777);
    f.city.WaitForCheckCanReachTileID = std::vector<int32_t>{home, 9999, home};
    f.city.WaitForCheckCanReachTileID_Hash->insert(home);
    EXPECT_LE(Drain(queue), 3);
    EXPECT_FALSE(queue.Waiting());
    EXPECT_TRUE(f.city.WaitForCheckCanReachTileID->empty());
    EXPECT_TRUE(f.city.WaitForCheckCanReachTileID_Transport->empty());
    EXPECT_EQ(computed, std::vector<int32_t>{home});
}

TEST(ReachOutline, EdgesFacingTilesOutsideTheRegionAreShown) {
    FixtureCity f(Picture(5, std::string(9, '.')));
    std::vector<int32_t> all;
    for (size_t i = 0; i < f.grid->TileCount(); ++i) all.push_back(f.grid->IdAt(i));
    const TileBitSet everything = MembersOf(*f.grid, all);
    // An interior tile inside the region hides all six edges; a neighbour outside shows its edge,
    // the k-th neighbour behind edge k (W, lower-left, upper-left, lower-right, upper-right, E).
    EXPECT_EQ(ShowBorderEdges(*f.grid, everything, f.Id(4, 2)), (OutlineEdges{false, false, false, false, false, false}));
    std::vector<int32_t> withoutUpperRight = all;
    std::erase(withoutUpperRight, f.Id(5, 3));
    EXPECT_EQ(ShowBorderEdges(*f.grid, MembersOf(*f.grid, withoutUpperRight), f.Id(4, 2)),
              (OutlineEdges{false, false, false, false, true, false}));
    // The top tile of an even column has four neighbours: the two edges facing off the map stay.
    EXPECT_EQ(ShowBorderEdges(*f.grid, everything, f.Id(4, 4)), (OutlineEdges{false, false, true, false, true, false}));
    EXPECT_EQ(ShowBorderEdges(*f.grid, MembersOf(*f.grid, std::vector<int32_t>{f.Id(4, 4)}), f.Id(4, 4)), (OutlineEdges{true, true, true, true, true, true}));
    EXPECT_FALSE(ShowBorderEdges(*f.grid, everything, 12345));
}

}  // namespace
}  // namespace veltrane::map::testing
