/*
 * Demolishes many tiles at once and checks which tiles go, in how many steps, and that nothing is
 * charged. A demolish-all command starts a run for the ticked keys, then AdvanceRun is called
 * until it returns false; the run's state is reached through Running() and outlasts the Worksite
 * it was reached from. A batch demolition instead names its tiles and is done within its one
 * command.
 */
#include "construction/demolish_all.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

class DemolishEverything : public ::testing::Test {
protected:
    // The last string is row y = 0, so the city hall stands on the empty row and the 16 homes fill
    // rows 1 and 2.
    DemolishEverything() : f({"RRRRRRRR", "RRRRRRRR", "........"}) {
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
    }
    // Steps until the run has ended.
    int Steps() {
        // Starts at 1 because the call that returns false is a step too.
        int steps = 1;
        Worksite site = f.Site();
        while (DemolishAll::AdvanceRun(site)) ++steps;
        return steps;
    }
    int Homes() { return f.City().GetBlockTypeRecordCount_All("Res"); }
    testing::ConstructionFixture f;
};

TEST(DemolishAllRun, SevenTickedTilesGoInThreeStepsOfAtMostThree) {
    testing::ConstructionFixture f({"RRRRRRR.", "........"});
    ASSERT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
    for (int32_t x = 0; x < 7; ++x) f.At(x, 1).WealthLevel = "Low";
    ASSERT_EQ(f.RefusalOf(DemolishAllCommand({"LowRes"})), "");
    EXPECT_TRUE(f.City().HaveRemovalAll);
    Worksite site = f.Site();
    std::vector<int> left;
    while (DemolishAll::AdvanceRun(site)) left.push_back(f.City().GetBlockTypeRecordCount_All("Res"));
    // The step that ends the run returns false and skips the loop body, so its count is taken
    // here: 7 homes become 4, then 1, then 0.
    left.push_back(f.City().GetBlockTypeRecordCount_All("Res"));
    EXPECT_EQ(left, (std::vector<int>{4, 1, 0}));
    EXPECT_FALSE(site.Running().demolishAll.IsDestorying());
    EXPECT_EQ(f.fake.calls.back(), "windows closed");
    EXPECT_EQ(f.At(0, 0).BlockType, "Gov");
    EXPECT_TRUE(f.fake.charges.empty());
}

TEST_F(DemolishEverything, TheWealthKeyChoosesAndIndustryIsOneKey) {
    // Row 2 gets four low and four mid homes, row 1 eight high ones, so the three counts below
    // tell the wealth levels apart.
    for (int32_t x = 0; x < 8; ++x) f.At(x, 2).WealthLevel = x % 2 ? "Mid" : "Low";
    for (int32_t x = 0; x < 8; ++x) f.At(x, 1).WealthLevel = "High";
    ASSERT_EQ(f.RefusalOf(DemolishAllCommand({"MidRes"})), "");
    Steps();
    EXPECT_EQ(DemolishAll::CountOf(f.City(), "MidRes"), 0);
    EXPECT_EQ(DemolishAll::CountOf(f.City(), "LowRes"), 4);
    EXPECT_EQ(DemolishAll::CountOf(f.City(), "HighRes"), 8);
    EXPECT_EQ(DemolishAll::KeyOf(f.At(0, 0)), "Gov");
    state::TileData industry;
    industry.BlockType = "Man";
    industry.WealthLevel = "High";
    EXPECT_EQ(DemolishAll::KeyOf(industry), "Man");
}

// Unlike the demolish page and the batch demolition, the run takes a ticked tile whose crane is
// still at work, and the crane goes with it.
TEST_F(DemolishEverything, ATileUnderConstructionIsDemolishedToo) {
    // The city hall is marked low as well, yet it stays, as its key is "Gov" and not "LowRes".
    for (const auto& tile : *f.City().mapData->TileDataList) tile->WealthLevel = "Low";
    f.At(3, 1).IsBuilding = true;
    f.At(3, 1).CurrentHeight = 0.7f;
    ASSERT_EQ(f.RefusalOf(DemolishAllCommand({"LowRes"})), "");
    Steps();
    EXPECT_EQ(Homes(), 0);
    EXPECT_EQ(f.At(3, 1).BlockType, "none");
    EXPECT_FALSE(f.At(3, 1).IsBuilding);
    EXPECT_EQ(f.At(3, 1).CurrentHeight, 0.0f);
    EXPECT_EQ(f.At(0, 0).BlockType, "Gov");
    EXPECT_TRUE(f.fake.charges.empty());
}

TEST_F(DemolishEverything, NoTickedTypeEndsTheRunInItsFirstStep) {
    // No tile has this key, so the run finds nothing to take and the 16 homes stand.
    f.Site().Running().demolishAll.DestoryBlockTypeList = {"SpiralTower"};
    ASSERT_EQ(f.RefusalOf(DemolishAllCommand({})), "");
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Homes(), 16);
}

// The window's list ticked empty: the run walks the whole map, demolishes nothing, and still
// counts as the demolish-all the achievement waits for.
TEST_F(DemolishEverything, NothingTickedDemolishesNothing) {
    f.Site().Running().demolishAll.DestoryBlockTypeList.clear();
    ASSERT_EQ(f.RefusalOf(DemolishAllCommand({})), "");
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Homes(), 16);
    EXPECT_TRUE(f.City().HaveRemovalAll);
    EXPECT_TRUE(f.Site().Running().demolishAll.DestoryBlockTypeList.empty());
}

TEST(BatchDemolition, MarksUnderConstructionAtDemolitionTimeStay) {
    testing::ConstructionFixture f({"RRRR", "...."});
    ASSERT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
    f.At(1, 1).IsBuilding = true;
    // The tile under construction and the city hall are passed over without a refusal, and the
    // tile listed between them still goes.
    ASSERT_EQ(f.RefusalOf(BatchDemolishCommand({f.Id(0, 1), f.Id(1, 1), f.Id(2, 1), f.Id(0, 0)})), "");
    EXPECT_EQ(f.At(0, 1).BlockType, "none");
    EXPECT_EQ(f.At(1, 1).BlockType, "Res");
    EXPECT_EQ(f.At(2, 1).BlockType, "none");
    EXPECT_EQ(f.At(0, 0).BlockType, "Gov");
    EXPECT_TRUE(f.fake.charges.empty());
}

}  // namespace
}  // namespace veltrane::construction
