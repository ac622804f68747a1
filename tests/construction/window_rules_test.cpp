/*
 * Checks the rules behind the construction windows: which categories, types, buttons and labels
 * they offer, which warnings and notes they show, and which limit, honour and style commands they
 * accept. Most checks put a tile into a state, ask a rule class for its answer through a Worksite
 * and compare that answer, while the last three tests run commands and look at their effects on
 * the tile, the city or the settings. A Worksite reads the live city, so a test may keep one and
 * go on changing city values between questions.
 */
#include "construction/build_info_panel.h"
#include "construction/build_page_rules.h"
#include "construction/task_manager.h"
#include "construction/building_styles.h"
#include "construction/tile_commands.h"
#include "construction/tile_moves.h"
#include "construction_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

// One row for each terrain, written from the top down while y counts from the bottom: row 3 is ^,
// row 2 is the plain ground most tests use, row 1 is the comma terrain and row 0 is water.
std::vector<std::string> Picture() { return {"^^^^^^", "......", ",,,,,,", "~~~~~~"}; }

class WindowRules : public ::testing::Test {
protected:
    WindowRules() : f(Picture()) {
        f.City().Money = 1e9f;
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 2))), "");
    }
    testing::ConstructionFixture f;
};

TEST_F(WindowRules, ATerrainOffersItsCategoriesAndTypes) {
    // The second argument is the category asked for. It is kept where the terrain offers it, as on
    // plain ground, and otherwise replaced by one the terrain does offer: Energy becomes Traffic
    // on the ^ row and Industry on water.
    EXPECT_EQ(BuildPageRules::CategoryFor(f.At(2, 3), "Energy"), "Traffic");
    EXPECT_EQ(BuildPageRules::CategoryFor(f.At(2, 0), "Energy"), "Industry");
    EXPECT_EQ(BuildPageRules::CategoryFor(f.At(2, 1), "Traffic"), "Traffic");
    EXPECT_EQ(BuildPageRules::CategoryFor(f.At(2, 2), "Energy"), "Energy");
    const Worksite site = f.Site();
    EXPECT_EQ(BuildPageRules::ListedTypes(site, "Traffic", f.At(2, 3), false), std::vector<std::string_view>{"Tunnel"});
    EXPECT_EQ(BuildPageRules::ListedTypes(site, "Traffic", f.At(2, 0), false), std::vector<std::string_view>{"Buoy"});
    const auto plainIndustry = BuildPageRules::ListedTypes(site, "Industry", f.At(2, 2), false);
    // Plain ground lists many types, so these checks look for a single name instead of fixing the
    // whole list, which would break with each new type.
    EXPECT_NE(std::find(plainIndustry.begin(), plainIndustry.end(), "OilWell"), plainIndustry.end());
    const auto plainTraffic = BuildPageRules::ListedTypes(site, "Traffic", f.At(2, 2), false);
    EXPECT_EQ(std::find(plainTraffic.begin(), plainTraffic.end(), "Matou"), plainTraffic.end());
    // With the last argument true the terrain no longer narrows the list, so the ^ tile and the
    // plain tile give lists of equal length.
    EXPECT_EQ(BuildPageRules::ListedTypes(site, "Traffic", f.At(2, 3), true).size(),
              BuildPageRules::ListedTypes(site, "Traffic", f.At(2, 2), true).size());
}

TEST_F(WindowRules, ABuiltLabAndAWorkingTradeCentreLeaveTheList) {
    f.City().NowCityLevel = 5;
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 2), "ResearchLab")), "");
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(4, 2), "TradeCenter")), "");
    const Worksite site = f.Site();
    for (const auto& [category, type] : {std::pair{"Edu", "ResearchLab"}, std::pair{"Industry", "TradeCenter"}}) {
        // The tile asked about is an empty one, so the types vanish because of what the city
        // already has and not because of the tile.
        const auto types = BuildPageRules::ListedTypes(site, category, f.At(3, 2), false);
        EXPECT_EQ(std::find(types.begin(), types.end(), type), types.end()) << type;
    }
}

TEST_F(WindowRules, LabelsShowLimitsAndPrices) {
    const Worksite site = f.Site();
    // A type with a limit shows how many stand out of how many are allowed, here none of one; a
    // type without a limit gets no suffix.
    EXPECT_EQ(BuildPageRules::LimitSuffix(site, "SpiralTower"), "(0/1)");
    EXPECT_EQ(BuildPageRules::LimitSuffix(site, "Farm"), "");
    EXPECT_NE(BuildPageRules::ConfirmLabel(site, "WaterTower").find(site.ShortNum(80000, 0)), std::string::npos);
    f.settings.IsBlueprint = true;
    // The Worksite is made anew after the setting changes, and the price then gives way to the
    // text for a free build.
    EXPECT_EQ(BuildPageRules::ConfirmLabel(f.Site(), "WaterTower"), site.T("蓝图免费"));
}

