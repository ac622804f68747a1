/*
 * Checks the founding of the city hall and the figures of the zone page. Founding is tried on each
 * kind of land, on an occupied tile and under the tutorial, reading the refusal's text key first
 * and then the city's flags, records and effects.
 */
#include "construction/city_hall.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

// Rows count up from the last string, so "~~~~" is y 0 and the plain row "...." is y 2, the one
// where founding succeeds.
std::vector<std::string> Picture() { return {"^^^^", "....", ",,,,", "~~~~"}; }

TEST(CityHallPage, FoundsTheCityHallFreeOnPlainLandOnly) {
    testing::ConstructionFixture f(Picture());
    const float money = f.City().Money;
    for (const int32_t y : {0, 1, 3}) EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(1, y))), "只能在平原建立市政厅") << y;
    ASSERT_EQ(f.RefusalOf(CityHallCommand(f.Id(1, 2))), "");
    const state::TileData& gov = f.At(1, 2);
    EXPECT_EQ(gov.BlockType, "Gov");
    EXPECT_TRUE(f.City().mapData->HaveGov);
    EXPECT_EQ(f.City().Money, money);
    EXPECT_EQ(f.City().GetBlockTypeRecordList("Gov"), std::vector<int32_t>{gov.ID});
    EXPECT_EQ(f.fake.effects[gov.ID], 1);
    EXPECT_EQ(f.City().FirstBuildBlockTypeList->front(), "Gov");
    EXPECT_EQ(f.fake.calls.back(), "windows closed");
    EXPECT_EQ(testing::RegistryFaults(f.City()), "");
    // (2, 2) is plain land too, so this refusal comes from the hall that already stands.
    EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(2, 2))), "市政厅已经建立");
}

TEST(CityHallPage, WhatStoodOnTheTileIsClearedFirst) {
    testing::ConstructionFixture f(Picture());
    state::TileData& tile = f.At(1, 2);
    tile.BlockType = "Police";
    tile.HaveFacilities->emplace_back("BusStation");
    // Counted by hand as already pushed: 1 - 1 + 1 leaves 1, while clearing without withdrawing
    // would end at 2.
    f.fake.effects[tile.ID] = 1;
    ASSERT_EQ(f.RefusalOf(CityHallCommand(tile.ID)), "");
    EXPECT_EQ(tile.BlockType, "Gov");
    EXPECT_TRUE(tile.HaveFacilities->empty());
    EXPECT_EQ(f.fake.effects[tile.ID], 1);
    EXPECT_EQ(testing::RegistryFaults(f.City()), "");
}

TEST(CityHallPage, TheTutorialWaitsForItsStepAndItsTile) {
    testing::ConstructionFixture f(Picture());
    f.City().OpenTutorial = true;
    EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(1, 2))), "请先完成前置教程");
    // Once this hook allows the step, the tile is checked next. (1, 2) is refused here although it
    // takes a city hall outside the tutorial.
    f.context.Get<UiHooks>().AllowBuildCityHall = [] { return true; };
    EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(1, 2))), "请在指定位置建造市政厅");
}

TEST(ZonePageFigures, LevelNamesAndTheCostLine) {
    testing::ConstructionFixture f(Picture());
    const Worksite site = f.Site();
    EXPECT_EQ(ZonePage::BlockLevelToCNStr(site, 4), site.T("超高"));
    EXPECT_EQ(ZonePage::BlockLevelToCNStr(site, 1), site.T("低"));
    // Level 5 has no name of its own and falls back to that of level 1.
    EXPECT_EQ(ZonePage::BlockLevelToCNStr(site, 5), site.T("低"));
    EXPECT_EQ(ZonePage::CostOf("Gov").line, ZonePage::CostLine::Unchanged);
    EXPECT_EQ(ZonePage::CostOf("Res").line, ZonePage::CostLine::Hidden);
    const ZonePage::Cost nuclear = ZonePage::CostOf("NuclearPowSta");
    EXPECT_EQ(nuclear.line, ZonePage::CostLine::Shown);
    EXPECT_FLOAT_EQ(nuclear.value, 12000);
}

}  // namespace
}  // namespace veltrane::construction
