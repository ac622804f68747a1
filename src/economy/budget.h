#pragma once

#include "state/game_data.h"

#include <string_view>
#include <vector>

namespace veltrane::economy {

// One line of the month's budget: a GameData figure by name, costs negative.
struct BudgetLine {
    std::string_view name;
    float amount;
};

// The lines the month's figures were made of. The demand pass sums the costs and the income
// pass the balance at different moments (the trade pass changes the import cost in between), so
// each keeps the lines it used.
struct BudgetState {
    // The cost lines of the last demand pass, as TotalCost summed them.
    std::vector<BudgetLine> costs;
    // Every line of the balance of the last income pass; they sum to GameData.Balance.
    std::vector<BudgetLine> balance;
};

// The budget lines of the month's balance.
struct Budget {
    // The cost lines of the city's figures as they stand (negative amounts).
    static std::vector<BudgetLine> CostLines(const state::GameData& city);
    // Records the lines of the balance just computed: taxes, building income, local sales and
    // exports, then the costs the balance subtracted.
    static void RecordBalance(const state::GameData& city, BudgetState& budget);
    // The lines of the city's balance: those of the last income pass, or, before one has ended
    // since the city was opened, the ones its saved figures give.
    static std::vector<BudgetLine> BalanceLines(const state::GameData& city, const BudgetState& budget);
};

}  // namespace veltrane::economy
