/*
 * Places buildings and zones through commands and checks the rules that allow or refuse them, what
 * they cost, and what is written to the tile and the city. The fixture founds a city hall first,
 * since placement is refused without one. Refusals are compared by their alert key, and encoding
 * the city before and after shows that a refused command changed nothing. Further tests tie a
 * command's quote to the money it later takes, and look at buildings that are finished at once,
 * wait for their crane or stay blueprints.
 */
#include "construction/tile_commands.h"
#include "construction/tile_setup.h"
#include "construction_fixture.h"
#include "state/text_lists.h"

#include <gtest/gtest.h>

#include <functional>

namespace veltrane::construction {
namespace {

using testing::ConstructionFixture;

// A mountain row on top, plain land, a seaside strip and the sea at the bottom; an iron tile.
std::vector<std::string> Picture() {
    // y counts from the bottom string: 0 is sea, 1 seaside, 2 to 4 plain and 5 mountain, so the
    // tiles at y = 4 border the mountains.
    return {
        "^^^^^^^^",
        "........",
        "........",
        "........",
        ",,,,,,,,",
        "~~~~~~~~",
    };
}

class Placement : public ::testing::Test {
protected:
    Placement() : f(Picture()) {
        f.ById(f.Id(6, 4)).ResourceType = "Iron";
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 4))), "");
        // The city hall's charge and calls are dropped so that a test sees those of its own
        // commands.
        f.fake.charges.clear();
        f.fake.calls.clear();
    }
    // The whole city as encoded bytes, so a change in a saved field that no test names would still
    // show.
    std::vector<uint8_t> Encoded() { return testing::Encoded(f.City()); }
    ConstructionFixture f;
};

TEST_F(Placement, OneShortOfTheCostIsRefusedAndTheCityStaysByteForByte) {
    const float cost = tables::BlockStaticData::GetBuildingCost("WaterTower", f.City());
    f.City().Money = cost - 1;
    // Taken after the money is set, so that a difference could come from the command alone.
    const std::vector<uint8_t> before = Encoded();
    const std::optional<game::Refusal> refusal = f.Run(BuildCommand(f.Id(2, 3), "WaterTower"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->alertKey, "资金不足");
    EXPECT_EQ(Encoded(), before);
    EXPECT_TRUE(f.fake.charges.empty());
}

TEST_F(Placement, ExactlyTheCostBuildsAndLeavesNoMoney) {
    const float cost = tables::BlockStaticData::GetBuildingCost("WaterTower", f.City());
    f.City().Money = cost;
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 3), "WaterTower")), "");
    EXPECT_EQ(f.City().Money, 0.0f);
    EXPECT_EQ(f.At(2, 3).BlockType, "WaterTower");
    // Charges are recorded as changes to the money, so a cost appears negative.
    EXPECT_EQ(f.fake.charges, std::vector<float>{-cost});
}

