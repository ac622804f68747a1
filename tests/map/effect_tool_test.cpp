/*
 * Checks how buildings and terrain spread named effects over nearby tiles, and how those names
 * become levels such as Safety or Medical. Tests with buildings place them through the fixture,
 * which applies the effects at once, and read names and levels back from covered tiles.
 * Withdrawing an effect works from the block type, so it has to come before that type is reset,
 * while the full rebuild starts from what stands on the map. Two static rules are asked directly:
 * whether a tile spreads, and how far a type reaches.
 */
#include "effect_city.h"

#include "tables/block_static_data.h"

#include <gtest/gtest.h>

namespace veltrane::map::testing {
namespace {

// The tile between the stations holds the name twice, but its level counts distinct names: 5, not
// 10. The repeats still matter, as they tell when the last source has gone.
TEST(BuildingEffects, ServicesStackByDistinctNamesOnly) {
    EffectCity f(PlainPicture());
    state::TileData& first = f.Place(10, 6, "Police");
    state::TileData& second = f.Place(14, 6, "Police");
    const state::TileData& between = f.At(12, 6);
    EXPECT_EQ(EffectCity::Count(between, "Police"), 2);
    EXPECT_EQ(std::ranges::count(between.GuihuaSpecialEffectList_NoRepeat.Get(), state::Text("Police")), 1);
    EXPECT_EQ(between.Safety, 5);
    EXPECT_EQ(first.SafetySupply, 5);

    // The block type is still Police, so the call knows what to withdraw. One copy goes and Safety
    // stays at 5 until the second goes too.
    f.effects.CalEffect(first, false);
    EXPECT_EQ(EffectCity::Count(between, "Police"), 1);
    EXPECT_EQ(between.Safety, 5);
    f.effects.CalEffect(second, false);
    EXPECT_EQ(EffectCity::Count(between, "Police"), 0);
    EXPECT_EQ(between.Safety, 0);
}

// A full hexagon of r rings holds 1 + 3r(r + 1) tiles: 7 for one ring, 19 for two, 37 for three,
// 91 for five. A map too small for the range would count fewer.
TEST(BuildingEffects, EachSourceCoversItsRange) {
    struct Case {
        std::string type, wealth, technology, name;
        int covered;
    };
    // Desulfation cuts the power station from two rings to one. The last row looks for the
    // technology's name, so name is kept apart from type.
    const std::vector<Case> cases{
        {"Com", "Mid", "", "MidCom", 7},          // ring 1: itself and six neighbours
        {"Man", "", "", "Man", 7},                // an industrial zone without wealth: ring 1
        {"Gov", "", "", "Gov", 37},               // the city hall: three rings
        {"ThermalPowSta", "", "", "ThermalPowSta", 19},
        {"ThermalPowSta", "", "Desulfation", "ThermalPowSta", 7},
        {"Police", "", "", "Police", 91},
        {"Police", "", "Patrols", "Patrols", 91},  // a technology travels with its building
    };
    for (const Case& c : cases) {
        EffectCity f(PlainPicture());
        // This must come before Place, which works out the effects right away.
        if (!c.technology.empty()) f.At(12, 6).HaveTech->emplace_back(c.technology);
        f.Place(12, 6, c.type, c.wealth);
        EXPECT_EQ(f.Covered(c.name), c.covered) << c.type << " " << c.technology;
    }
}

// Parks take the highest level among the names present, while medical, safety and traffic add up
// over them. The pointer to member lets one loop read a different field for each row.
TEST(BuildingEffects, LevelsSumOrTakeTheHighest) {
    struct Case {
        std::vector<std::string> buildings;
        float state::TileData::*level;
        float expected;
    };
    const std::vector<Case> cases{
        {{"LeisurePark", "TechnologyPark"}, &state::TileData::ParkLevel, 3},  // 2 and 3: the highest
        {{"Hospital", "BigHospital"}, &state::TileData::Medical, 20},          // 5 and 15: the sum
        {{"Police", "BigPolice"}, &state::TileData::Safety, 20},
        {{"BusStop", "SubwayStation"}, &state::TileData::Traffic, 21},
        {{"BusStop", "SubwayStation"}, &state::TileData::TrafficPointsVehicleSupply, 21},
    };
    for (const Case& c : cases) {
        EffectCity f(PlainPicture());
        int x = 10;
        for (const std::string& building : c.buildings) f.Place(x++, 6, building);
        EXPECT_EQ(f.At(16, 6).*c.level, c.expected) << c.buildings.front();
    }
}

// The station's own 5 grows by 2 and 3 to 10, and covered tiles receive the raised amount. The
// research list is filled before Place because it is looked up while the effects are worked out.
TEST(BuildingEffects, TechnologiesAddTheirResearchEffect) {
    EffectCity f(PlainPicture());
    f.research = {{"Patrols", 2}, {"PoliceTraining", 3}};
    state::TileData& station = f.At(12, 6);
    station.HaveTech->emplace_back("Patrols");
    station.HaveTech->emplace_back("PoliceTraining");
    f.Place(12, 6, "Police");
    EXPECT_EQ(station.SafetySupply, 10);
    EXPECT_EQ(f.At(14, 6).Safety, 10);
}

TEST(BuildingEffects, MountainAirHealsOnlyUnpollutedTilesAwayFromTheSea) {
    // (5, 2) touches the mountain only; (2, 2) the seaside and the mountain.
    EffectCity f({".,....", "^^..^.", "......", "......"});
    // No building is placed here, so TileEffectUpdate has to be called by hand. The asserts
    // confirm that the picture gave this tile a mountain and no sea before its level is judged.
    state::TileData& hill = f.At(5, 2);
    ASSERT_TRUE(hill.TerrainEffectDic->contains("Mountain"));
    ASSERT_FALSE(hill.IsNearSea());
    f.effects.TileEffectUpdate(hill);
    EXPECT_EQ(hill.Medical, 5);
    hill.Pollution = 1;
    f.effects.TileEffectUpdate(hill);
    EXPECT_EQ(hill.Medical, 0);

    state::TileData& shore = f.At(2, 2);
    ASSERT_TRUE(shore.IsNearSea());
    f.effects.TileEffectUpdate(shore);
    EXPECT_EQ(EffectCity::Count(shore, "BesideSea"), 1);
    EXPECT_EQ(EffectCity::Count(shore, "BesideMountain"), 0);
}

// The farm stands first, with nothing to pollute it, so placing the industry must update the
// farm's tile too, and clearing it must take away both the 60 and the name.
TEST(BuildingEffects, AFarmBesideLowTechIndustryIsPollutedWhileItLasts) {
    EffectCity f(PlainPicture(9, 5));
    state::TileData& farm = f.Place(4, 2, "Farm");
    f.Place(6, 2, "Man", "Low");
    EXPECT_EQ(farm.ManPollution, 60);
    EXPECT_EQ(EffectCity::Count(farm, "FarmPollution"), 1);

    f.Clear(6, 2);
    EXPECT_EQ(farm.ManPollution, 0);
    EXPECT_EQ(EffectCity::Count(farm, "FarmPollution"), 0);
}

TEST(BuildingEffects, IndustryPollutionIsTheHighestNotTheSum) {
    EffectCity f(PlainPicture(9, 5));
    f.Place(4, 2, "Man", "Low");
    f.Place(6, 2, "Man", "Mid");
    EXPECT_EQ(f.At(5, 2).ManPollution, 60);
}

// Withdrawn on date 100, the school leaves 100 + 32 = 132 on covered tiles, its own included.
// Range alone decides: the tile without the name gets it too, while (0, 0) lies outside and keeps
// 0.
TEST(BuildingEffects, WithdrawingASchoolHoldsBackEducationOfEveryCoveredTile) {
    EffectCity f(PlainPicture());
    f.city.Date = 100;
    state::TileData& school = f.Place(12, 6, "BigPrimarySchool");
    state::TileData& stranger = f.At(14, 6);
    stranger.GuihuaSpecialEffectList->clear();  // the name is not there, the date is still set
    f.effects.CalEffect(school, false);
    EXPECT_EQ(stranger.NoEduRefreshDate, 132);
    EXPECT_EQ(f.At(12, 6).NoEduRefreshDate, 132);
    EXPECT_EQ(f.At(0, 0).NoEduRefreshDate, 0);
}

TEST(BuildingEffects, ATileLeftWithoutNamesHasNoLevelsAndIsNotRedrawn) {
    EffectCity f(PlainPicture(9, 5));
    state::TileData& park = f.Place(4, 2, "StreetPark");
    state::TileData& covered = f.At(6, 2);
    EXPECT_EQ(covered.ParkLevel, 1);
    // The flag and the redraw list are reset after placing, so what they show later comes from the
    // withdrawal.
    covered.IsUpdateBuildingLandPrice = false;
    f.redraws.redrawn.clear();
    f.effects.CalEffect(park, false);
    EXPECT_EQ(covered.ParkLevel, 0);
    EXPECT_TRUE(covered.IsUpdateBuildingLandPrice);
    EXPECT_TRUE(covered.GuihuaSpecialEffectList_NoRepeat->empty());
    EXPECT_EQ(std::ranges::count(f.redraws.redrawn, covered.ID), 0);
}

// Order of placing would give Police, StreetPark, Police; the second Police joins the first
// instead of going to the end.
TEST(BuildingEffects, EqualNamesStandTogetherInOrderOfFirstAppearance) {
    EffectCity f(PlainPicture());
    f.Place(10, 6, "Police");
    f.Place(12, 6, "StreetPark");
    f.Place(14, 6, "Police");
    const std::vector<state::Text> expected{"Police", "Police", "StreetPark"};
    EXPECT_EQ(*f.At(12, 6).GuihuaSpecialEffectList, expected);
}

TEST(BuildingEffects, TheFullRebuildForgetsWhatNoLongerStands) {
    EffectCity f(PlainPicture());
    f.Place(12, 6, "Police");
    state::TileData& covered = f.At(14, 6);
    const std::vector<state::Text> names = *covered.GuihuaSpecialEffectList;
    f.effects.UpdateAllEffect();
    EXPECT_EQ(*covered.GuihuaSpecialEffectList, names);
    EXPECT_EQ(covered.Safety, 5);

    // The station went without its effects being withdrawn (an old save): the rebuild clears
    // the names and the levels it left.
    f.At(12, 6).BlockType = "none";
    f.effects.UpdateAllEffect();
    EXPECT_TRUE(covered.GuihuaSpecialEffectList->empty());
    EXPECT_TRUE(covered.GuihuaSpecialEffectList_NoRepeat->empty());
    EXPECT_EQ(covered.Safety, 0);
}

// What spreads is what stands: nothing under construction, closed, planned or empty, no zone
// waiting for its first building; a built zone whose density was raised stands while it waits.
TEST(BuildingEffects, OnlyAStandingBuildingSpreadsItsEffects) {
    struct Case {
        const char* what;
        const char* type;
        bool allowBuild, isBuilding, isClose, isBlueprint;
        int32_t nowLevel, maxLevel;
        bool spreads;
    };
    // The levels separate rows that are otherwise alike: with AllowBuild set, 1 of 1 is a zone
    // still without a building, while 1 of 2 has one standing that may grow. IsBuilding rules a
    // tile out in both situations.
    const std::vector<Case> cases{
        {"a built zone", "Man", false, false, false, false, 1, 1, true},
        {"a zone waiting for its first building", "Man", true, false, false, false, 1, 1, false},
        {"a zone under construction", "Res", false, true, false, false, 1, 1, false},
        {"a built zone raised to a higher density", "Res", true, false, false, false, 1, 2, true},
        {"a raised zone rebuilding", "Res", false, true, false, false, 2, 2, false},
        {"a closed building", "Police", false, false, true, false, 0, 0, false},
        {"a blueprint", "Police", false, false, false, true, 0, 0, false},
        {"an income building under construction", "Refinery", false, true, false, false, 0, 0, false},
        {"an empty tile", "none", false, false, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        state::TileData tile;
        tile.BlockType = c.type;
        tile.AllowBuild = c.allowBuild;
        tile.IsBuilding = c.isBuilding;
        tile.IsClose = c.isClose;
        tile.IsBlueprint = c.isBlueprint;
        tile.NowLevel = c.nowLevel;
        tile.MaxLevel = c.maxLevel;
        EXPECT_EQ(EffectTool_V2::Spreads(tile), c.spreads) << c.what;
    }
}

// The full rebuild keeps the order the names had, so a city opened again lists them as played.
TEST(BuildingEffects, TheFullRebuildKeepsTheOrderOfTheNames) {
    // The park is placed first but further along the row, so a rebuild that merely took buildings
    // tile by tile could put Police in front of it.
    EffectCity f(PlainPicture());
    f.Place(14, 6, "StreetPark");
    f.Place(10, 6, "Police");
    state::TileData& covered = f.At(12, 6);
    const std::vector<state::Text> played = *covered.GuihuaSpecialEffectList;
    ASSERT_EQ(played.front(), "StreetPark");
    f.effects.UpdateAllEffect();
    EXPECT_EQ(*covered.GuihuaSpecialEffectList, played);
}

// These rings match the tile counts above, such as 3 for 37 tiles. An empty tile's type throws
// instead of giving 0, so callers must rule it out first.
TEST(BuildingEffects, RangesOfBlockTypes) {
    EXPECT_EQ(EffectTool_V2::ReturnEffectRange("Gov"), 3);
    EXPECT_EQ(EffectTool_V2::ReturnEffectRange("Police"), 5);
    EXPECT_EQ(EffectTool_V2::ReturnEffectRange("ThermalPowSta"), 2);
    EXPECT_THROW(EffectTool_V2::ReturnEffectRange("none"), tables::TableReadError);
}

}  // namespace
}  // namespace veltrane::map::testing