TEST_F(WindowRules, QuickBuildButtonsFollowTheTile) {
    // Set explicitly so that the buttons depend on the tile alone.
    f.settings.CloseQuickBuild = false;
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(2, 2), "LowRes")), "");
    const Worksite site = f.Site();
    const auto empty = BuildPageRules::QuickBuildButtons(site, f.At(2, 0), false);
    EXPECT_TRUE(empty.build && !empty.move);
    const auto built = BuildPageRules::QuickBuildButtons(site, f.At(2, 2), false);
    EXPECT_TRUE(!built.build && built.move && built.rebuild && built.destory);
    // The last argument adds the build button even on a tile that is already built on.
    EXPECT_TRUE(BuildPageRules::QuickBuildButtons(site, f.At(2, 2), true).build);
    // A buoy is written straight into the tile; it is neither free ground nor something to move,
    // rebuild or remove here, so all four buttons are off.
    f.At(2, 0).BlockType = "Buoy";
    const auto buoy = BuildPageRules::QuickBuildButtons(site, f.At(2, 0), false);
    EXPECT_FALSE(buoy.build || buoy.move || buoy.rebuild || buoy.destory);
}

TEST_F(WindowRules, TheMoveWindowWarnsOfADensityLoss) {
    state::TileData& home = f.At(2, 2);
    f.City().NowCityLevel = 3;
    home.LandPrice = 100;
    ASSERT_EQ(f.RefusalOf(ZoneCommand(home.ID, "MidRes")), "");
    home.NowLevel = 3;
    f.At(4, 2).LandPrice = 999;  // a middle residential zone needs 1000 at density 3
    const Worksite site = f.Site();
    // The target at 999 is one short of the 1000 needed at density 3, so the text must name the
    // empty ground, the density and the price needed.
    const std::string warning = TileMoves::LandPriceWarning(site, home, f.At(4, 2));
    EXPECT_NE(warning.find(site.T("空地")), std::string::npos);
    EXPECT_NE(warning.find(site.T("高")), std::string::npos);
    EXPECT_NE(warning.find(site.ShortNum(1000, 2)), std::string::npos);
    // The bound is inclusive: at exactly 1000 the needed price is no longer mentioned.
    f.At(4, 2).LandPrice = 1000;
    EXPECT_EQ(TileMoves::LandPriceWarning(site, home, f.At(4, 2)).find(site.ShortNum(1000, 2)), std::string::npos);
}

TEST_F(WindowRules, ThePanelTellsATaskOrWhyAZoneDoesNotGrow) {
    state::TileData& home = f.At(2, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(home.ID, "LowRes")), "");
    const Worksite site = f.Site();
    // The value picks the reason: 0 means the city has no demand for these residents, 5 means
    // there is demand but no job within reach, and -1 gives no text at all.
    f.City().LowPopAttr = 0;
    EXPECT_EQ(BuildInfoPanel::TileText(site, home)->text, site.T("城市没有低财富人口需求了，请增加低财富工作。"));
    f.City().LowPopAttr = 5;
    EXPECT_EQ(BuildInfoPanel::TileText(site, home)->text, site.T("通勤范围内没有可用的低财富工作，人们不愿意住到这里来。"));
    f.City().LowPopAttr = -1;
    EXPECT_FALSE(BuildInfoPanel::TileText(site, home));
    // An empty tile has nothing to explain, so it gets no note either.
    EXPECT_FALSE(BuildInfoPanel::TileText(site, f.At(4, 2)));
    home.NowLevel = 2;
    Worksite writer = f.Site();
    // From here on the zone has a task, and the panel shows that in place of a growth reason.
    TaskManager::AddLackOfLandPriceAlert(writer, home);
    const auto note = BuildInfoPanel::TileText(site, home);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isTask);
    EXPECT_FALSE(note->canGiveUp);
    EXPECT_EQ(note->daysLeft, 90.0f);
    // On the same empty tile a low zone draws no warning while a high one does, so the warning
    // depends on the planned type.
    EXPECT_FALSE(BuildInfoPanel::PlanningWarning(site, f.At(4, 2), "LowRes"));
    EXPECT_TRUE(BuildInfoPanel::PlanningWarning(site, f.At(4, 2), "HighRes"));
}