// The price a command quotes is what it charges, for every verb of the tile actions that costs
// money: one short of it is refused with the quote still standing and the city as it was, and
// exactly the quote leaves no money, taken as the quote's charges and nothing else.
TEST_F(Placement, EachPaidCommandChargesWhatItsQuoteSays) {
    // `make` builds a fresh command on demand, as a case uses four: two for quotes, one that is
    // refused and one that goes through.
    struct Case {
        const char* verb;
        std::function<std::unique_ptr<game::Command>()> make;
    };
    const int32_t gov = f.Id(0, 4);
    const int32_t blueprint = f.Id(5, 2);
    // The switch is on just long enough to leave a blueprint for the build-blueprint case; left
    // on, the later builds would be free.
    f.settings.IsBlueprint = true;
    ASSERT_EQ(f.RefusalOf(BuildCommand(blueprint, "WaterTower")), "");
    f.settings.IsBlueprint = false;
    // Two zones to move and exchange, and a zone that may rise a density level.
    f.fake.finishedResearch = {"ExChange", "Tunnel"};
    for (const auto& [x, price] : {std::pair{1, 30.0f}, std::pair{6, 45.0f}, std::pair{7, 12.0f}}) {
        ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(x, 4), "LowRes")), "");
        f.At(x, 4).LandPrice = price;
    }
    const int32_t rising = f.Id(4, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(rising, "LowRes")), "");
    // These replace the density rules: a rise is allowed and costs 5000, and the last two
    // callbacks note which of them was called. They capture the local `raised`, so they must not
    // be called once the test body ends.
    f.Services().CanUpgradeDensity = [](const state::TileData&) { return true; };
    f.Services().BlockUpgradeCost = [](const state::TileData&, int32_t) { return 5000.0f; };
    std::vector<std::string> raised;
    f.Services().PaidDensityUp = [&](state::TileData& tile) { raised.push_back("raised " + std::to_string(tile.ID)); };
    f.Services().TileDensityUpgrade = [&](state::TileData& tile, int32_t) { raised.push_back("invested " + std::to_string(tile.ID)); };
    // The cases share one city and run in order, so a later one sees what the earlier ones placed.
    const std::vector<Case> cases = {
        {"zone", [&] { return ZoneCommand(f.Id(3, 3), "LowRes"); }},
        {"build", [&] { return BuildCommand(f.Id(2, 3), "WaterTower"); }},
        {"batch-build", [&] { return BuildCommand(f.Id(2, 2), "WaterTower", PlacementSource::BatchBuild); }},
        {"add-facility", [&] { return AddFacilityCommand(gov, "Jiaotongju"); }},
        {"terrain-facility", [&] { return TerrainFacilityCommand(f.Id(3, 5), "Tunnel", true); }},
        {"build-blueprint", [&] { return BuildBlueprintCommand(blueprint); }},
        {"move", [&] { return MoveCommand(f.Id(1, 4), f.Id(2, 4)); }},
        {"exchange", [&] { return ExchangeCommand({f.Id(1, 4), f.Id(6, 4)}, {f.Id(3, 4), f.Id(7, 4)}); }},
        {"raise-density", [&] { return RaiseDensityCommand(rising); }},
        {"invest-density", [&] { return InvestDensityCommand(rising); }},
    };
    for (const Case& c : cases) {
        // Ample money first, so the quote comes without a refusal; the money is then set from its
        // cost.
        f.City().Money = 1e9f;
        const game::CommandQuote quote = game::QuoteCommand(f.context, *c.make());
        ASSERT_FALSE(quote.refusal) << c.verb << ": " << quote.refusal->detail;
        ASSERT_GT(quote.cost, 0.0f) << c.verb;
        f.City().Money = quote.cost - 1;
        f.fake.charges.clear();
        const std::vector<uint8_t> before = Encoded();
        const game::CommandQuote shortOf = game::QuoteCommand(f.context, *c.make());
        ASSERT_TRUE(shortOf.refusal) << c.verb;
        EXPECT_EQ(shortOf.refusal->alertKey, "资金不足") << c.verb;
        EXPECT_FALSE(shortOf.refusal->notice) << c.verb;
        EXPECT_EQ(shortOf.cost, quote.cost) << c.verb << ": the price the city lacks is still shown";
        EXPECT_EQ(f.RefusalOf(c.make()), "资金不足") << c.verb;
        EXPECT_EQ(Encoded(), before) << c.verb;
        EXPECT_TRUE(f.fake.charges.empty()) << c.verb;
        f.City().Money = quote.cost;
        EXPECT_EQ(f.RefusalOf(c.make()), "") << c.verb;
        // The quote lists charges as positive amounts and the record holds them as negative ones.
        // Comparing the lists checks the number and order of the charges, not just their sum.
        std::vector<float> taken;
        for (const float charge : quote.charges) taken.push_back(-charge);
        EXPECT_EQ(f.fake.charges, taken) << c.verb;
        EXPECT_EQ(f.City().Money, 0.0f) << c.verb;
    }
    EXPECT_EQ(game::QuoteCommand(f.context, *ExchangeCommand({f.Id(1, 4)}, {f.Id(7, 4)})).charges.size(), 1u);
    // One entry per density case, although both were quoted twice and refused once before running:
    // neither a quote nor a refusal calls the service.
    EXPECT_EQ(raised, (std::vector<std::string>{"raised " + std::to_string(rising), "invested " + std::to_string(rising)}));
    // A free action quotes nothing.
    EXPECT_EQ(game::QuoteCommand(f.context, *DemolishCommand(f.Id(2, 3))).cost, 0.0f);
}

