/*
 * Checks that the benchmark city really holds what the benchmarks count on. Each case builds the
 * city for one map size, reports refused and unplaced items, then counts tiles and facilities by
 * walking the tile list. Finally it checks that construction has finished everywhere and that some
 * zone is dense.
 */
#include "../../bench/bench_city.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using veltrane::state::GameData;

// Counts the tiles of a type; an empty wealth matches every wealth level, otherwise both must
// agree.
int32_t CountOf(const GameData& city, std::string_view type, std::string_view wealth = "") {
    int32_t count = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        count += tile->BlockType == type && (wealth.empty() || tile->WealthLevel == wealth);
    }
    return count;
}

int32_t FacilitiesOf(const GameData& city, std::string_view name) {
    int32_t count = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        // Counts entries, not tiles, so a name listed twice on one tile adds two.
        for (const auto& facility : tile->HaveFacilities.Get()) count += facility == name;
    }
    return count;
}

// The benchmark city is built through the tile commands; a rule that starts refusing one of its
// placements, or a catalogue building no tile of the map takes, would quietly thin the city the
// growth benchmarks time.
class BenchmarkCityBuilder : public ::testing::TestWithParam<int32_t> {};

TEST_P(BenchmarkCityBuilder, PlacesEveryCatalogueBuildingAndEveryZoneWithoutARefusal) {
    const veltrane::bench::BenchCityBuild made = veltrane::bench::BuildBenchCity(veltrane::bench::BenchMapOfSize(GetParam()));
    // ADD_FAILURE does not end the test, so one run names every refused placement and every
    // building left without a tile.
    for (const std::string& refused : made.refused) ADD_FAILURE() << "refused: " << refused;
    for (const std::string& type : made.unplaced) ADD_FAILURE() << "no tile for " << type;
    const GameData& city = made.run->City();
    EXPECT_EQ(CountOf(city, "Gov"), 1);
    // The names come from the registry, so a building added to that list is checked without a
    // change here.
    for (const std::string_view type : made.run->Context().Get<veltrane::tables::BlockRegistry>().AllBuildingList.Names()) {
        EXPECT_GE(CountOf(city, type), 1) << type;
    }
    for (const std::string_view base : {"Res", "Com", "Office"}) {
        for (const std::string_view wealth : {"Low", "Mid", "High"}) {
            EXPECT_GE(CountOf(city, base, wealth), 1) << wealth << base;
        }
    }
    // Counted without a wealth level, unlike the nine pairs above.
    EXPECT_GE(CountOf(city, "Man"), 1);
    for (const std::string_view facility : {"Jiaoyuju", "Guotuziyuanju", "Jiaotongju", "Gonggongshiyeju", "BusStation",
                                            "MetroStation", "Matou", "Buoy", "Tunnel"}) {
        EXPECT_GE(FacilitiesOf(city, facility), 1) << facility;
    }
    int32_t dense = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        EXPECT_FALSE(tile->IsBuilding) << "the crane of tile " << tile->ID << " still runs";
        // Adds one for each zone tile whose current level is exactly 4; other buildings at that
        // level do not count.
        dense += veltrane::tables::BlockStaticData::IsFuncArea(tile->BlockType.view()) && tile->NowLevel == 4;
    }
    EXPECT_GT(dense, 0);
}

// Each value becomes a test case of its own, so a failure shows which size caused it.
INSTANTIATE_TEST_SUITE_P(Sizes, BenchmarkCityBuilder, ::testing::Values(2, 3, 4));

}  // namespace
