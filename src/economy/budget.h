#pragma once

#include "economy/maintenance.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::economy {

// One line of the month's budget: a GameData figure by name, costs negative.
struct BudgetLine {
    std::string_view name;
    float amount;
};

// The lines the month's figures were made of. The demand pass fixes the costs and the income
// pass the balance at different moments, so each keeps the lines it used.
struct BudgetState {
    // The cost lines of the last demand pass, as TotalCost summed them.
    std::vector<BudgetLine> costs;
    // Every line of the balance of the last income pass; they sum to GameData.Balance.
    std::vector<BudgetLine> balance;
};

// The month's costs as the demand pass sums them, and the budget lines of the balance.
struct Budget {
    // The nine upkeep categories by catalogue type, in the order of their cost figures.
    static constexpr std::array<std::string_view, 9> CostCategories{
        "Energy", "Industry", "PublicService", "Edu", "Environment", "Traffic", "Cultural", "Guanguang", "Unique"};

    // Sums of the nine categories over one demand pass.
    struct CategoryCosts {
        std::array<float, 9> sums{};
        float blockMaintence = 0.0f;
    };

    // Adds one tile's upkeep to the pass's sums: a catalogue building's upkeep under its
    // category (the research lab costs nothing here: the research cost is its upkeep).
    static void AddTileUpkeep(const state::TileData& tile, const state::GameData& city, MaintainState& maintain,
                              CategoryCosts& costs);
    // The end of the demand pass: the nine category costs, research, loans, imports and the
    // officer's salary into the city's cost figures and TotalCost.
    static void FinishCostTotals(state::GameData& city, const CategoryCosts& costs, BudgetState& budget);
    // Both over every tile of the city.
    static void UpdateCostTotals(state::GameData& city, MaintainState& maintain, BudgetState& budget);

    // The cost lines of the city's figures as they stand (negative amounts).
    static std::vector<BudgetLine> CostLines(const state::GameData& city);
    // Records the lines of the balance just computed: taxes, building income, local sales and
    // exports, then the costs the balance subtracted.
    static void RecordBalance(const state::GameData& city, BudgetState& budget);
};

}  // namespace veltrane::economy
