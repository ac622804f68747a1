/*
 * Checks how the pollution of a tile follows from the buildings next to it. Around finds a tile's
 * neighbours, the rig places buildings on them, and CalPollution then works out the total, stores
 * it in the tile and returns it. The tests also fix the lower bound of 0 and when the tile's
 * effects are rebuilt.
 */
#include "city_rig.h"

#include "simulation/pollution_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

// A tile of the middle of a blank map and its neighbours, in list order.
struct Neighbourhood {
    int32_t middle = -1;
    std::vector<int32_t> around;
};

// The id must belong to the map, because the index lookup is dereferenced without a check.
Neighbourhood Around(CityRig& rig, int32_t id) {
    const map::CityMap& grid = rig.services->Grid();
    Neighbourhood n{id, {}};
    for (const uint32_t index : grid.Neighbours(*grid.IndexOfId(id))) n.around.push_back(grid.IdAt(index));
    return n;
}

// Different kinds add up, as in 30 for a sawmill and 60 for a furniture factory making 90.
// Industry counts once at its worst level: low at 60 beside mid at 30 gives 60, not 90.
TEST(Pollution, EachKindCoveringATileCountsOnceAndIndustryTakesTheHighest) {
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> neighbours;  // block type and wealth
        float manPollution;
        float pollution;
    };
    const std::vector<Case> cases{
        {"nothing around", {}, 0, 0},
        {"one sawmill", {{"Sawmill", ""}}, 0, 30},
        {"two sawmills: one kind", {{"Sawmill", ""}, {"Sawmill", ""}}, 0, 30},
        {"a sawmill and a furniture factory", {{"Sawmill", ""}, {"FurnitureFactory", ""}}, 0, 90},
        {"low and mid industry: the highest", {{"Man", "Low"}, {"Man", "Mid"}}, 60, 60},
        {"mid industry and a sawmill", {{"Man", "Mid"}, {"Sawmill", ""}}, 30, 60},
        {"high industry pollutes nothing", {{"Man", "High"}}, 0, 0},
    };
    for (const Case& c : cases) {
        CityRig rig;
        const Neighbourhood n = Around(rig, 300);
        ASSERT_GE(n.around.size(), c.neighbours.size());
        for (size_t i = 0; i < c.neighbours.size(); ++i) rig.Place(n.around[i], c.neighbours[i].first, c.neighbours[i].second);
        state::TileData& tile = rig.Tile(n.middle);
        // ManPollution is read before CalPollution runs, so placing the buildings must already
        // have set it.
        EXPECT_EQ(tile.ManPollution, c.manPollution) << c.what;
        EXPECT_EQ(PollutionManager::CalPollution(tile, rig.services->Effects()), c.pollution) << c.what;
        EXPECT_EQ(tile.Pollution, c.pollution) << c.what;
    }
}

// The stale 12 has to be replaced too, which shows that 0 is written and not merely returned.
TEST(Pollution, ATotalBelowNothingIsStoredAsNothing) {
    CityRig rig;
    state::TileData& tile = rig.Tile(300);
    tile.ManPollution = -40;
    tile.Pollution = 12;
    EXPECT_EQ(PollutionManager::CalPollution(tile, rig.services->Effects()), 0);
    EXPECT_EQ(tile.Pollution, 0);
}

TEST(Pollution, OnlyAChangedValueRebuildsTheTilesEffects) {
    CityRig rig;
    const Neighbourhood n = Around(rig, 300);
    rig.Place(n.around[0], "Sawmill");
    state::TileData& tile = rig.Tile(n.middle);
    ASSERT_EQ(PollutionManager::CalPollution(tile, rig.services->Effects()), 30);

    // A level the rebuild would derive again from the names shows whether it ran.
    tile.Safety = 99;
    EXPECT_EQ(PollutionManager::CalPollution(tile, rig.services->Effects()), 30);
    EXPECT_EQ(tile.Safety, 99);

    // With the stored value put back to 0, the computed 30 counts as a change, so the rebuild runs
    // and wipes out the 99.
    tile.Pollution = 0;
    EXPECT_EQ(PollutionManager::CalPollution(tile, rig.services->Effects()), 30);
    EXPECT_EQ(tile.Safety, 0);
}

}  // namespace
}  // namespace veltrane::simulation::testing
