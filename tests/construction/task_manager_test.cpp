/*
 * Follows reminders and requests through TaskManager, from being added to being met, timed out or
 * paid. The tests work on a single residential tile, change its values or the date, run one of the
 * checks, and then read the city's task list together with the log of marker calls and charges.
 */
#include "construction/task_manager.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

class Tasks : public ::testing::Test {
protected:
    Tasks() : f({"......", "......"}) {
        // Type, wealth and level together select the table row ResMid3, from which the tests'
        // needed values of 1000 land price and 1500 population come.
        tile().BlockType = "Res";
        tile().WealthLevel = "Mid";
        tile().NowLevel = 3;
    }
    state::TileData& tile() { return f.At(2, 1); }
    std::vector<state::Ref<state::TaskData>>& list() { return *f.City().TaskDataList; }
    testing::ConstructionFixture f;
};

TEST_F(Tasks, AReminderIsMadeOncePerTileAndValueWithItsMarker) {
    Worksite site = f.Site();
    f.City().Date = 10;
    for (int pass = 0; pass < 3; ++pass) TaskManager::AddLackOfLandPriceAlert(site, tile());
    ASSERT_EQ(list().size(), 1u);
    const state::TaskData& task = *list().front();
    EXPECT_EQ(task.TaskType, "DensityDown");
    EXPECT_EQ(task.NeedValueType, "LandPrice");
    EXPECT_EQ(task.NeedValue, 1000.0f);  // ResMid3
    // Made on date 10 with 90 days to run, hence 100. The marker is also set just once in the
    // three passes.
    EXPECT_EQ(task.EndDate, 100.0f);
    EXPECT_EQ(f.fake.calls, std::vector<std::string>{"mark " + std::to_string(tile().ID) + " Density"});
}

TEST_F(Tasks, ADensityReminderIsMetOnlyAboveItsValue) {
    Worksite site = f.Site();
    TaskManager::AddDensityDownAlert(site, tile(), "Population");
    ASSERT_EQ(list().front()->NeedValue, 1500.0f);
    // Exactly 1500 is not enough for population; the reminder goes only at 1501.
    tile().PopulationStatic = 1500;
    TaskManager::CheckTaskFinish(site);
    EXPECT_EQ(list().size(), 1u);
    tile().PopulationStatic = 1501;
    TaskManager::CheckTaskFinish(site);
    EXPECT_TRUE(list().empty());
}

TEST_F(Tasks, AMetReminderTakesOnlyItsOwnMarkerAndAClearedOneTakesBoth) {
    Worksite site = f.Site();
    const std::string id = std::to_string(tile().ID);
    TaskManager::AddLackOfLandPriceAlert(site, tile());
    TaskManager::AddLackOfTechAlert(site, tile());
    f.fake.calls.clear();
    // Land price, unlike population, is met on reaching the value: 1000 against a needed 1000 ends
    // the reminder. The technology reminder stays, and so does its marker.
    tile().LandPrice = 1000;
    TaskManager::CheckTaskFinish(site);
    EXPECT_EQ(f.fake.calls, std::vector<std::string>{"unmark " + id + " Density"});
    f.fake.calls.clear();
    f.City().Date = 90;
    TaskManager::ClearTimeOutTask(site);
    EXPECT_TRUE(list().empty());
    // Only the technology reminder was left to time out, yet both markers are taken off, the
    // Density one for the second time.
    EXPECT_EQ(f.fake.calls, (std::vector<std::string>{"unmark " + id + " Density", "unmark " + id + " Tech"}));
}

TEST_F(Tasks, ASatisfactionRequestOfAnOldSaveIsPaidWhenMetAndDroppedOtherwise) {
    Worksite site = f.Site();
    for (const bool met : {true, false}) {
        auto request = std::make_shared<state::TaskData>();
        request->TileID = tile().ID;
        request->NeedValueType = "Safe";
        request->NeedValue = 50;
        request->RewardDict->insert_or_assign("Money", 50000);
        request->RewardDict->insert_or_assign("CityPoints", 2);
        list().push_back(request);
        // A need of 10 with 5 present is 50 percent, which just meets the 50 asked; 4 present is
        // 40 percent and does not. Either way the request leaves the list, but only the first
        // pays.
        f.Services().ReturnNeedValue = [](const state::TileData&, std::string_view) { return 10.0f; };
        f.Services().ReturnNowValue = [met](const state::TileData&, std::string_view) { return met ? 5.0f : 4.0f; };
        f.fake.charges.clear();
        // Read anew in each pass, since the met request has already raised the points by 2 when
        // the second one starts.
        const float points = f.City().CityDevPoint;
        TaskManager::GeneraTaskCheck(site, false);
        EXPECT_TRUE(list().empty());
        EXPECT_EQ(f.fake.charges, met ? std::vector<float>{50000} : std::vector<float>{});
        EXPECT_EQ(f.City().CityDevPoint, points + (met ? 2.0f : 0.0f));
    }
}

TEST_F(Tasks, TheTextsFillTheirValues) {
    Worksite site = f.Site();
    TaskManager::AddDensityDownAlert(site, tile(), "Population");
    const std::string body = TaskManager::GetTaskText(site, *list().front(), false);
    // The expected number goes through the same ShortNum call, so the check does not depend on how
    // 1500 is shortened.
    EXPECT_NE(body.find(site.ShortNum(1500, 2)), std::string::npos);
    EXPECT_EQ(body.find("{Value}"), std::string::npos);
    EXPECT_EQ(TaskManager::GetTaskText(site, *list().front(), true), site.T("密度下降"));
}

}  // namespace
}  // namespace veltrane::construction
