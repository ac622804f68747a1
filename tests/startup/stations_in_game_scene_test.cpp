#include "simulation/city_services.h"
#include "simulation/growth_figures.h"
#include "startup/headless_city_run.h"
#include "state/deep_copy.h"
#include "support/starter_town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

// The starter town with an islet of seven plain tiles cut off by a ring of sea a few rings out:
// homes around a bus stop on the islet, and a second stop on the town's side of the water. The
// islet has no jobs; its homes get residents only when the stops carry them to the town's.
TEST(StationsInGameScene, HomesOnAnIsletWithoutJobsGetResidentsThroughBusStops) {
    const testing::StarterTown town = testing::MakeStarterTown();
    HeadlessCityRun scratch(state::Clone::DeepCopyByBinary(town.city));
    ASSERT_FALSE(scratch.Build());
    const map::EffectRangeIDData& ranges = simulation::CityServices::Of(scratch.Context()).Ranges();
    std::set<int32_t> used;
    for (const std::string& line : town.commands) used.insert(std::stoi(line.substr(line.find(' ', 6) + 1)));
    const auto free = [&](int32_t id) {
        const state::TileData& tile = *town.city.mapData->ReturnTileByID(id);
        return tile.TerrainType == "Plain" && tile.ResourceType == "None" && !used.contains(id);
    };
    // The islet's centre: its two rings free plain land, the town's hall within its stop's range.
    int32_t centre = -1;
    int32_t mainland = -1;
    const auto hallRing = ranges.ReturnGivenIDRangeID(town.cityHall, 5);
    for (const auto& tile : *town.city.mapData->TileDataList) {
        const auto ring2 = ranges.ReturnGivenIDRangeID(tile->ID, 2);
        if (ring2.size() != 19 || !std::ranges::all_of(ring2, free)) continue;
        const auto ring5 = ranges.ReturnGivenIDRangeID(tile->ID, 5);
        if (std::ranges::find(ring5, town.cityHall) != ring5.end()) continue;  // the islet stays out of the hall's ring
        const auto ring3 = ranges.ReturnGivenIDRangeID(tile->ID, 3);
        for (const int32_t id : ring3) {
            if (std::ranges::find(ring2, id) == ring2.end() && free(id) && std::ranges::find(hallRing, id) != hallRing.end()) {
                centre = tile->ID;
                mainland = id;
                break;
            }
        }
        if (centre >= 0) break;
    }
    ASSERT_GE(centre, 0);
    const auto ring1 = ranges.ReturnGivenIDRangeID(centre, 1);
    const auto ring2 = ranges.ReturnGivenIDRangeID(centre, 2);

    std::vector<float> islanders;
    for (const bool stops : {false, true}) {
        state::GameData city = state::Clone::DeepCopyByBinary(town.city);
        for (const int32_t id : ring2) {
            if (std::ranges::find(ring1, id) == ring1.end()) city.mapData->ReturnTileByID(id)->TerrainType = "Sea";
        }
        HeadlessCityRun run(std::move(city));
        ASSERT_FALSE(run.Build());
        ASSERT_EQ(testing::FoundStarterTown(run, town), std::vector<std::string>{});
        std::vector<std::string> lines;
        if (stops) {
            lines.push_back("day 0 build " + std::to_string(centre) + " BusStop");
            lines.push_back("day 0 build " + std::to_string(mainland) + " BusStop");
        }
        for (const int32_t id : ring1) {
            if (id != centre) lines.push_back("day 0 zone " + std::to_string(id) + " LowRes");
        }
        ASSERT_EQ(testing::RunCommandLines(run, lines), std::vector<std::string>{});
        ASSERT_TRUE(run.RunUntil(90));
        float residents = 0;
        for (const int32_t id : ring1) {
            const state::TileData& home = *run.City().mapData->ReturnTileByID(id);
            residents += home.PopulationStatic;
            if (stops && id != centre) {
                EXPECT_TRUE(std::ranges::find(*home.CanReachTilesID, town.cityHall) != home.CanReachTilesID->end());
            }
        }
        islanders.push_back(residents);
        if (!stops) continue;

        // The same city as saved before stations served their range: opened, its stops serve again.
        state::GameData older = state::Clone::DeepCopyByBinary(run.City());
        for (const int32_t id : {centre, mainland}) {
            older.mapData->ReturnTileByID(id)->CanReachTilesID_Origin->clear();
            older.mapData->ReturnTileByID(id)->CanReachTilesID_Border_Origin->clear();
        }
        HeadlessCityRun opened(std::move(older));
        ASSERT_FALSE(opened.Build());
        for (const int32_t id : {centre, mainland}) {
            EXPECT_EQ(opened.City().mapData->ReturnTileByID(id)->CanReachTilesID_Origin.Get(),
                      run.City().mapData->ReturnTileByID(id)->CanReachTilesID_Origin.Get());
        }
    }
    EXPECT_EQ(islanders[0], 0);
    EXPECT_GT(islanders[1], 0);
}

}  // namespace
}  // namespace veltrane::startup
