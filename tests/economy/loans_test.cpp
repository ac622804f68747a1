/*
 * Checks the three loans from offer to last payment. CreateLoanOffers makes them once for a city,
 * taking one pays its sum into Money, and CalLoanSettlement then books one month on a running loan
 * until the 360th month or an early repayment ends it. The first two tests call these functions on
 * a bare city, and the last one goes through the commands and their refusals.
 */
#include "economy/loans.h"

#include "economy/economy_commands.h"
#include "economy_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

TEST(Loans, OffersAreMadeWhenTheCityOpensAtItsDifficultysRate) {
    struct Case {
        int32_t difficulty;
        int32_t id;
        float monthly;
        float principal;
    };
    // Loan 1 returns 2000000 / 360 = 5555.56 of principal a month. With 60 percent interest on top
    // the payment is 3200000 / 360 = 8888.89. On easy the interest is 30 percent, so 2600000 / 360
    // = 7222.22, and hard pays the same rate as normal.
    const Case cases[] = {
        {0, 1, 8888.889f, 5555.5557f},       {0, 2, 22222.223f, 13888.889f}, {1, 3, 44444.445f, 27777.777f},
        {-1, 3, 36111.11f, 27777.777f},      {-1, 1, 7222.2222f, 5555.5557f},
    };
    for (const Case& c : cases) {
        state::GameData city;
        city.GameDifficulty = c.difficulty;
        LoanWindowClass::CreateLoanOffers(city);
        ASSERT_EQ(city.LoanDataList->size(), 3u);
        const state::LoanData& loan = *LoanWindowClass::FindLoan(city, c.id);
        EXPECT_FLOAT_EQ(loan.MonthlyRepaymentNum, c.monthly) << c.difficulty << " " << c.id;
        EXPECT_FLOAT_EQ(loan.MonthlyRepaymentPrincipal, c.principal);
        EXPECT_FLOAT_EQ(loan.MonthlyRepaymentInterest, c.monthly - c.principal);
        EXPECT_FALSE(loan.IsLoan);
    }
    state::GameData city;
    LoanWindowClass::CreateLoanOffers(city);
    // Offers made at this difficulty would cost 7222.22 a month, so the unchanged figure shows
    // that the second call keeps the list.
    city.GameDifficulty = -1;
    LoanWindowClass::CreateLoanOffers(city);  // kept for good, at the rate they were made with
    EXPECT_FLOAT_EQ(city.LoanDataList->front()->MonthlyRepaymentNum, 8888.889f);
}

TEST(Loans, EachLoanEndsAtItsThreeHundredAndSixtiethSettlementHavingCostWhatItsOfferSaid) {
    struct Case {
        int32_t id;
        int32_t lastSettlement;
        float total;
    };
    const Case cases[] = {{1, 360, 3200000}, {2, 360, 8000000}, {3, 360, 16000000}};
    for (const Case& c : cases) {
        state::GameData city;
        LoanWindowClass::CreateLoanOffers(city);
        state::LoanData& loan = *LoanWindowClass::FindLoan(city, c.id);
        loan.IsLoan = true;
        int32_t settlements = 0;
        // The bound of 400 ends the loop if a loan never finishes.
        while (loan.IsLoan && settlements < 400) {
            LoanWindowClass::CalLoanSettlement(city);
            ++settlements;
        }
        EXPECT_EQ(settlements, c.lastSettlement) << c.id;
        EXPECT_NEAR(static_cast<double>(loan.MonthlyRepaymentNum) * settlements, c.total, 1) << c.id;
        EXPECT_NEAR(LoanWindowClass::TotalRepayment(loan), c.total, 1) << c.id;
        // A loan that has run its full term starts from zero again, while one repaid early keeps
        // its month count.
        EXPECT_EQ(loan.AlreadyRepaymentMonth, 0);
        EXPECT_EQ(loan.AlreadyRepaymentPrincipal, 0);
    }
}

TEST(Loans, TakingPaysOutAndRepayingEarlyCostsTheRestOfThePrincipal) {
    EconomyFixture f;
    for (int32_t id = 1; id <= 3; ++id) {
        TakeLoanCommand take(id);
        EXPECT_FALSE(f.Run(take));
    }
    EXPECT_EQ(f.city.Money, 2000000 + 17000000);
    EXPECT_EQ(LoanWindowClass::RunningLoanCount(f.city), 3);
    EXPECT_FLOAT_EQ(LoanWindowClass::FindLoan(f.city, 1)->MonthlyRepaymentNum, 8888.889f);
    EXPECT_FLOAT_EQ(LoanWindowClass::FindLoan(f.city, 2)->MonthlyRepaymentNum, 22222.223f);
    EXPECT_FLOAT_EQ(LoanWindowClass::FindLoan(f.city, 3)->MonthlyRepaymentNum, 44444.445f);
    TakeLoanCommand again(1);
    EXPECT_EQ(f.Run(again)->alertKey, "该贷款正在还款中");

    for (int i = 0; i < 12; ++i) LoanWindowClass::CalLoanSettlement(f.city);
    // Only the outstanding principal is due, without future interest: 2000000 - 66666.67 =
    // 1933333.33. One less is refused, and exactly this much is enough.
    const float rest = 2000000 - 12 * 5555.5557f;
    f.city.Money = rest - 1;
    RepayLoanCommand poor(1);
    EXPECT_EQ(f.Run(poor)->alertKey, "资金不足，无法提前还款");
    f.city.Money = rest;
    RepayLoanCommand repay(1);
    EXPECT_FALSE(f.Run(repay));
    EXPECT_NEAR(f.city.Money, 0, 1);
    const state::LoanData& loan = *LoanWindowClass::FindLoan(f.city, 1);
    EXPECT_FALSE(loan.IsLoan);
    EXPECT_EQ(loan.AlreadyRepaymentPrincipal, 0);
    EXPECT_EQ(loan.AlreadyRepaymentMonth, 12);
    RepayLoanCommand twice(1);
    EXPECT_EQ(f.Run(twice)->alertKey, "该贷款未在还款中");
}

}  // namespace
}  // namespace veltrane::economy
