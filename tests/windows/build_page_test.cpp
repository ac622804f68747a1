/*
 * Checks the build page's model without drawing a window, over a small map whose rows give
 * mountain, plain, seaside and sea. A BuildPageState holds the player's choice of category and
 * type, and RefreshBuildPage turns it, the city and a tile into the rows, selection and confirm
 * label to show. PlanningFigures gives the details of one type, and PlacementCommandFor makes the
 * command that carries the choice out. Several tests run that command and compare the money taken
 * with the price displayed, so the page and the construction rules cannot drift apart unnoticed.
 */
#include "construction/construction_fixture.h"
#include "construction/tile_commands.h"
#include "tables/city_level_static_data.h"
#include "tables/research_static_data.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "windows/build_page_model.h"
#include "windows/placement_preview.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrane::windows {
namespace {

using construction::CityHallCommand;

// Mountains on top, then plain land, the seaside and the sea.
std::vector<std::string> Picture() { return {"^^^^^^", "......", "......", ",,,,,,", "~~~~~~"}; }

// The city hall stands on the plain at (0, 2), and the tests mostly use (2, 2) in the same row.
// The page state starts fresh in each test, with no category or type chosen.
class BuildPage : public ::testing::Test {
protected:
    BuildPage() : f(Picture()) {
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 2))), "");
    }
    construction::testing::ConstructionFixture f;
    BuildPageState page;
};

// Reduces the rows to their type names, in display order, so a whole list can be compared at once.
std::vector<std::string> TypesOf(const BuildPageView& view) {
    std::vector<std::string> types;
    for (const BuildRow& row : view.rows) types.push_back(row.type);
    return types;
}

TEST_F(BuildPage, ThePriceShownIsWhatThePlacementCharges) {
    const construction::Worksite site = f.Site();
    // The page is driven in the order a player would use it: category, refresh, type, refresh. The
    // last refresh gives the view whose label is checked.
    ChooseCategory(page, "Energy", nullptr, false);
    RefreshBuildPage(page, site, f.At(2, 2));
    ChooseType(page, "ThermalPowSta");
    const BuildPageView view = RefreshBuildPage(page, site, f.At(2, 2));
    ASSERT_EQ(view.selected, std::optional<std::string>("ThermalPowSta"));
    const BuildInfoFigures figures = PlanningFigures(f.context, site, f.At(2, 2), view.category, "ThermalPowSta");
    EXPECT_EQ(figures.price, 200000);
    EXPECT_NE(view.confirmLabel.find(site.ShortNum(figures.price, 0)), std::string::npos) << view.confirmLabel;
    const float before = f.City().Money;
    // Run returns the refusal if there is one, so an empty result means the building was placed.
    ASSERT_FALSE(f.Run(PlacementCommandFor(f.Id(2, 2), "ThermalPowSta")));
    EXPECT_EQ(before - f.City().Money, figures.price);
}

TEST_F(BuildPage, WithTheFreeBuildingSwitchThePriceShownIsNothingAsCharged) {
    f.settings.BigBuildingFree_V2 = true;
    const construction::Worksite site = f.Site();
    ChooseCategory(page, "Energy", nullptr, false);
    RefreshBuildPage(page, site, f.At(2, 2));
    ChooseType(page, "WaterPlant");
    const BuildPageView view = RefreshBuildPage(page, site, f.At(2, 2));
    EXPECT_EQ(PlanningFigures(f.context, site, f.At(2, 2), view.category, "WaterPlant").price, 0);
    // The label must show zero and must not show the usual 160000, so a free building cannot still
    // advertise its price.
    EXPECT_NE(view.confirmLabel.find(site.ShortNum(0, 0)), std::string::npos) << view.confirmLabel;
    EXPECT_EQ(view.confirmLabel.find(site.ShortNum(160000, 0)), std::string::npos) << view.confirmLabel;
    const float before = f.City().Money;
    ASSERT_FALSE(f.Run(PlacementCommandFor(f.Id(2, 2), "WaterPlant")));
    EXPECT_EQ(f.City().Money, before);
}