TEST_F(WindowRules, ACapBetweenNothingAndTheCapacityLoweredCancelsTheTasks) {
    state::TileData& home = f.At(2, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(home.ID, "LowRes")), "");
    home.MaxLevel = 2;
    // The present cap is 1500, which is also the highest the command accepts: 1501 is refused and
    // 1500 is not.
    home.BlockLimit = 1500;
    home.NowLevel = 2;
    Worksite site = f.Site();
    TaskManager::AddLackOfLandPriceAlert(site, home);
    EXPECT_EQ(f.RefusalOf(LimitCommand(home.ID, 1501)), "上限必须在0到{Max}之间");
    EXPECT_EQ(f.RefusalOf(LimitCommand(f.Id(0, 2), 10)), "该地块不能调整上限");
    ASSERT_EQ(f.RefusalOf(LimitCommand(home.ID, 1500)), "");
    // Setting the cap to its present value lowers nothing, so the alert task stays; the later 900
    // is a real reduction and cancels it.
    EXPECT_EQ(f.City().TaskDataList->size(), 1u);
    ASSERT_EQ(f.RefusalOf(LimitCommand(home.ID, 900)), "");
    EXPECT_EQ(home.BlockLimit, 900.0f);
    EXPECT_TRUE(f.City().TaskDataList->empty());
}

TEST_F(WindowRules, AnHonourCertificateNeedsAScoreOfNinetyAndACertificate) {
    state::TileData& home = f.At(2, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(home.ID, "LowRes")), "");
    home.MayorScore = 89.9f;
    // A certificate is in stock, so the low score alone causes the first refusal.
    f.City().CitizenHonor = 1;
    EXPECT_EQ(f.RefusalOf(HonorCommand(home.ID)), "该地块的市长评分低于90，无法授予");
    home.MayorScore = 90;
    ASSERT_EQ(f.RefusalOf(HonorCommand(home.ID)), "");
    EXPECT_EQ(home.Happiness, 100.0f);
    EXPECT_EQ(f.City().CitizenHonor, 0.0f);
    // The first award used up the only certificate (1 - 1 = 0), so the second attempt fails on the
    // stock even though the score was good enough.
    EXPECT_EQ(f.RefusalOf(HonorCommand(home.ID)), "荣誉市民证书不足");
}

TEST_F(WindowRules, AZoneWithStylesTakesOneFreeOfCharge) {
    state::TileData& home = f.At(2, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(home.ID, "LowRes")), "");
    // Zoning may cost money; clearing here lets the last check prove that choosing a style adds no
    // charge.
    f.fake.charges.clear();
    ASSERT_EQ(f.RefusalOf(StyleCommand(home.ID, 1)), "");
    EXPECT_EQ(home.BlockPrefix, "2Res1");
    EXPECT_EQ(f.RefusalOf(StyleCommand(home.ID, 2)), "该地块没有这种建筑风格");
    // Even style 0 is refused on the city hall, so the first index is not a default that fits all
    // buildings.
    EXPECT_EQ(f.RefusalOf(StyleCommand(f.Id(0, 2), 0)), "该地块没有这种建筑风格");
    EXPECT_TRUE(f.fake.charges.empty());
}

// The picker's choice holds for later placements of the kind; with random styles each new zone
// draws its own from its tile and the day, and picking a style turns the random switch off.
TEST_F(WindowRules, ThePickersStyleOrItsRandomDrawGoesToNewZones) {
    // The choice is made before any such zone exists and is applied by the zone command that
    // follows.
    ASSERT_EQ(f.RefusalOf(PickStyleCommand("LowRes", 1)), "");
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.At(2, 2).ID, "LowRes")), "");
    EXPECT_EQ(f.At(2, 2).BlockPrefix, "2Res1");
    EXPECT_EQ(f.RefusalOf(PickStyleCommand("LowRes", 2)), "该地块没有这种建筑风格");
    EXPECT_EQ(f.RefusalOf(RandomStyleCommand("HighRes", true)), "该地块没有这种建筑风格");

    ASSERT_EQ(f.RefusalOf(RandomStyleCommand("LowRes", true)), "");
    EXPECT_TRUE(f.settings.GetRandomStyle("LowRes"));
    for (const int32_t x : {3, 4}) {
        state::TileData& tile = f.At(x, 2);
        // Asked before the zone is placed, with the same tile and date the command will see, so
        // the expected prefix does not come from the result being checked.
        const std::string drawn = BuildingStyles::GetRandomIcon("LowRes", tile, f.City().Date);
        ASSERT_EQ(f.RefusalOf(ZoneCommand(tile.ID, "LowRes")), "");
        EXPECT_EQ(tile.BlockPrefix, drawn) << x;
    }
    // Style 0 is a valid pick as well, and any successful pick must end the random mode, or the
    // next zone would ignore the choice.
    ASSERT_EQ(f.RefusalOf(PickStyleCommand("LowRes", 0)), "");
    EXPECT_FALSE(f.settings.GetRandomStyle("LowRes"));
}

}  // namespace
}  // namespace veltrane::construction