struct RefusalCase {
    const char* name;
    int x, y;
    const char* type;
    const char* key;
};

class PlacementRefusals : public Placement, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PlacementRefusals, EachRuleRefusesWithItsTextAndChangesNothing) {
    const RefusalCase& c = GetParam();
    // Ample money keeps a lack of it from being the answer. The university needs a level above 5,
    // so its case is still refused for the level.
    f.City().NowCityLevel = 5;
    f.City().Money = 1e9f;
    const std::vector<uint8_t> before = Encoded();
    const std::optional<game::Refusal> refusal = f.Run(BuildCommand(f.Id(c.x, c.y), c.type));
    ASSERT_TRUE(refusal) << c.name;
    EXPECT_EQ(refusal->alertKey, c.key) << c.name;
    EXPECT_EQ(Encoded(), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementRefusals,
    ::testing::Values(RefusalCase{"farm at sea", 3, 0, "Farm", "地形错误"},
                      RefusalCase{"tunnel on plain land", 3, 2, "Tunnel", "地形错误"},
                      RefusalCase{"pier at sea", 3, 0, "Matou", "地形错误"},
                      RefusalCase{"buoy on the seaside", 3, 1, "Buoy", "地形错误"},
                      RefusalCase{"a second city hall", 3, 2, "Gov", "该地块不能改建"},
                      RefusalCase{"sawmill away from mountains", 3, 2, "Sawmill", "{A}只能建造在{B}旁边"},
                      RefusalCase{"iron mine without iron", 3, 2, "IronMine", "{BuildingName}只能建造在拥有{ResourceName}资源的地块"},
                      RefusalCase{"locked by city level", 3, 2, "University", "该建筑将在城市级别达到{CityLevel}时解锁"},
                      RefusalCase{"a super project", 3, 2, "MonumentTower", "该建筑需要在研究所里研究对应的超级工程"},
                      RefusalCase{"high residential on cheap land", 3, 2, "HighRes", "地价不足,建设{BlockType}需要地价不小于{LandPrice}"},
                      RefusalCase{"rebuilding the city hall", 0, 4, "Farm", "该建筑不能拆除或改建"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold letters, digits and underscores, so "farm at sea" becomes
        // "farm_at_sea". The cast is needed because isalnum is undefined for negative values other
        // than EOF, which a char can hold.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(Placement, TerrainAndNeighbourRefusalsAreNoticesWithTheirValues) {
    const std::optional<game::Refusal> terrain = f.Run(BuildCommand(f.Id(3, 0), "Farm"));
    ASSERT_TRUE(terrain);
    EXPECT_TRUE(terrain->notice);
    f.City().NowCityLevel = 5;
    const std::optional<game::Refusal> sawmill = f.Run(BuildCommand(f.Id(3, 2), "Sawmill"));
    ASSERT_TRUE(sawmill);
    EXPECT_TRUE(sawmill->notice);
    EXPECT_EQ(sawmill->values, (std::vector<std::pair<std::string, std::string>>{{"{A}", f.Site().T("Sawmill")},
                                                                                   {"{B}", f.Site().T("Mountain")}}));
    // (2, 4) touches the mountain row at y = 5; (3, 2) above is three rows away from it.
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 4), "Sawmill")), "");
}

TEST_F(Placement, OilWellStandsOnPlainSeaAndSeaside) {
    f.City().NowCityLevel = 5;
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{2, 0}, std::pair{2, 1}}) {
        EXPECT_TRUE(PlacementRules::CheckTileIsValid(&f.At(x, y), "OilWell"));
    }
    EXPECT_TRUE(PlacementRules::CheckTileIsValid(&f.At(2, 5), "Tunnel"));
    EXPECT_FALSE(PlacementRules::CheckTileIsValid(&f.At(2, 5), "OilWell"));
    // A null tile gets the answer false, so a caller may pass the result of a failed lookup.
    EXPECT_FALSE(PlacementRules::CheckTileIsValid(nullptr, "Farm"));
}