TEST_F(BuildPage, BelowTheCostTheButtonIsRefusedAndNothingIsCharged) {
    // One short of the water plant's 160000.
    f.City().Money = 159999;
    const size_t charges = f.fake.charges.size();
    const std::optional<game::Refusal> refusal = f.Run(PlacementCommandFor(f.Id(2, 2), "WaterPlant"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->alertKey, "资金不足");
    EXPECT_EQ(RefusalText(f.Site(), *refusal), f.Site().T("资金不足"));
    EXPECT_EQ(f.City().Money, 159999);
    // The count of recorded charges is compared as well as the balance, so a charge that was made
    // and then paid back would still be noticed.
    EXPECT_EQ(f.fake.charges.size(), charges);
    EXPECT_EQ(f.At(2, 2).BlockType, "none");
    // Exactly the price is enough: the placement succeeds and leaves 0, so the check refuses only
    // when the money is below the cost.
    f.City().Money = 160000;
    EXPECT_FALSE(f.Run(PlacementCommandFor(f.Id(2, 2), "WaterPlant")));
    EXPECT_EQ(f.City().Money, 0);
}

TEST_F(BuildPage, ZonesGoThroughTheZoneCommand) {
    // The type key alone decides the kind of command: a zone key gives a zone command, another
    // building a build command. Describe exposes that choice without running anything.
    EXPECT_EQ(PlacementCommandFor(5, "LowRes")->Describe(), "zone 5 LowRes");
    EXPECT_EQ(PlacementCommandFor(5, "WaterPlant")->Describe(), "build 5 WaterPlant");
}

TEST_F(BuildPage, TheTerrainDecidesTheCategoryAndASwitchOfTerrainEmptiesTheChoice) {
    const construction::Worksite site = f.Site();
    BuildPageView view = RefreshBuildPage(page, site, f.At(2, 2));
    EXPECT_EQ(view.category, "FuncArea");
    EXPECT_EQ(view.selected, std::optional<std::string>("LowRes"));
    ChooseType(page, "LowCom");
    // (3, 2) has the same terrain as (2, 2), so the chosen "LowCom" is kept.
    EXPECT_EQ(RefreshBuildPage(page, site, f.At(3, 2)).selected, std::optional<std::string>("LowCom"));
    // Row 4 is sea, where the default zones are not offered: the category changes to "Traffic" and
    // the tunnel is its one row.
    view = RefreshBuildPage(page, site, f.At(2, 4));
    EXPECT_EQ(view.category, "Traffic");
    EXPECT_EQ(TypesOf(view), std::vector<std::string>{"Tunnel"});
    // Back on plain land the category stays "Traffic", since a terrain change does not bring back
    // the earlier one.
    view = RefreshBuildPage(page, site, f.At(2, 1));
    EXPECT_EQ(view.category, "Traffic");
    // With the last argument true, "Energy" is stored as "Industry", whether or not a tile is
    // given. The tests that pass false keep "Energy".
    ChooseCategory(page, "Energy", &f.At(2, 0), true);
    EXPECT_EQ(page.CurrentType, "Industry");
    ChooseCategory(page, "Energy", nullptr, true);
    EXPECT_EQ(page.CurrentType, "Industry");
    view = RefreshBuildPage(page, site, f.At(2, 2));
    EXPECT_EQ(view.category, "Industry");
    // No type has been chosen in the new category, so the first row becomes the selection.
    EXPECT_EQ(view.selected, std::optional<std::string>(view.rows.front().type));
}

TEST_F(BuildPage, ALockedTypeSaysWhatItWaitsFor) {
    const construction::Worksite site = f.Site();
    const BuildInfoFigures locked = PlanningFigures(f.context, site, f.At(2, 2), "Edu", "PrimarySchool");
    EXPECT_FALSE(locked.unlocked);
    // The primary school waits for level 3. The reason is searched for that level's translated
    // title, so the rest of its wording may change.
    const std::string level = tables::CityLevelStaticData::ReturnCityLevelTitleStr(3, site.Texts());
    EXPECT_NE(locked.lockReason.find(level), std::string::npos) << locked.lockReason;
    ChooseCategory(page, "Edu", nullptr, false);
    const BuildPageView view = RefreshBuildPage(page, site, f.At(2, 2));
    // A locked type stays in the list and is marked as locked there; it is not left out.
    const auto row = std::find_if(view.rows.begin(), view.rows.end(), [](const BuildRow& r) { return r.type == "PrimarySchool"; });
    ASSERT_NE(row, view.rows.end());
    EXPECT_FALSE(row->unlocked);
    const BuildInfoFigures open = PlanningFigures(f.context, site, f.At(2, 2), "Energy", "WindPowerStation");
    EXPECT_TRUE(open.unlocked);
    EXPECT_EQ(open.lockReason, "");
}

TEST_F(BuildPage, ZonesHaveNoIconRowAndBuildingsTheirFigures) {
    const construction::Worksite site = f.Site();
    EXPECT_FALSE(PlanningFigures(f.context, site, f.At(2, 2), "FuncArea", "LowRes").showIconRow);
    const BuildInfoFigures lab = PlanningFigures(f.context, site, f.At(2, 2), "Edu", "ResearchLab");
    EXPECT_TRUE(lab.showIconRow);
    // The expected staff comes from the research table at lab level 1, where entry 0 holds the low
    // jobs and entry 2 the high ones, so a change to the table does not break the test.
    const auto* staff = tables::ResearchStaticData::ResearchLabWorkerNum_ByLevel(1);
    ASSERT_TRUE(staff);
    EXPECT_EQ(lab.lowJobs, (*staff)[0]);
    EXPECT_EQ(lab.highJobs, (*staff)[2]);
    EXPECT_EQ(lab.effectRange, 3);
    const BuildInfoFigures thermal = PlanningFigures(f.context, site, f.At(2, 2), "Energy", "ThermalPowSta");
    EXPECT_GT(thermal.upkeep, 0);
    EXPECT_FALSE(thermal.info.empty());
}

// A zone kind with styles is drawn in the style its picker holds; the others by their wealth, the
// oil well at sea by its own picture.
TEST_F(BuildPage, ThePictureOfATypeFollowsThePickersStyle) {
    struct Case {
        const char* type;
        const char* category;
        const char* terrain;
        const char* picture;
    };
    // Each case is compared on its own with its type as the message, so one wrong picture does not
    // hide the others.
    const auto pictures = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(ReturnBlockTypeImgName(f.Site(), c.type, c.category, c.terrain), c.picture) << c.type;
    };
    pictures({{"LowRes", "FuncArea", "Plain", "Res1_1"},
              {"LowCom", "FuncArea", "Plain", "Com1_1"},
              {"MidRes", "FuncArea", "Plain", "UnlockBlock_1"},  // at level 1 it waits for level 3
              {"HighCom", "FuncArea", "Plain", "Com3_1"},
              {"Man", "FuncArea", "Plain", "Man1_1"},
              {"OilWell", "Industry", "Sea", "SeaOilWell"},
              {"OilWell", "Industry", "Plain", "OilWell"}});
    // Style index 1 for "LowRes" gives the picture prefix 2, hence "2Res1_1", while a random style
    // for "LowCom" gives "Random_1" in place of any one style.
    ASSERT_EQ(f.RefusalOf(construction::PickStyleCommand("LowRes", 1)), "");
    ASSERT_EQ(f.RefusalOf(construction::RandomStyleCommand("LowCom", true)), "");
    // Reaching level 3 unlocks "MidRes", so its locked picture "UnlockBlock_1" gives way to
    // "Res2_1".
    f.City().NowCityLevel = 3;
    pictures({{"LowRes", "FuncArea", "Plain", "2Res1_1"}, {"LowCom", "FuncArea", "Plain", "Random_1"},
              {"MidRes", "FuncArea", "Plain", "Res2_1"}});
}

TEST_F(BuildPage, ThePreviewMarksThePollutionRange) {
    const map::EffectRangeIDData& ranges = f.world.ranges;
    const int32_t at = f.Id(2, 2);
    // A type that does not pollute marks no tiles at all, not even its own.
    EXPECT_TRUE(PollutionPreviewTiles(ranges, at, "WaterPlant").empty());
    const auto thermal = PollutionPreviewTiles(ranges, at, "ThermalPowSta");
    const auto ring2 = ranges.ReturnGivenIDRangeID(at, 2);
    // The preview must match the map's own range list in order as well as content: range 2 for the
    // thermal power station and range 1 for "Man".
    EXPECT_EQ(thermal, std::vector<int32_t>(ring2.begin(), ring2.end()));
    const auto ring1 = ranges.ReturnGivenIDRangeID(at, 1);
    EXPECT_EQ(PollutionPreviewTiles(ranges, at, "Man"), std::vector<int32_t>(ring1.begin(), ring1.end()));
    // The range includes the tile it is measured from, so the building's own place is marked too.
    EXPECT_NE(std::find(ring1.begin(), ring1.end(), at), ring1.end());
}

}  // namespace
}  // namespace veltrane::windows
