/*
 * Drives the reward, subsidy and ranking windows through a rig: each test sets up the city, opens
 * a window by its name, lets frames pass, clicks nodes by their path and then reads city data or
 * node text. The money tests differ in whether an ads service is attached to the context before
 * the window opens. The ranking test loads its maps first, since the board list is built from them
 * and from the filters chosen.
 */
#include "kit/window_ids.h"
#include "windows/platform_windows.h"

#include "economy/economy_services.h"
#include "game/game_manager.h"
#include "game_windows_rig.h"
#include "startup/load_map_manager.h"
#include "startup/rewarded_video.h"
#include "support/map_files.h"
#include "ui/window_tool.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

using testing::GameWindowsRig;

// Both languages expect the same payment: with TotalGDP at 5e9 the grant is 1050000, written as
// 105万 (105 times 10000) in SC and as 1.05M in EN. Each pass gets a new rig, so no money or alert
// carries over.
TEST(MoneyGrantWindow, TheTestServicesValidRewardPaysTheGrantAndAnInvalidOneNothing) {
    for (const auto& [language, shown] : {std::pair{"SC", "获得了补助资金105万"}, std::pair{"EN", "Received a subsidy of 1.05M"}}) {
        SCOPED_TRACE(language);
        GameWindowsRig rig;
        game::SettingsOf(rig.f.context).Language = language;
        economy::EconomyServices& services = rig.f.context.Get<economy::EconomyServices>();
        std::vector<std::string> alerts;
        // Alerts are caught here as text, and the list runs on across both clicks, so a size of 1
        // at the end means the second click added none.
        services.hooks.alert = [&alerts](std::string_view text) { alerts.emplace_back(text); };
        startup::TestRewardedVideoAds ads;
        rig.f.context.Attach<startup::RewardedVideoAds>(ads);
        rig.f.City().TotalGDP = 5e9f;
        rig.f.City().Money = 0;
        ui::WindowTool::OpenWindow(rig.f.context, kit::kMoneyGrantWindow);
        engine::testing::Frames(rig.engine, 1);
        ASSERT_TRUE(rig.Shown("WindowFatherNode/MoneyGrantWindow"));
        ads.Step();
        rig.ClickOn("WindowFatherNode/MoneyGrantWindow/Bg/ViewAdButton");
        EXPECT_EQ(rig.f.City().Money, 1050000);
        EXPECT_EQ(alerts, std::vector<std::string>{shown});
        ads.Step();
        // Only the validity of the reward changes before the second click, so the unchanged
        // balance of 1050000 comes down to that flag.
        ads.rewardValid = false;
        rig.ClickOn("WindowFatherNode/MoneyGrantWindow/Bg/ViewAdButton");
        EXPECT_EQ(rig.f.City().Money, 1050000);
        EXPECT_EQ(alerts.size(), 1u);
        rig.Screenshot(std::string("money-grant-") + language);
    }
}

// No ads service is attached here, unlike in the test above. An empty ListEventData shows that the
// click queues no event either.
TEST(MoneyGrantWindow, ADesktopBuildShowsNoVideoAndPaysNothing) {
    GameWindowsRig rig;
    rig.f.City().Money = 0;
    ui::WindowTool::OpenWindow(rig.f.context, kit::kMoneyGrantWindow);
    engine::testing::Frames(rig.engine, 1);
    rig.ClickOn("WindowFatherNode/MoneyGrantWindow/Bg/ViewAdButton");
    EXPECT_EQ(rig.f.City().Money, 0);
    EXPECT_TRUE(rig.f.City().ListEventData->empty());
}

TEST(PlayerRankWindow, ListsTheBoardsOfTheFiltersWithAnEmptyRanking) {
    GameWindowsRig rig;
    startup::LoadMapManager& maps = rig.f.context.Get<startup::LoadMapManager>();
    maps.AddMapData(std::make_shared<map::MapFile>(map::test::SeaMap(2, "System_Map2")));
    maps.AddMapData(std::make_shared<map::MapFile>(map::test::SeaMap(3, "System_Map4")));
    maps.AddMapData(std::make_shared<map::MapFile>(map::test::SeaMap(2, "Player_Map1")));
    maps.LoadFinish();
    // Set before the window opens, so that the row of System_Map2 carries the current map mark
    // checked below.
    rig.f.City().mapData->MapFileName = "System_Map2";
    ui::WindowTool::OpenWindow(rig.f.context, kit::kPlayerRankWindow);
    engine::testing::Frames(rig.engine, 3);
    const std::string content = "WindowFatherNode/PlayerRankWindow/Bg/Left/Scroll View/Viewport/Content";
    const engine::Object* boards = rig.canvas->Find(content);
    ASSERT_NE(boards, nullptr);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < boards->ChildCount(); ++i) names.push_back(boards->Child(i)->Name());
    // The totals come before the maps, and Player_Map1 is left out until the Player filter is
    // clicked.
    EXPECT_EQ(names, (std::vector<std::string>{"TotalMap", "TotalSize2Map", "TotalSize3Map", "TotalSize4Map",
                                               "System_Map2", "System_Map4"}));
    // The rig shows the keys it is handed.
    EXPECT_NE(rig.TextOf(content + "/System_Map2/BlackText").find("Test Map (CurrentMap)"), std::string::npos)
        << rig.TextOf(content + "/System_Map2/BlackText");
    rig.ClickOn(content + "/System_Map2");
    auto* window = rig.canvas->Find("WindowFatherNode/PlayerRankWindow")->GetComponent<PlayerRankWindowClass>();
    // The ranking's name is the chosen row's name with _ScoreV2 added.
    EXPECT_EQ(window->GetRankName(), "System_Map2_ScoreV2");
    EXPECT_EQ(rig.canvas->Find("WindowFatherNode/PlayerRankWindow/Bg/Right/Scroll View/Viewport/Content")->ChildCount(), 0u);
    rig.Screenshot("player-rank");
    rig.ClickOn("WindowFatherNode/PlayerRankWindow/Bg/Left/MapBelong/Player");
    rig.ClickOn("WindowFatherNode/PlayerRankWindow/Bg/Left/MapSize/Mid");
    engine::testing::Frames(rig.engine, 3);
    names.clear();
    for (std::size_t i = 0; i < boards->ChildCount(); ++i) names.push_back(boards->Child(i)->Name());
    // Player and Mid together keep the map built with size 2 and the one total for that size.
    EXPECT_EQ(names, (std::vector<std::string>{"TotalSize2Map", "Player_Map1"}));
}

}  // namespace
}  // namespace veltrane::windows
