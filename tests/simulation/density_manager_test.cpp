/*
 * Checks how a tile's density level moves with its residents or workers, and how its maximum level
 * is raised, paid for and lowered. Zone prepares a tile, and the tests then drive DensityManager
 * directly, except for one that lets the running clock do it. Two levels are in play: NowLevel
 * follows the tile's progress from day to day, while MaxLevel caps it and changes through upgrades
 * and DensityDown. Hooks record payments, alerts and reminders, so the tests can see side effects
 * as well as tile fields. UpgradedTiles is shared between upgrade attempts and has to be cleared
 * to stand for a new day.
 */
#include "city_rig.h"

#include "map/zone_demand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

// A zone tile of the rig with a progress and a maximum level.
state::TileData& Zone(CityRig& rig, int32_t id, std::string_view type, std::string_view wealth, int32_t now,
                      int32_t max) {
    state::TileData& tile = rig.Place(id, type, wealth);
    tile.NowLevel = now;
    tile.MaxLevel = max;
    // The limit is worked out from the tile itself, so the levels must be set first. A low-wealth
    // home with both levels at 1 gets 500.
    tile.BlockLimit = tables::BlockStaticData::BlockLimitValue(tile, 0);
    return tile;
}

TEST(Density, TheLevelFollowsTheProgressUpToTheMaximum) {
    struct Case {
        float residents;
        int32_t max, level;
    };
    // The steps lie just above 500 and 1500: 500 residents stay at level 1 and 501 reach 2, 1500
    // stay at 2 and 1501 reach 3. One update can climb several levels, as 6000 goes from 1 to 4.
    // In the last row 2000 would be enough for level 3, but the maximum of 2 holds it back.
    const std::vector<Case> cases{{500, 4, 1}, {501, 4, 2}, {1500, 4, 2}, {1501, 4, 3}, {6000, 4, 4}, {2000, 2, 2}};
    for (const Case& c : cases) {
        CityRig rig;
        state::TileData& home = Zone(rig, 100, "Res", "Low", 1, c.max);
        home.PopulationStatic = c.residents;
        rig.context.Get<DensityManager>().UpdateDensityLevel(rig.context, home, true);
        EXPECT_EQ(home.NowLevel, c.level) << c.residents << " of at most level " << c.max;
    }
}

TEST(Density, AShortfallLowersTheLevelOnTheNinetyFirstDay) {
    CityRig rig;
    DensityManager& density = rig.context.Get<DensityManager>();
    state::TileData& home = Zone(rig, 100, "Res", "Low", 3, 3);
    std::vector<std::string> reminders;
    rig.Hooks().TaskManager.AddDensityDownAlert = [&](state::TileData&, std::string_view kind) { reminders.emplace_back(kind); };
    // Level 3 needs more than 1500 residents, so 1400 is a shortfall. DensityProtect counts the
    // days of it, here up to 40.
    home.PopulationStatic = 1400;
    for (int day = 0; day < 40; ++day) density.UpdateDensityLevel(rig.context, home, true);
    home.PopulationStatic = 2000;  // back at level 3 for a while: the count stays
    for (int day = 0; day < 10; ++day) density.UpdateDensityLevel(rig.context, home, true);
    EXPECT_EQ(home.DensityProtect, 40);
    home.PopulationStatic = 1400;
    // With the last argument false the call does not count as a new day, so repeated calls leave
    // the count at 40.
    for (int day = 0; day < 10; ++day) density.UpdateDensityLevel(rig.context, home, false);  // the same day
    EXPECT_EQ(home.DensityProtect, 40);
    // The count goes on from 40 instead of starting again, and 40 + 50 = 90 is still tolerated.
    for (int day = 0; day < 50; ++day) density.UpdateDensityLevel(rig.context, home, true);
    EXPECT_EQ(home.DensityProtect, 90);
    EXPECT_EQ(home.NowLevel, 3);
    // The next counted day is the 91st: the level drops by one and the count returns to 0 for the
    // new level.
    density.UpdateDensityLevel(rig.context, home, true);
    EXPECT_EQ(home.NowLevel, 2);
    EXPECT_EQ(home.DensityProtect, 0);
    EXPECT_EQ(reminders.front(), "Population");
    EXPECT_EQ(EffectCityCount(rig, 113, "LowRes"), 1);  // withdrawn and pushed again, once
}

