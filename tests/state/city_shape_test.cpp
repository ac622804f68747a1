/*
 * Checks the line between a city that is refused and one that opens. Each case changes a valid
 * blank city in one way, asks CityShapeProblem directly, then encodes the city and decodes it
 * again. The round trip shows that DecodeSave applies the same rule to what is stored, so a
 * refused city has to be encodable even with nil tiles or missing lists. An empty string means
 * that there is no problem.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "state/city_shape.h"
#include "state/save_codec.h"

namespace veltrane::state {
namespace {

GameData BlankCity() {
    GameData city;
    // Size 0 has 715 tiles, with ids from 0 to 714; the expected messages below rely on these
    // numbers.
    city.mapData->TileDataListInit(0);
    city.mapData->TileLandPriceSort();
    return city;
}

// Takes a position in the tile list, not an id. The two agree in a fresh city but not once a case
// swaps tiles or changes an ID.
TileData& Tile(GameData& city, std::size_t i) { return *(*city.mapData->TileDataList)[i]; }

// A city that decodes but is not one the game can open is refused, naming the first problem.
TEST(CityShape, ACityThatMakesNoSenseIsRefusedNamingItsFirstProblem) {
    struct Case {
        const char* what;
        std::function<void(GameData&)> damage;
        const char* problem;
    };
    // The messages are compared word for word, numbers included. For example, pop_back leaves 714
    // of 715 tiles, and both changes to tile 5 name the cell where it belongs, (-27, -1), not
    // where it was moved.
    const Case cases[] = {
        {"no map", [](GameData& c) { c.mapData.reset(); }, "the city has no map"},
        {"a size beyond 4", [](GameData& c) { c.MapSize = 7; }, "the map size 7 is not 0 to 4"},
        {"a negative size", [](GameData& c) { c.MapSize = -1; }, "the map size -1 is not 0 to 4"},
        {"the map of another size", [](GameData& c) { c.mapData->Size = 3; }, "the map's size 3 is not the city's map size 0"},
        {"no tile list", [](GameData& c) { c.mapData->TileDataList.SetNull(); }, "the map has no tile list"},
        {"a tile too few", [](GameData& c) { c.mapData->TileDataList->pop_back(); }, "the map holds 714 tiles, but size 0 has 715"},
        {"a nil tile", [](GameData& c) { (*c.mapData->TileDataList)[4].reset(); }, "tile 4 of the tile list is nil"},
        {"a repeated id", [](GameData& c) { Tile(c, 1).ID = 0; }, "two tiles have the id 0"},
        {"a negative id", [](GameData& c) { Tile(c, 3).ID = -4; }, "tile 3 has the id -4 (ids run 0 to 714)"},
        {"an id beyond the map", [](GameData& c) { Tile(c, 3).ID = 715; }, "tile 3 has the id 715 (ids run 0 to 714)"},
        {"a tile off its cell", [](GameData& c) { Tile(c, 5).CorY += 1; }, "tile 5 is not on its grid cell (-27, -1)"},
        {"a cell between cells", [](GameData& c) { Tile(c, 5).CorX += 0.5f; }, "tile 5 is not on its grid cell (-27, -1)"},
        {"an unknown terrain", [](GameData& c) { Tile(c, 8).TerrainType = "Lava"; }, "tile 8 has the unknown terrain \"Lava\""},
        {"no terrain", [](GameData& c) { Tile(c, 8).TerrainType.SetNull(); }, "tile 8 has the unknown terrain \"\""},
        {"nil in the land-price order", [](GameData& c) { c.mapData->LandPrice_SortedTiles->push_back(nullptr); },
         "the land-price order holds nil"},
    };
    for (const Case& c : cases) {
        GameData city = BlankCity();
        c.damage(city);
        EXPECT_EQ(CityShapeProblem(city), c.problem) << c.what;
        Decoded<GameData> read = DecodeSave(EncodeSave(city).view());
        EXPECT_FALSE(read) << c.what;
        // Decoding puts its own words in front of the shape problem, so the cause still reaches
        // the caller unchanged.
        EXPECT_EQ(read.error, std::string("not a city the game can open: ") + c.problem) << c.what;
    }
}

// What an older save may hold, and what the repair mends, opens.
TEST(CityShape, WhatOlderSavesHoldStillOpens) {
    struct Case {
        const char* what;
        std::function<void(GameData&)> change;
    };
    // Some cases sit close to refused ones: a map of Size 2 in a city of size 0 opens, while Size
    // 3 does not, and tiles may be listed in another order as long as their ids stay unique and in
    // range.
    const Case cases[] = {
        {"a new city", [](GameData&) {}},
        {"the range tables' size 2 for a size-0 city", [](GameData& c) { c.mapData->Size = 2; }},
        {"tiles listed out of id order", [](GameData& c) { std::swap((*c.mapData->TileDataList)[0], (*c.mapData->TileDataList)[714]); }},
        {"mountain variants and seaside", [](GameData& c) { Tile(c, 2).TerrainType = "Mountain4"; Tile(c, 3).TerrainType = "Seaside"; }},
        {"missing collections", [](GameData& c) {
             c.mapData->LandPrice_SortedTiles.SetNull();
             c.mapData->ID_To_TileData.SetNull();
             c.TradeDataList.SetNull();
             c.HistoryDatas.SetNull();
             Tile(c, 6).SatisfactionDic.SetNull();
         }},
        {"stale lookups", [](GameData& c) { c.mapData->ID_To_TileData->clear(); }},
        {"an old resource", [](GameData& c) { Tile(c, 9).ResourceType = "Coal"; }},
    };
    for (const Case& c : cases) {
        GameData city = BlankCity();
        c.change(city);
        EXPECT_EQ(CityShapeProblem(city), "") << c.what;
        Decoded<GameData> read = DecodeSave(EncodeSave(city).view());
        // The decoder's error is printed on failure, as it names the rule that refused the city.
        EXPECT_TRUE(read) << c.what << ": " << read.error;
    }
    GameData largest;
    largest.mapData->TileDataListInit(4);
    // Set to match the list made for size 4, because a map and a city that disagree on size are
    // refused.
    largest.MapSize = 4;
    EXPECT_EQ(CityShapeProblem(largest), "");
}

}  // namespace
}  // namespace veltrane::state