TEST_F(Placement, EqualLandPriceIsEnough) {
    f.City().NowCityLevel = 5;
    f.At(3, 2).LandPrice = 500;  // what a high residential zone needs at density 1
    EXPECT_EQ(f.RefusalOf(ZoneCommand(f.Id(3, 2), "HighRes")), "");
}

TEST_F(Placement, ASecondResearchLabIsNotARebuildOfTheLimit) {
    f.City().NowCityLevel = 5;
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "ResearchLab")), "");
    EXPECT_EQ(f.City().ResearchLabLevel, 1);
    EXPECT_FALSE(f.City().PauseResearch);
    // The refusal is the one a second city hall gets; the first lab has already set the level to 1
    // and left research running.
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(4, 2), "ResearchLab")), "该地块不能改建");
}

TEST_F(Placement, NothingIsPlacedBeforeTheCityHall) {
    // A city of its own, as the shared one already has its city hall.
    ConstructionFixture fresh(Picture());
    EXPECT_EQ(fresh.RefusalOf(ZoneCommand(fresh.Id(3, 2), "LowRes")), "请先建立市政厅");
    // This city lacks both the tile and the city hall, and the missing tile is the one reported,
    // so the tile is checked first.
    EXPECT_EQ(fresh.RefusalOf(ZoneCommand(9999, "LowRes")), "没有这个地块");
}

TEST_F(Placement, FreePlacementsStillMeetEveryRule) {
    // The plus turns the lambdas into plain function pointers, giving the two the same type so
    // that the braces can hold them.
    for (const auto free : {+[](ConstructionFixture& c) { c.settings.IsBlueprint = true; },
                            +[](ConstructionFixture& c) { c.settings.BigBuildingFree_V2 = true; }}) {
        ConstructionFixture c(Picture());
        // Done before the switch is set, so the city hall is a real one and not a blueprint.
        c.Run(CityHallCommand(c.Id(0, 4)));
        free(c);
        c.City().Money = 0;
        EXPECT_EQ(c.RefusalOf(BuildCommand(c.Id(3, 0), "Farm")), "地形错误");
        EXPECT_EQ(c.RefusalOf(BuildCommand(c.Id(3, 2), "WaterTower")), "");
        EXPECT_EQ(c.City().Money, 0.0f);
    }
}

TEST_F(Placement, BatchBuildSkipsBuiltTilesUnlessCoveringIsOn) {
    f.City().Money = 1e9f;
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(3, 2), "LowRes")), "");
    f.settings.CanCoverExistingBuilding = false;
    const std::optional<game::Refusal> skipped = f.Run(BuildCommand(f.Id(3, 2), "LowCom", PlacementSource::BatchBuild));
    ASSERT_TRUE(skipped);
    // An empty key marks a tile that is skipped, with no text to show.
    EXPECT_EQ(skipped->alertKey, "");
    f.settings.CanCoverExistingBuilding = true;
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "LowCom", PlacementSource::BatchBuild)), "");
    EXPECT_EQ(f.At(3, 2).BlockType, "Com");
}

TEST_F(Placement, TheTutorialGivesItsFirstBuildingsAndLocksTheLab) {
    f.City().OpenTutorial = true;
    f.City().NowCityLevel = 5;
    f.City().Money = 0;
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "ResearchLab")), "请先完成前置教程");
    // Free with no money in hand; the second school has to be paid for and is refused.
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "PrimarySchool")), "");
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(4, 2), "PrimarySchool")), "资金不足");
}

