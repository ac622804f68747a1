/*
 * Checks on random cities that adding buildings and then removing them returns each tile to its
 * earlier effects, services, pollution and land price. A standing city is built and settled, and a
 * snapshot is taken. Ten more buildings are placed, settled, and removed in another order, and a
 * second settled snapshot must equal the first. Settling before each snapshot matters because
 * price and pollution feed each other with a delay.
 */
#include "city_rig.h"

#include "simulation/pollution_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

// What a tile carries of the effects and the land price.
struct TileEffects {
    std::vector<state::Text> names, distinct;
    std::vector<float> levels;
    // The comparison is exact, for floats as well as for the order and repeats of the names, so a
    // rounding residue left by a withdrawal fails the test.
    friend bool operator==(const TileEffects&, const TileEffects&) = default;
};

TileEffects EffectsOf(const state::TileData& tile) {
    return {*tile.GuihuaSpecialEffectList, *tile.GuihuaSpecialEffectList_NoRepeat,
            {tile.Safety, tile.FireControl, tile.Medical, tile.Cultural, tile.ParkLevel, tile.Cargo, tile.Traffic,
             tile.TrafficPointsVehicleSupply, tile.ManPollution, tile.Pollution, tile.LandPrice}};
}

std::vector<TileEffects> Snapshot(CityRig& rig) {
    std::vector<TileEffects> tiles;
    for (const state::Ref<state::TileData>& tile : *rig.City().mapData->TileDataList) tiles.push_back(EffectsOf(*tile));
    return tiles;
}

// Land price and pollution walks until they settle (pollution reaches the price one walk late).
void Settle(CityRig& rig) {
    for (int walk = 0; walk < 4; ++walk) {
        for (const state::Ref<state::TileData>& tile : *rig.City().mapData->TileDataList) {
            rig.services->LandPrice().CalLandPrice(*tile, false);
            PollutionManager::CalPollution(*tile, rig.services->Effects());
        }
    }
}

// Sea along the bottom rows, a mountain ridge and plains: every terrain name a tile can get.
std::string TerrainOf(const state::TileData& tile) {
    const int32_t y = static_cast<int32_t>(tile.CorY);
    const int32_t x = static_cast<int32_t>(tile.CorX);
    // The sea and shore rows are tested first and the ridge needs y above 0, so the two never
    // overlap.
    if (y <= -5) return "Sea";
    if (y == -4) return "Seaside";
    if (x == 3 && y > 0) return "Mountain2";
    return "Plain";
}

TEST(EffectsProperty, PlacingAndRemovingBuildingsLeavesEveryTileAsItWas) {
    const std::vector<std::string>& buildings = [] {
        std::vector<std::string> names;
        const tables::BlockRegistry registry;
        for (std::string_view name : registry.AllBuildingList.Names()) names.emplace_back(name);
        return names;
    }();
    const std::vector<std::pair<std::string, std::string>> zones{
        {"Res", "Low"}, {"Res", "High"}, {"Com", "Mid"}, {"Man", "Low"}, {"Man", "Mid"}, {"Office", "High"}};
    // Each seed fixes the whole run, so the seed in a failure message is enough to repeat it.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        CityRig rig(0, TerrainOf);
        rig.context.Get<map::EconomyQueries>().ResearchEffect = [](std::string_view) { return 2.0f; };
        std::mt19937 random(seed);
        // The count must be above 0, since count - 1 would wrap around for an empty list.
        const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
        std::vector<int32_t> land;
        for (const state::Ref<state::TileData>& tile : *rig.City().mapData->TileDataList) {
            if (tile->TerrainType == "Plain") land.push_back(tile->ID);
        }
        // Tiles are taken from this shuffled list through next, so none is used twice. A run uses
        // 60 + 15 + 10 = 85 of them, and the map needs at least that many plains.
        std::shuffle(land.begin(), land.end(), random);
        // The standing city: zones, buildings and a district.
        size_t next = 0;
        for (int i = 0; i < 60; ++i) {
            const auto& [type, wealth] = zones[pick(zones.size())];
            rig.Place(land[next++], type, wealth);
        }
        for (int i = 0; i < 15; ++i) rig.Place(land[next++], buildings[pick(buildings.size())]);
        rig.City().GeneratedRangeList->push_back({state::Text("CBD"), std::vector<int32_t>{land[0], land[1], land[2]}});
        // The full rebuild happens only here. The later placements and removals rely on the
        // changes that Place and Clear make themselves.
        rig.services->Effects().UpdateAllEffect();
        Settle(rig);
        const std::vector<TileEffects> before = Snapshot(rig);

        std::vector<int32_t> placed;
        for (int i = 0; i < 10; ++i) {
            const int32_t id = land[next++];
            const std::string& building = buildings[pick(buildings.size())];
            // The tech is added before the building is placed and cleared only after its removal,
            // so both steps see the same tech and withdraw what was added.
            if (building == "Police" && pick(2) == 0) rig.Tile(id).HaveTech->emplace_back("Patrols");
            rig.Place(id, building);
            placed.push_back(id);
        }
        Settle(rig);
        // The new buildings must have changed something, or the comparison at the end would prove
        // nothing.
        ASSERT_NE(Snapshot(rig), before) << "seed " << seed;
        // Removal in a new order shows that the result does not depend on undoing the placements
        // in reverse.
        std::shuffle(placed.begin(), placed.end(), random);
        for (const int32_t id : placed) {
            rig.Clear(id);
            rig.Tile(id).HaveTech->clear();
        }
        Settle(rig);
        const std::vector<TileEffects> after = Snapshot(rig);
        for (size_t i = 0; i < after.size(); ++i) {
            ASSERT_EQ(after[i], before[i]) << "seed " << seed << ", tile " << i;
        }
    }
}

}  // namespace
}  // namespace veltrane::simulation::testing
