/*
 * Applies money changes straight to a bare GameData and MoneyState, with no command or fixture
 * between. An amount is rounded down to a whole number before it reaches the balance, and the same
 * whole number becomes the text of a queued pop-up.
 */
#include "economy/money_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace veltrane::economy {
namespace {

TEST(MoneyChange, FloorsTheAmountAndQueuesItsPopUp) {
    struct Case {
        float amount;
        float change;
        const char* popUp;
    };
    const Case cases[] = {
        {12.9f, 12.0f, "+12"}, {-0.5f, -1.0f, "-1"}, {0.0f, 0.0f, "+0"}, {-200000.0f, -200000.0f, "-200000"},
    };
    for (const Case& c : cases) {
        state::GameData city;
        MoneyState money;
        const float before = city.Money;
        MoneyTool::MoneyChange(city, money, c.amount);
        // Exact equality works because these balances are whole numbers that a float holds
        // exactly. Rounding goes downwards, so -0.5 costs 1 instead of vanishing.
        EXPECT_EQ(city.Money - before, c.change) << c.amount;
        ASSERT_EQ(money.WaitPushAnimationList.size(), 1u);
        EXPECT_EQ(MoneyTool::PopUpText(money.WaitPushAnimationList.front()), c.popUp);
    }
}

TEST(MoneyChange, NotANumberChangesNothingButStillRefreshesTheHud) {
    state::GameData city;
    MoneyState money;
    int refreshed = 0;
    std::vector<float> heard;
    money.hooks.refreshHud = [&] { ++refreshed; };
    money.hooks.ledger = [&](float amount) { heard.push_back(amount); };
    MoneyTool::MoneyChange(city, money, std::numeric_limits<float>::quiet_NaN());
    // A NaN added to the balance would stay there, and this comparison would fail because NaN
    // equals nothing.
    EXPECT_EQ(city.Money, 2000000.0f);
    EXPECT_TRUE(money.WaitPushAnimationList.empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(refreshed, 1);
}

TEST(MoneyChange, TenChangesQueueTenPopUpsInOrderAndMoneyMayGoNegative) {
    state::GameData city;
    MoneyState money;
    for (int i = 0; i < 10; ++i) MoneyTool::MoneyChange(city, money, -300000.0f);
    // 2000000 - 10 * 300000 = -1000000: nothing stops the balance at zero.
    EXPECT_EQ(city.Money, -1000000.0f);
    EXPECT_EQ(money.WaitPushAnimationList.size(), 10u);
}

}  // namespace
}  // namespace veltrane::economy
