#pragma once

#include "economy/budget.h"
#include "economy/gdp_manager.h"
#include "state/game_data.h"
#include "state/tile_data.h"

namespace veltrane::economy {

// The sums of the income pass under way; they reach the city in one step when it ends.
struct IncomeState {
    float TotalIncome = 0.0f;
    float TotalResTax = 0.0f;
    float TotalComTax = 0.0f;
    float TotalManTax = 0.0f;
    float TotalOfficeTax = 0.0f;
    float TotalBuildingIncome = 0.0f;
    float TotalGDP = 0.0f;
};

// The income pass: the taxes of the zone tiles, the income of income buildings, each tile's
// GDP, and the month's balance. Nothing is paid here; the month end pays the balance.
struct IncomeManager {
    // Starts a pass: the sums, the pass's GDP maps and its maximum are emptied.
    static void UpdateBefore(IncomeState& income, GDPState& gdp);
    // Whether the pass computes the tile: built and neither closed nor planned. Any other tile
    // has its nine income fields set to 0.
    static bool IsValidTile(state::TileData& Tile);
    // One tile's income and GDP.
    static void Update(state::TileData& Tile, const state::GameData& city, IncomeState& income, GDPState& gdp);
    // Ends a pass: the city's income, balance and GDP figures, and the budget lines of the balance.
    static void UpdateLater(state::GameData& city, IncomeState& income, const GDPState& gdp, BudgetState& budget);
    // A whole pass over the city's tiles in list order.
    static void RunPass(state::GameData& city, IncomeState& income, GDPState& gdp, BudgetState& budget);

    // The income the map's data view shows: a producing building's local production at the
    // product's income per unit; any other tile's RealIncome.
    static float GetLocalFinalIncome(const state::TileData& Tile, const state::GameData& city);
};

}  // namespace veltrane::economy
