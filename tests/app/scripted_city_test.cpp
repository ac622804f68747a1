/*
 * Runs the map 7 command file on a city opened in this process and checks the zones, utilities and
 * money it leaves.
 */
#include "../../bench/scripted_city.h"
#include "construction/construction_verbs.h"
#include "test_paths.h"

#include <gtest/gtest.h>

namespace {

using veltrane::scripted::ScriptedCity;

TEST(Map7CommandFile, FoundsAndZonesTheCityWithoutARefusal) {
    std::string error;
    const std::unique_ptr<ScriptedCity> city = ScriptedCity::OnSystemMap("System_Map7", error);
    ASSERT_TRUE(city) << error;
    // Copied before the commands run, because the last check needs the money from before any
    // spending.
    const float start = city->City().Money;
    veltrane::game::CommandVerbs verbs;
    veltrane::construction::RegisterConstructionVerbs(verbs);
    const std::vector<std::string> problems =
        city->RunCommandFile((veltrane::testing::SourceDir() / "bench" / "system_map7_city.txt").string(), verbs);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const veltrane::state::GameData& built = city->City();
    EXPECT_TRUE(built.mapData->HaveGov);
    // Only the sum of the three counts is fixed.
    EXPECT_EQ(built.GetBlockTypeRecordCount_All("Res") + built.GetBlockTypeRecordCount_All("Com") +
                  built.GetBlockTypeRecordCount_All("Man"),
              260);
    EXPECT_EQ(built.GetBlockTypeRecordCount_All("WindPowerStation"), 2);
    EXPECT_EQ(built.GetBlockTypeRecordCount_All("WaterTower"), 2);
    EXPECT_GT(built.Money, 0.0f);
    EXPECT_LT(built.Money, start);
}

}  // namespace