TEST(Density, ARiseWithdrawsTheEffectsOnlyWhenAConstructionStarts) {
    CityRig rig;
    DensityManager& density = rig.context.Get<DensityManager>();
    state::TileData& home = Zone(rig, 100, "Res", "Low", 1, 3);
    // A home of 1000 residents belongs at level 2. AllowBuild is not set, so the level changes at
    // once without a construction and the effect on tile 113 stays in place.
    home.PopulationStatic = 1000;
    density.UpdateDensityLevel(rig.context, home, true);
    EXPECT_EQ(home.NowLevel, 2);
    EXPECT_FALSE(home.IsBuilding);
    EXPECT_EQ(EffectCityCount(rig, 113, "LowRes"), 1);

    // The permission lets this rise start a construction and is used up by it, so a further rise
    // needs a new one.
    home.AllowBuild = true;
    home.PopulationStatic = 2000;
    density.UpdateDensityLevel(rig.context, home, true);
    EXPECT_EQ(home.NowLevel, 3);
    EXPECT_TRUE(home.IsBuilding);
    EXPECT_FALSE(home.AllowBuild);
    EXPECT_EQ(EffectCityCount(rig, 113, "LowRes"), 0);  // the construction's end pushes them again
}

TEST(Density, UpgradeCosts) {
    struct Case {
        std::string type, wealth;
        int32_t level;
        float cost;
    };
    const std::vector<Case> cases{
        {"Res", "Low", 1, 5000}, {"Res", "Low", 2, 67500}, {"Office", "High", 3, 900000}, {"Man", "High", 1, 10000},
        {"Com", "Mid", 1, 10000},
    };
    // The cost needs no city: type, wealth and level on a bare tile decide it. The level given is
    // the one the raise starts from.
    for (const Case& c : cases) {
        state::TileData tile;
        tile.BlockType = c.type;
        tile.WealthLevel = c.wealth;
        tile.NowLevel = c.level;
        tile.MaxLevel = c.level;
        EXPECT_EQ(DensityManager::BlockUpgradeCost(tile, 1), c.cost) << c.wealth << c.type << c.level;
    }
}

TEST(Density, WhoMayRaiseTheMaximumLevel) {
    struct Case {
        std::string what;
        int32_t now, cityLevel;
        float happiness, landPrice;
        bool freeUpgrade, ok;
    };
    // The first row passes, and the refused rows fall short on city level, happiness or land
    // price. City level 4 opens density 2 and level 7 opens density 3. Happiness must reach 100,
    // and the land price for density 2 must reach 200, so 99 and 199 fail.
    const std::vector<Case> cases{
        {"a full, happy tile at level 1", 1, 4, 100, 500, false, true},
        {"density 2 needs city level 4", 1, 3, 100, 500, false, false},
        {"density 3 needs city level 7", 2, 6, 100, 2000, false, false},
        {"density 3 at city level 7", 2, 7, 100, 2000, false, true},
        {"not happy enough", 1, 4, 99, 500, false, false},
        {"land price below ResLow2", 1, 4, 100, 199, false, false},
        {"the developer switch allows it all", 1, 0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        CityRig rig;
        state::TileData& home = Zone(rig, 100, "Res", "Low", c.now, c.now);
        // The tile is filled to its limit, so lack of residents cannot be the reason for a
        // refusal.
        home.PopulationStatic = home.BlockLimit;
        home.Happiness = c.happiness;
        home.LandPrice = c.landPrice;
        rig.City().NowCityLevel = c.cityLevel;
        rig.manager->SysData().FreeUpgrade_V2 = c.freeUpgrade;
        EXPECT_EQ(rig.context.Get<DensityManager>().CanUpgradeDensity(rig.context, home, false, false), c.ok) << c.what;
    }
}

TEST(Density, AClickAnswersWithTheSliderOrAnExplanation) {
    CityRig rig;
    std::vector<std::string> alerts, sliders;
    rig.Hooks().EventManager.AddAlert = [&](const std::string& text) { alerts.push_back(text); };
    rig.Hooks().SliderWindowClass.OpenRaiseMaxLevel = [&](std::string_view type) { sliders.emplace_back(type); };
    DensityManager& density = rig.context.Get<DensityManager>();

    // A tile at level 4 has nowhere to rise and a park has no density, so both clicks are answered
    // with an alert.
    state::TileData& top = Zone(rig, 100, "Res", "Low", 4, 4);
    EXPECT_FALSE(density.CanUpgradeDensity(rig.context, top, true, false));
    state::TileData& park = rig.Place(102, "StreetPark");
    EXPECT_FALSE(density.CanUpgradeDensity(rig.context, park, true, false));
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], "Already at the highest density level, or density upgrades do not apply");

    state::TileData& home = Zone(rig, 300, "Res", "Low", 1, 1);
    // A price of 300 meets the required 200 while other conditions fail, so one message has to
    // show both a met and an unmet condition.
    home.LandPrice = 300;
    EXPECT_FALSE(density.CanUpgradeDensity(rig.context, home, true, false));
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_NE(alerts[2].find("(Not Met)"), std::string::npos) << alerts[2];
    EXPECT_NE(alerts[2].find("200<Color=#209820>(Met)"), std::string::npos) << alerts[2];

    rig.manager->SysData().FreeUpgrade_V2 = true;
    EXPECT_TRUE(density.CanUpgradeDensity(rig.context, home, true, false));
    // Exactly one entry also shows that the refused clicks before it opened no slider.
    EXPECT_EQ(sliders, std::vector<std::string>{"Res"});
    // The last argument adds demand to the conditions, and the developer switch does not waive
    // that one.
    EXPECT_FALSE(density.CanUpgradeDensity(rig.context, home, true, true));  // there is no demand
}

