#include "simulation/city_services.h"
#include "startup/headless_city_run.h"
#include "state/city_hash.h"
#include "state/deep_copy.h"
#include "state/save_codec.h"
#include "support/starter_town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

std::vector<std::string> Names(const state::TileData& tile) {
    std::vector<std::string> names;
    for (const state::Text& name : *tile.GuihuaSpecialEffectList) names.push_back(name.str());
    return names;
}

long Copies(const state::TileData& tile, std::string_view name) {
    return std::ranges::count_if(*tile.GuihuaSpecialEffectList, [name](const state::Text& t) { return t == name; });
}

// The city of the run, written as a save and opened in a new run, as a player who loads it.
std::unique_ptr<HeadlessCityRun> Reopen(HeadlessCityRun& run) {
    const state::ByteBuffer bytes = state::EncodeSave(run.City());
    state::Decoded<state::GameData> decoded = state::DecodeSave(bytes.view());
    EXPECT_TRUE(decoded) << decoded.error;
    auto opened = std::make_unique<HeadlessCityRun>(std::move(*decoded.record));
    EXPECT_FALSE(opened->Build());
    return opened;
}

// A water tower with two industrial zones beside it that wait for their buildings: opening the
// city again gives the tower nothing of them; once they stand it holds one copy of each, and
// their demolition takes both away.
TEST(ReopenedCity, ZonesSpreadTheirEffectsOnceTheirBuildingsStandAndLoseThemWhenDemolished) {
    const testing::StarterTown town = testing::MakeStarterTown();
    auto run = std::make_unique<HeadlessCityRun>(state::Clone::DeepCopyByBinary(town.city));
    ASSERT_FALSE(run->Build());
    ASSERT_EQ(testing::FoundStarterTown(*run, town), std::vector<std::string>{});
    const map::EffectRangeIDData& ranges = simulation::CityServices::Of(run->Context()).Ranges();
    // A free tile with two free neighbours for the zones.
    int32_t tower = -1;
    std::vector<int32_t> zones;
    for (const int32_t id : town.room) {
        zones.clear();
        for (const int32_t near : ranges.ReturnGivenIDRangeID(id, 1)) {
            if (near != id && std::ranges::find(town.room, near) != town.room.end() && zones.size() < 2) zones.push_back(near);
        }
        if (zones.size() == 2) {
            tower = id;
            break;
        }
    }
    ASSERT_GE(tower, 0);
    const std::string day = "day 0 ";
    ASSERT_EQ(testing::RunCommandLines(*run, {day + "build " + std::to_string(tower) + " WaterTower",
                                              day + "zone " + std::to_string(zones[0]) + " Man",
                                              day + "zone " + std::to_string(zones[1]) + " Man"}),
              std::vector<std::string>{});
    const std::vector<std::string> played = Names(*run->City().mapData->ReturnTileByID(tower));
    EXPECT_EQ(Copies(*run->City().mapData->ReturnTileByID(tower), "LowMan"), 0);

    for (int time = 1; time <= 2; ++time) {
        run = Reopen(*run);
        const state::TileData& opened = *run->City().mapData->ReturnTileByID(tower);
        EXPECT_EQ(Names(opened), played) << "opened " << time << " times";
        EXPECT_EQ(opened.ManPollution, 0) << "opened " << time << " times";
    }

    // The zones' first growth starts their buildings; the cranes' end pushes their effects.
    for (const int32_t id : zones) {
        state::TileData& zone = *run->City().mapData->ReturnTileByID(id);
        zone.AllowBuild = false;
        zone.IsBuilding = true;
    }
    const auto built = [&] {
        return std::ranges::none_of(zones, [&](int32_t id) { return run->City().mapData->ReturnTileByID(id)->IsBuilding; });
    };
    for (int frame = 0; frame < 60 * 60 && !built(); ++frame) run->Frame();
    ASSERT_TRUE(built());
    EXPECT_EQ(Copies(*run->City().mapData->ReturnTileByID(tower), "LowMan"), 2);
    run = Reopen(*run);
    const state::TileData& standing = *run->City().mapData->ReturnTileByID(tower);
    EXPECT_EQ(Copies(standing, "LowMan"), 2);
    EXPECT_EQ(standing.ManPollution, 60);

    const std::string now = "day " + std::to_string(static_cast<int>(run->City().Date)) + " ";
    ASSERT_EQ(testing::RunCommandLines(*run, {now + "demolish " + std::to_string(zones[0]),
                                              now + "demolish " + std::to_string(zones[1])}),
              std::vector<std::string>{});
    const state::TileData& cleared = *run->City().mapData->ReturnTileByID(tower);
    EXPECT_EQ(Copies(cleared, "LowMan"), 0);
    EXPECT_EQ(cleared.ManPollution, 0);
    EXPECT_EQ(Names(*Reopen(*run)->City().mapData->ReturnTileByID(tower)), Names(cleared));
}

// A growing town played straight through ends as the same town opened again at its month start:
// the effect lists, the levels they give and the registries' order come back as they were.
TEST(ReopenedCity, AGrowingTownPlayedStraightThroughEndsAsOneResumedAtAMonthStart) {
    const testing::StarterTown town = testing::MakeStarterTown();
    std::vector<std::string> hashes;
    for (const bool resumed : {false, true}) {
        HeadlessCityRun run(state::Clone::DeepCopyByBinary(town.city), resumed);
        ASSERT_FALSE(run.Build());
        ASSERT_EQ(testing::FoundStarterTown(run, town), std::vector<std::string>{});
        ASSERT_TRUE(run.RunUntil(33));
        hashes.push_back(state::CityHash(run.City()));
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace veltrane::startup
