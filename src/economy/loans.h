#pragma once

#include "state/economy_records.h"
#include "state/game_data.h"

#include <array>
#include <cstdint>

namespace veltrane::economy {

// The three loan offers of a city and their monthly settlement.
struct LoanWindowClass {
    static constexpr float LoanYear = 30.0f;
    static constexpr std::array<float, 3> LoanAmounts{2000000.0f, 5000000.0f, 10000000.0f};

    // Makes the three offers, at the interest rate of the city's difficulty, when the city has
    // none; a city keeps its offers for good once they exist.
    static void CreateLoanOffers(state::GameData& city);
    // The month-end settlement: counts the principal repaid by each running loan's instalment
    // and ends a loan whose principal is repaid, at its 360th settlement. No money moves: the
    // instalments are part of the month's balance.
    static void CalLoanSettlement(state::GameData& city);

    // The offer with that id; null when the city has none.
    static state::LoanData* FindLoan(const state::GameData& city, int32_t LoanID);
    // The principal still owed.
    static float RestPrincipal(const state::LoanData& loan);
    // What the offer costs over its whole term, as the loan window shows it.
    static float TotalRepayment(const state::LoanData& loan);
    static int32_t RunningLoanCount(const state::GameData& city);
    static float OwedPrincipal(const state::GameData& city);
};

}  // namespace veltrane::economy
