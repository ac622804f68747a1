/*
 * Buys in the development-point shop and hires the officer in a running game scene, then reads the
 * city, the windows' texts and a ledger of money changes. A purchase is paid in development points
 * and can book money into the ledger; the officer is paid in money. Windows are opened through
 * WindowTool and mostly clicked by the probe, with frames run in between so that they can open or
 * an alert can appear.
 */
#include "game_scene_run.h"

#include "economy/money_tool.h"
#include "economy/officer.h"
#include "kit/window_ids.h"
#include "ui/event_manager.h"
#include "windows/dev_point_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr const char* kShop = "WindowFatherNode/DevPointWindow/Bg/";
constexpr const char* kOfficer = "WindowFatherNode/OfficerWindow/Bg/";

// The shop and the officer's window over the game scene of a town, its money changes counted.
class ShopAndOfficerInGame : public ::testing::Test {
protected:
    ShopAndOfficerInGame() {
        EXPECT_EQ(run.Build(), std::nullopt);
        // Assigning Money directly, as the next line does, does not reach this hook, so the ledger
        // starts empty.
        run.context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        run.City().Money = 1000000;
        run.Frames(2);
    }
    std::string Line(const std::string& item, const std::string& rest) {
        return std::string(kShop) + "Content/Viewport/Content/" + item + "/" + rest;
    }

    testing::GameSceneRun run;
    // Built from run, so it must stay declared after it: members are initialised in the order of
    // declaration.
    testing::SceneProbe probe{run};
    std::vector<float> ledger;
};

TEST_F(ShopAndOfficerInGame, TenPointsBuyTheSmallMoneyPackAndNineAndAHalfAreRefused) {
    run.City().NowCityLevel = 6;
    run.City().CityDevPoint = 10;
    ui::WindowTool::OpenWindow(run.context, kit::kDevPointWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kDevPointWindow));
    EXPECT_EQ(probe.TextOf(std::string(kShop) + "CityDevPointsValue"), "10");
    EXPECT_EQ(probe.TextOf(Line("Money20W", "Cost")), "需要城市发展点数 10");
    EXPECT_EQ(probe.TextOf(Line("Money20W", "State")), "未兑换");
    // Level 7's jewellery firm shows only when it unlocks.
    EXPECT_FALSE(probe.Shown(Line("JewelryFirm", "StartBtn")));
    EXPECT_NE(probe.TextOf(Line("JewelryFirm", "Introduce")).find("时可兑换"), std::string::npos);
    probe.Screenshot("dev-point-window");

    probe.ClickOn(Line("Money20W", "StartBtn"));
    EXPECT_EQ(ledger, std::vector<float>{200000});
    EXPECT_EQ(run.City().CityDevPoint, 0);
    EXPECT_TRUE(probe.Shown(Line("Money20W", "StartBtn"))) << "a money pack can be bought again";

    // The points are a float, and 9.5 must not be rounded up to the price of 10. The refusal takes
    // no points, books no money and comes as an alert.
    run.City().CityDevPoint = 9.5f;
    probe.ClickOn(Line("Money20W", "StartBtn"));
    run.Frames(2);
    EXPECT_EQ(ledger.size(), 1u);
    EXPECT_EQ(run.City().CityDevPoint, 9.5f);
    ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
    EXPECT_EQ(probe.TextOf("WindowFatherNode/AlertWindow/MainText"), "城市发展点数不足");
}

TEST_F(ShopAndOfficerInGame, ABuildingBoughtMovesToTheExchangedTab) {
    run.City().NowCityLevel = 9;
    // The building costs all 300, as the 0 left after the purchase shows.
    run.City().CityDevPoint = 300;
    ui::WindowTool::OpenWindow(run.context, kit::kDevPointWindow);
    run.Frames(1);
    // Its line lies below the list's fold: the button's own action.
    probe.Find("WindowFatherNode/DevPointWindow")->GetComponent<DevPointWindowClass>()->Buy("TechBuilding");
    EXPECT_EQ(run.City().CityDevPoint, 0);
    EXPECT_FALSE(probe.Shown(Line("TechBuilding", "Name")));
    probe.ClickOn(std::string(kShop) + "Tag/Finish");
    ASSERT_TRUE(probe.Shown(Line("TechBuilding", "Name")));
    EXPECT_EQ(probe.TextOf(Line("TechBuilding", "State")), "已兑换");
    EXPECT_FALSE(probe.Shown(Line("TechBuilding", "StartBtn")));
    EXPECT_FALSE(probe.Shown(Line("Money20W", "Name")));
}

TEST_F(ShopAndOfficerInGame, TheOfficerNeedsLevelSixAndIsHiredForTheRestOfTheMonth) {
    run.City().NowCityLevel = 5;
    ui::WindowTool::OpenWindow(run.context, kit::kOfficerWindow);
    run.Frames(3);
    EXPECT_FALSE(probe.IsOpen(kit::kOfficerWindow));
    ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
    EXPECT_NE(probe.TextOf("WindowFatherNode/AlertWindow/MainText").find("解锁"), std::string::npos);
    // The alert is confirmed away, or the check for no alert at the end of the test could meet
    // this one.
    ui::AlertWindowClass::ClickComfirmButton(run.context);
    run.Frames(2);

    run.City().NowCityLevel = 6;
    ui::WindowTool::OpenWindow(run.context, kit::kOfficerWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kOfficerWindow));
    EXPECT_FALSE(probe.Shown(std::string(kOfficer) + "AutoUpgradeDensity/Switch/Box/Image"));
    // Read before the hire, while the city is still in the state the payment is worked out from.
    // It is booked rounded down and negative: 12.7 would become -12.
    const float payment = economy::OfficerWindowClass::FirstPayment(run.City());
    probe.Screenshot("officer-window");
    probe.ClickOn(std::string(kOfficer) + "AutoUpgradeDensity/Switch");
    EXPECT_TRUE(run.City().AutoUpgradeDensity);
    EXPECT_EQ(ledger, std::vector<float>{-std::floor(payment)});
    EXPECT_TRUE(probe.Shown(std::string(kOfficer) + "AutoUpgradeDensity/Switch/Box/Image"));
    // Off and on again: the two clicks together add one entry, and it is 0.
    probe.ClickOn(std::string(kOfficer) + "AutoUpgradeDensity/Switch");
    probe.ClickOn(std::string(kOfficer) + "AutoUpgradeDensity/Switch");
    EXPECT_TRUE(run.City().AutoUpgradeDensity);
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[1], 0) << "hired again within the month, nothing more is paid";

    probe.ClickOn(std::string(kOfficer) + "AutoUpgradeDensity/Switch");
    run.City().Money = 0;
    // Salary_Sent goes back to 0 as well, since a rehire in a month already paid costs nothing and
    // could succeed without money.
    run.City().Salary_Sent = 0;
    probe.ClickOn(std::string(kOfficer) + "AutoUpgradeDensity/Switch");
    EXPECT_FALSE(run.City().AutoUpgradeDensity) << "too little money leaves the switch off";
    EXPECT_FALSE(probe.IsOpen(kit::kAlertWindow));
}

}  // namespace
}  // namespace veltrane::windows