TEST_F(Placement, AZoneWaitsForItsCraneAndIsRegisteredUnderItsBaseType) {
    f.City().LaborEduLevel = 7;
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(3, 2), "LowRes")), "");
    const state::TileData& tile = f.At(3, 2);
    EXPECT_EQ(tile.BlockType, "Res");
    EXPECT_EQ(tile.WealthLevel, "Low");
    EXPECT_EQ(tile.NowLevel, 1);
    EXPECT_EQ(tile.Happiness, 0.0f);
    // A new zone starts with the city's LaborEduLevel, here 7.
    EXPECT_EQ(tile.EduLevel, 7.0f);
    EXPECT_TRUE(tile.AllowBuild);
    EXPECT_EQ(tile.BlockPrefix, "Res1");
    EXPECT_EQ(f.City().GetBlockTypeRecordList("Res"), std::vector<int32_t>{tile.ID});
    // The tile must leave the list of empty tiles when it joins its new one, or it would be held
    // under two types.
    const auto& empty = f.City().GetBlockTypeRecordList("none");
    EXPECT_EQ(std::count(empty.begin(), empty.end(), tile.ID), 0);
    EXPECT_EQ(f.fake.effects[tile.ID], 0);
}

TEST_F(Placement, APlainBuildingIsDoneAtOnceAndAnIncomeBuildingWaits) {
    f.City().NowCityLevel = 5;
    f.City().Money = 1e9f;
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "Police")), "");
    const state::TileData& police = f.At(3, 2);
    // A plain building's level is its TrafficCost from the table, not 1 as for a new zone.
    EXPECT_EQ(police.NowLevel, tables::BlockStaticData::FindBigBuildingData("Police").Int32("TrafficCost"));
    EXPECT_EQ(f.fake.effects[police.ID], 1);
    EXPECT_TRUE(state::ListHolds(f.City().FirstBuildBlockTypeList, "Police"));
    f.At(4, 2).LandPrice = 1000;
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(4, 2), "SmallBank")), "");
    const state::TileData& bank = f.At(4, 2);
    EXPECT_TRUE(bank.IsBuilding);
    // The bank is registered as soon as it is placed, while its effects wait until the crane is
    // done.
    EXPECT_EQ(f.City().GetBlockTypeRecordCount_All("SmallBank"), 1);
    EXPECT_EQ(f.fake.effects[bank.ID], 0);
}

TEST_F(Placement, BlueprintsRegisterNothingAndPushNoEffects) {
    f.settings.IsBlueprint = true;
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "WaterTower")), "");
    EXPECT_TRUE(f.At(3, 2).IsBlueprint);
    EXPECT_EQ(f.City().GetBlockTypeRecordCount_All("WaterTower"), 0);
    EXPECT_EQ(f.fake.effects[f.Id(3, 2)], 0);
}

TEST_F(Placement, TheFirstTradeCentreSetsLevelOneAndALaterOneKeepsTheLevel) {
    f.City().NowCityLevel = 5;
    f.City().Money = 1e9f;
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "TradeCenter")), "");
    EXPECT_EQ(f.City().TradeCenterLevel, 1);
    // Raised by hand so that a rebuild that reset the level to 1 would be noticed; demolition
    // clears the contracts but leaves the level.
    f.City().TradeCenterLevel = 4;
    ASSERT_EQ(f.RefusalOf(DemolishCommand(f.Id(3, 2))), "");
    EXPECT_NE(std::find(f.fake.calls.begin(), f.fake.calls.end(), "contracts cleared"), f.fake.calls.end());
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(3, 2), "TradeCenter")), "");
    EXPECT_EQ(f.City().TradeCenterLevel, 4);
}

TEST_F(Placement, AZoneCompletedAtDensityTwoReportsItsFirstBuildKey) {
    // The fields are set directly, so no command or crane takes part. The key joins wealth, base
    // type and level: "Mid", "Res" and 2 give "MidRes2".
    state::TileData& tile = f.At(3, 2);
    tile.BlockType = "Res";
    tile.WealthLevel = "Mid";
    tile.NowLevel = 2;
    Worksite site = f.Site();
    BuildFinish(site, tile);
    EXPECT_EQ(f.City().FirstBuildBlockTypeList->back(), "MidRes2");
}

}  // namespace
}  // namespace veltrane::construction