TEST(Density, APaidUpgradeOnceADay) {
    CityRig rig;
    rig.manager->SysData().FreeUpgrade_V2 = true;
    std::vector<float> paid;
    rig.Hooks().MoneyTool.MoneyChange = [&](float value) { paid.push_back(value); };
    int lackOfMoney = 0;
    rig.Hooks().AlertWindowClass.LackOfMoney = [&] { ++lackOfMoney; };
    DensityManager& density = rig.context.Get<DensityManager>();
    state::TileData& home = Zone(rig, 100, "Res", "Low", 1, 1);
    EXPECT_TRUE(density.CtrlDensityUp(rig.context, home, true));
    // The charge matches the level 1 price of low-wealth homes in UpgradeCosts, passed as a
    // negative change of money.
    EXPECT_EQ(paid, std::vector<float>{-5000});
    EXPECT_EQ(home.MaxLevel, 2);
    EXPECT_EQ(home.BlockLimit, 1500);
    // The upgrade raises the cap and the limit, and grants the permission that lets a later rise
    // in level start a construction.
    EXPECT_TRUE(home.AllowBuild);
    EXPECT_FALSE(density.CtrlDensityUp(rig.context, home, true));  // already tried today

    state::TileData& poor = Zone(rig, 300, "Res", "High", 1, 1);
    rig.City().Money = 100;
    EXPECT_FALSE(density.CtrlDensityUp(rig.context, poor, true));
    EXPECT_EQ(lackOfMoney, 1);
    rig.City().Money = 1e9f;
    EXPECT_FALSE(density.CtrlDensityUp(rig.context, poor, true));  // the refused attempt used up the day
    // UpgradedTiles remembers the tiles already tried today, refused ones included. Emptying it
    // stands for the next day, and now the same tile goes through.
    density.UpgradedTiles.clear();
    EXPECT_TRUE(density.CtrlDensityUp(rig.context, poor, true));
}

TEST(Density, TheOfficerTriesAKindAtMostEveryFourDays) {
    CityRig rig;
    rig.manager->SysData().FreeUpgrade_V2 = true;
    rig.context.Get<GameSceneFlags>().GameSceneInit = true;
    DensityManager& density = rig.context.Get<DensityManager>();
    state::TileData& home = Zone(rig, 100, "Res", "Low", 1, 1);
    std::vector<float> attempts;
    // The date of each payment is recorded instead of its amount, so the list shows on which days
    // the officer acted.
    rig.Hooks().MoneyTool.MoneyChange = [&](float) { attempts.push_back(rig.City().Date); };
    for (float day = 0; day <= 110; ++day) {
        rig.City().Date = day;
        // The daily record and both levels are reset so that neither can block an attempt. What
        // remains is the waiting time between attempts: 100, 104 and 108, with 112 past the end of
        // the loop.
        density.UpgradedTiles.clear();
        home.NowLevel = 1;
        home.MaxLevel = 1;
        if (day >= 100) density.AutoUpgrade(rig.context, home);
    }
    EXPECT_EQ(attempts, (std::vector<float>{100, 104, 108}));
}

