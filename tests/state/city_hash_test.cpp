/*
 * Checks which changes to a city move its play hash and which do not. Each case alters one fresh
 * SmallCity, and its play hash is compared with that of an untouched one. The whole-city hash must
 * change in all cases, which proves that an ignored change did reach the encoding and was left out
 * on purpose.
 */
#include "state/city_hash.h"

#include "state/map_data.h"
#include "state/save_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace veltrane::state {
namespace {

GameData SmallCity() {
    GameData city;
    city.mapData->TileDataListInit(0);
    city.mapData->TileLandPriceSort();
    // One snapshot under key 0, because the snapshot cases below reach into it without checking
    // that it exists.
    city.SimpleTileDataDict->insert_or_assign(0, std::vector<Ref<SimpleTileData>>{std::make_shared<SimpleTileData>()});
    return city;
}

// The play hash leaves out what the clock and the interface wrote, and only that; taking it
// leaves the city as it was; both taken from one encoding are the two taken apart.
TEST(PlayHash, LeavesOutTheClocksAndTheInterfacesFiguresAndNothingElse) {
    struct Case {
        const char* name;
        // Applied to a fresh city, so cases do not add up. The flag below is true where the play
        // hash has to change.
        std::function<void(GameData&)> change;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"the moment of the save", [](GameData& c) { c.SaveDate.ticks = 12345; }, false},
        {"the play time", [](GameData& c) { c.TotalPlayTime = 99; }, false},
        {"the save slot's title", [](GameData& c) { c.DisplayName = Text("Bay 2"); }, false},
        {"a one-line notice waiting", [](GameData& c) { c.AddListOneTimeEventData("a notice"); }, false},
        {"a one-way mark", [](GameData& c) { c.HaveLookCityIncome = true; }, true},
        {"a building picture", [](GameData& c) { (*c.mapData->TileDataList)[3]->BlockImage = Text("Res1_2"); }, false},
        {"a notice waiting in the player's language", [](GameData& c) { c.AddListOneTimeEventData("Research complete: Plot Swap."); }, false},
        {"a trip line", [](GameData& c) { (*c.mapData->TileDataList)[3]->TrafficPathRecord->emplace_back(); }, false},
        {"a snapshot's pictures", [](GameData& c) {
             // Changes both pictures and the layer together; the next case alters the block type
             // of the same snapshot and must count.
             SimpleTileData& shot = *(**c.SimpleTileDataDict->find(0))[0];
             shot.GridImage = Text("BottomLevel1");
             shot.BuildingImage = Text("Gov1");
             shot.BuildingLayer = 7;
         }, false},
        {"a snapshot's block type", [](GameData& c) { (**c.SimpleTileDataDict->find(0))[0]->BlockType = Text("Gov"); }, true},
        {"the money", [](GameData& c) { c.Money += 1; }, true},
        {"a tile's jobs", [](GameData& c) { (*c.mapData->TileDataList)[3]->LowWork = 5; }, true},
    };
    const std::string base = PlayHash(SmallCity());
    for (const Case& c : cases) {
        GameData city = SmallCity();
        c.change(city);
        // Encoded before and after the hashing, since taking a hash must not alter the city.
        const ByteBuffer before = EncodeCity(city);
        EXPECT_EQ(PlayHash(city) != base, c.counts) << c.name;
        EXPECT_EQ(CityHash(city) != CityHash(SmallCity()), true) << c.name << ": the whole hash sees it";
        const CityHashes both = HashesOf(city);
        EXPECT_EQ(both.city, CityHash(city)) << c.name;
        EXPECT_EQ(both.play, PlayHash(city)) << c.name;
        const ByteBuffer after = EncodeCity(city);
        // The form with four iterators also compares the lengths, so a longer or shorter encoding
        // fails too.
        EXPECT_TRUE(std::equal(before.view().begin(), before.view().end(), after.view().begin(), after.view().end())) << c.name;
    }
}

}  // namespace
}  // namespace veltrane::state
