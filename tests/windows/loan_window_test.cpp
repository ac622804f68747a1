/*
 * Plays the loan window through its buttons in a built game scene and checks labels, money and
 * loan records together. The fixture hooks the money ledger, gives the city a known sum and opens
 * the window, so that each test starts with no loan taken. Taking a loan and repaying it early
 * each post one amount to the ledger, which the tests compare with the city's money and the state
 * of the loan.
 */
#include "game_scene_run.h"

#include "economy/loans.h"
#include "economy/money_tool.h"
#include "kit/window_ids.h"
#include "windows/loan_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr const char* kLine1 = "WindowFatherNode/LoanWindow/Bg/Content/LoanLine_1/";

// The loan window over the game scene of a town, its money changes counted.
class LoanWindowInGame : public ::testing::Test {
protected:
    LoanWindowInGame() {
        EXPECT_EQ(run.Build(), std::nullopt);
        // The hook is set before any click, so the ledger holds the changes in the order they
        // happen, income positive and payments negative.
        run.context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        run.City().Money = 100000;
        OpenLoanWindow(run.context);
        run.Frames(1);
    }
    std::string Line1(const std::string& rest) { return std::string(kLine1) + rest; }

    testing::GameSceneRun run;
    testing::SceneProbe probe{run};
    std::vector<float> ledger;
};

TEST_F(LoanWindowInGame, ANewCityTakesTheFirstLoanAndRepaysTheRestOfItsPrincipalEarly) {
    ASSERT_TRUE(probe.IsOpen(kit::kLoanWindow));
    for (int id = 1; id <= 3; ++id) {
        EXPECT_TRUE(probe.Shown("WindowFatherNode/LoanWindow/Bg/Content/LoanLine_" + std::to_string(id) + "/LoanButton"));
    }
    EXPECT_EQ(probe.TextOf(Line1("Name")), "贷款 200万");
    EXPECT_EQ(probe.TextOf(Line1("Repayment")), "每月还款8888  期限30年\n还款总额 320万");
    // The node's name ends in a space, which the path has to repeat.
    EXPECT_FALSE(probe.Shown(Line1("PrepaymentButton ")));
    probe.Screenshot("loan-window-offers");

    probe.ClickOn(Line1("LoanButton"));
    EXPECT_EQ(ledger, std::vector<float>{2000000});
    EXPECT_EQ(run.City().Money, 2100000);
    EXPECT_FALSE(probe.Shown(Line1("LoanButton")));
    ASSERT_TRUE(probe.Shown(Line1("PrepaymentButton ")));
    EXPECT_EQ(probe.TextOf(Line1("PrepaymentButton /RestLabel")), "剩余本金\n200万");
    EXPECT_EQ(probe.TextOf(Line1("Name")), "贷款 200万(已还本金0)");

    // A year of settlements, then the rest of the principal, and not the interest, is paid back.
    for (int month = 0; month < 12; ++month) economy::LoanWindowClass::CalLoanSettlement(run.City());
    // The reference is read again after the repayment, which resets this record in place.
    const state::LoanData& loan = *economy::LoanWindowClass::FindLoan(run.City(), 1);
    const float rest = economy::LoanWindowClass::RestPrincipal(loan);
    // The principal is spread evenly over 30 years: 2000000 / 360 is about 5555.56 a month, so
    // about 1933333 is left after twelve. The tolerance of 1 takes up float rounding.
    EXPECT_NEAR(rest, 2000000 - 12 * 5555.56f, 1);
    // The settlements ran on the city directly, so the window is opened anew before the click.
    OpenLoanWindow(run.context);
    run.Frames(1);
    probe.ClickOn(Line1("PrepaymentButton "));
    ASSERT_EQ(ledger.size(), 2u);
    // Rounding down a negative amount moves it away from zero: a rest of 1933333.25 is posted as
    // -1933334.
    EXPECT_EQ(ledger[1], std::floor(-rest));
    EXPECT_FALSE(loan.IsLoan);
    EXPECT_EQ(loan.AlreadyRepaymentPrincipal, 0);
    EXPECT_TRUE(probe.Shown(Line1("LoanButton")));
    EXPECT_FALSE(probe.IsOpen(kit::kAlertWindow));
}

TEST_F(LoanWindowInGame, TooLittleMoneyRefusesTheEarlyRepaymentAndChangesNothing) {
    probe.ClickOn(Line1("LoanButton"));
    // Nothing has been repaid yet, so the rest is the full 2000000 and the city is short by
    // exactly 1. Writing the money directly leaves the ledger with the loan alone.
    run.City().Money = 1999999;
    probe.ClickOn(Line1("PrepaymentButton "));
    run.Frames(3);
    EXPECT_EQ(ledger, std::vector<float>{2000000});
    EXPECT_EQ(run.City().Money, 1999999);
    EXPECT_TRUE(economy::LoanWindowClass::FindLoan(run.City(), 1)->IsLoan);
    ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
    EXPECT_EQ(probe.TextOf("WindowFatherNode/AlertWindow/MainText"), "资金不足，无法提前还款");
    EXPECT_TRUE(probe.Shown(Line1("PrepaymentButton ")));
    probe.Screenshot("loan-window-refusal");
}

}  // namespace
}  // namespace veltrane::windows
