/*
 * Tests the search for a free resource tile and the switching of technologies on buildings. The
 * first fixture records which tiles the camera is sent to, so a test can compare the tile
 * returned, the tile shown and the notices given. The second starts with a city hall and ample
 * money, then logs technology switches through a replaced service, so that refusals and accepted
 * commands can be told apart.
 */
#include "construction/resource_finder.h"
#include "construction/tile_commands.h"
#include "construction/tile_tech.h"
#include "construction_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

class ResourceFinder : public ::testing::Test {
protected:
    ResourceFinder() : f({"........", "........"}) {
        f.context.Get<UiHooks>().FocusTile = [this](const state::TileData& tile) { focused.push_back(tile.ID); };
    }
    // Marks the tiles and sets the map's own iron count to match. The count is assigned, not added
    // to, so a second call would leave it short of the tiles marked.
    void Iron(std::initializer_list<int32_t> xs) {
        for (const int32_t x : xs) f.At(x, 1).ResourceType = "Iron";
        f.City().mapData->IronCount = static_cast<int32_t>(xs.size());
    }
    std::optional<int32_t> Find() {
        Worksite site = f.Site();
        return ResourcesManager::PreBuildResource(site, "IronMine");
    }
    testing::ConstructionFixture f;
    std::vector<int32_t> focused;
};

TEST_F(ResourceFinder, OnlyResourceProducersHaveAFinder) {
    EXPECT_EQ(ResourcesManager::GetResourceNameByBlockType("IronMine"), "Iron");
    EXPECT_EQ(ResourcesManager::GetResourceNameByBlockType("OilWell"), "Oil");
    EXPECT_EQ(ResourcesManager::GetResourceNameByBlockType("Farm"), "");
}

TEST_F(ResourceFinder, AMapWithoutTheResourceSaysSoEachTime) {
    EXPECT_EQ(Find(), std::nullopt);
    // The repeat is the point: two searches must leave two notices, so the finder may not stay
    // silent after the first.
    EXPECT_EQ(Find(), std::nullopt);
    EXPECT_EQ(f.City().ListOneTimeEventData->size(), 2u);
    EXPECT_TRUE(focused.empty());
}

TEST_F(ResourceFinder, TheCameraGoesToTheFirstFreeResourceTile) {
    Iron({1, 3, 5});
    f.At(1, 1).BlockType = "IronMine";
    // Tile 1 already holds a mine, so of 1, 3 and 5 the first free one is 3.
    EXPECT_EQ(Find(), f.Id(3, 1));
    EXPECT_EQ(focused, std::vector<int32_t>{f.Id(3, 1)});
    EXPECT_TRUE(f.City().ListOneTimeEventData->empty());
}

TEST_F(ResourceFinder, WithEveryResourceTileTakenTheCameraGoesToTheLastWithANotice) {
    Iron({1, 3, 5});
    for (const int32_t x : {1, 3, 5}) f.At(x, 1).BlockType = "IronMine";
    EXPECT_EQ(Find(), f.Id(5, 1));
    EXPECT_EQ(f.City().ListOneTimeEventData->size(), 1u);
}

class Technologies : public ::testing::Test {
protected:
    Technologies() : f({"........", "........"}) {
        f.City().NowCityLevel = 5;
        f.City().Money = 1e9f;
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
        f.Services().UpdateTech = [this](state::TileData& tile, std::string_view name, bool on) {
            f.fake.calls.push_back(std::string(on ? "on " : "off ") + std::string(name) + " " + std::to_string(tile.ID));
        };
    }
    testing::ConstructionFixture f;
};

TEST_F(Technologies, AResearchedTechnologyOfTheTilesTypeSwitches) {
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 1), "Police")), "");
    EXPECT_EQ(f.RefusalOf(TechCommand(f.Id(2, 1), "FireTraining", true)), "该地块不能使用这项技术");
    EXPECT_EQ(f.RefusalOf(TechCommand(f.Id(2, 1), "Patrols", true)), "需要先完成这项研究");
    f.fake.finishedResearch.insert("Patrols");
    // The log is shared with the fixture's other fakes, so entries left by the build are dropped
    // before the switch is checked.
    f.fake.calls.clear();
    EXPECT_EQ(f.RefusalOf(TechCommand(f.Id(2, 1), "Patrols", true)), "");
    EXPECT_EQ(f.fake.calls, std::vector<std::string>{"on Patrols " + std::to_string(f.Id(2, 1))});
}

TEST_F(Technologies, ANewTileOfASyncedTypeTakesTheFirstTilesTechnologies) {
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 1), "Police")), "");
    f.At(2, 1).HaveTech->emplace_back("Patrols");
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(4, 1), "Police")), "");
    EXPECT_TRUE(f.At(4, 1).HaveTech->empty());
    // Tile 4 was built before this flag and stays without technologies. Tile 6 comes after it and
    // gets Patrols, which only tile 2 holds, so the copy comes from the first Police tile and not
    // the latest.
    f.City().SetSyncAllUpgradeDictValue("Police", true);
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(6, 1), "Police")), "");
    EXPECT_EQ(f.At(6, 1).HaveTech.Get(), std::vector<state::Text>{"Patrols"});
}

}  // namespace
}  // namespace veltrane::construction