// The officer's raises come with the clock's redraw of the built tiles, view or none: a
// qualifying tile of a kind in demand rises on the first day the officer works.
TEST(Density, TheOfficerRaisesQualifyingTilesAsTheClockRedrawsThemWithoutAMapView) {
    CityRig rig;
    rig.City().GameSpeed = 5;
    rig.City().AutoUpgradeDensity = true;
    rig.manager->SysData().FreeUpgrade_V2 = true;
    rig.Place(300, "Police").LowWork = 100;  // jobs, so that low-wealth homes are in demand
    state::TileData& home = Zone(rig, 100, "Res", "Low", 1, 1);
    // A full home together with the free-upgrade switch leaves demand as the condition that the
    // jobs above must meet.
    home.PopulationStatic = home.BlockLimit;
    std::vector<float> paid;
    rig.Hooks().MoneyTool.MoneyChange = [&](float value) { paid.push_back(value); };
    // The loop below advances one frame at a time and stops at the first payment, so Date is then
    // the day of the raise. The bound of day 5 ends it if no raise comes.
    rig.StartClock();
    while (paid.empty() && rig.City().Date < 5) rig.Frames(1);
    ASSERT_EQ(paid, std::vector<float>{-5000});
    EXPECT_EQ(rig.City().Date, 1);
    EXPECT_EQ(home.MaxLevel, 2);
}

TEST(Density, LoweringALevelOneTileEmptiesIt) {
    CityRig rig;
    state::TileData& home = Zone(rig, 100, "Res", "Low", 1, 2);
    home.PopulationStatic = 400;
    home.Happiness = 70;
    state::TileData& work = rig.Place(102, "Com", "Low");
    // The flow is written on both tiles, as an outgoing record of the home and an incoming one of
    // the workplace.
    rig.services->Records().ChangeFlow(map::FlowKind::Work, home, work, 20);
    rig.context.Get<DensityManager>().DensityDown(rig.context, home);
    // Level 1 is the lowest, so NowLevel cannot drop. The maximum falls from 2 to 1 and the tile
    // loses its residents and happiness instead.
    EXPECT_EQ(home.NowLevel, 1);
    EXPECT_EQ(home.MaxLevel, 1);
    EXPECT_EQ(home.BlockLimit, 500);
    EXPECT_EQ(home.PopulationStatic, 0);
    EXPECT_EQ(home.Happiness, 0);
    // Both ends of the flow must go. An entry left at the workplace would count workers from a
    // home that has none.
    EXPECT_TRUE(home.OutForWorkRecord->empty());
    EXPECT_TRUE(work.ComeForWorkRecord->empty());
}

TEST(Density, LevelNamesAndDemands) {
    CityRig rig;
    EXPECT_EQ(map::BlockLevelToCNStr(1, rig.texts), "Low");
    EXPECT_EQ(map::BlockLevelToCNStr(2, rig.texts), "Medium");
    EXPECT_EQ(map::BlockLevelToCNStr(4, rig.texts), "Very High");
    rig.City().MidComDemand = 7;
    rig.City().TotalGoodsDemandUnMet = 9;
    state::TileData& shop = Zone(rig, 100, "Com", "Low", 1, 1);
    // With the flag true the demand is that of the next higher wealth, so a low-wealth shop reads
    // the mid commerce figure.
    EXPECT_EQ(map::ReturnDemand_ByBlockTypeWealthLevel(rig.City(), shop, true), 7);
    state::TileData& works = Zone(rig, 300, "Man", "High", 1, 1);
    EXPECT_EQ(map::ReturnDemand_ByBlockTypeWealthLevel(rig.City(), works, false), 9);
    // High wealth has nothing above it, so the same question gives 0. With the flag false,
    // industry reads the unmet goods demand.
    EXPECT_EQ(map::ReturnDemand_ByBlockTypeWealthLevel(rig.City(), works, true), 0);
    EXPECT_EQ(DensityManager::UnlockLevel(1), 0);
    EXPECT_EQ(DensityManager::UnlockLevel(2), 4);
}

}  // namespace
}  // namespace veltrane::simulation::testing
