/*
 * Creates a city's loan offers once and moves the running ones forward at each settlement. An
 * offer stays in LoanDataList: IsLoan marks it as running, and full repayment clears that flag and
 * its progress instead of removing it. FindLoan can therefore return an offer that is not running,
 * while the count and the owed sum skip those.
 */
#include "economy/loans.h"

#include "economy/difficulty.h"
#include "tables/game_constants.h"

#include <memory>

namespace veltrane::economy {

void LoanWindowClass::CreateLoanOffers(state::GameData& city) {
    if (!city.LoanDataList->empty()) return;
    const float rate =
        city.GameDifficulty == tables::kDifficultyEasy ? Difficulty::EasyDifficulty_LoanRate : Difficulty::LoanRate;
    // Ids start at 1 and follow the order of LoanAmounts, so reordering the amounts changes which
    // id means which loan.
    int32_t id = 1;
    for (const float principal : LoanAmounts) {
        auto loan = std::make_shared<state::LoanData>();
        loan->LoanID = id++;
        loan->LoanNum = principal;
        // Interest is charged on the full principal for all 30 years. At a rate of 0.05, 2,000,000
        // costs 5,000,000 in 360 instalments of about 13,889, of which about 5,556 is principal.
        loan->MonthlyRepaymentNum = (principal + rate * (principal * LoanYear)) / (LoanYear * 12.0f);
        loan->MonthlyRepaymentPrincipal = principal / (LoanYear * 12.0f);
        loan->MonthlyRepaymentInterest = loan->MonthlyRepaymentNum - loan->MonthlyRepaymentPrincipal;
        city.LoanDataList->push_back(std::move(loan));
    }
}

void LoanWindowClass::CalLoanSettlement(state::GameData& city) {
    for (const auto& loan : *city.LoanDataList) {
        if (!loan || !loan->IsLoan) continue;
        loan->AlreadyRepaymentMonth += 1;
        loan->AlreadyRepaymentPrincipal += loan->MonthlyRepaymentPrincipal;
        // Single-precision sums fall short of the principal by a fraction after the last month;
        // a rest below half an instalment is repaid, so a loan costs what its offer said.
        if (RestPrincipal(*loan) < loan->MonthlyRepaymentPrincipal * 0.5f) {
            loan->IsLoan = false;
            loan->AlreadyRepaymentMonth = 0;
            loan->AlreadyRepaymentPrincipal = 0.0f;
        }
    }
}

state::LoanData* LoanWindowClass::FindLoan(const state::GameData& city, int32_t LoanID) {
    for (const auto& loan : *city.LoanDataList) {
        // The list keeps ownership; callers must not delete the result.
        if (loan && loan->LoanID == LoanID) return loan.get();
    }
    return nullptr;
}

float LoanWindowClass::RestPrincipal(const state::LoanData& loan) {
    return loan.LoanNum - loan.AlreadyRepaymentPrincipal;
}

float LoanWindowClass::TotalRepayment(const state::LoanData& loan) {
    return loan.MonthlyRepaymentNum * LoanYear * 12.0f;
}

int32_t LoanWindowClass::RunningLoanCount(const state::GameData& city) {
    int32_t count = 0;
    for (const auto& loan : *city.LoanDataList) {
        if (loan && loan->IsLoan) ++count;
    }
    return count;
}

float LoanWindowClass::OwedPrincipal(const state::GameData& city) {
    float owed = 0.0f;
    for (const auto& loan : *city.LoanDataList) {
        // Principal only: interest in the coming instalments is not included.
        if (loan && loan->IsLoan) owed += RestPrincipal(*loan);
    }
    return owed;
}

}  // namespace veltrane::economy
