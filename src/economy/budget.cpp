/*
 * Turns a city's monthly totals into named budget lines, income as positive amounts and costs as
 * negative ones, so that adding them up gives the balance. Recording prefers the cost lines
 * already kept in the BudgetState and takes them from the city only when none are kept. Reading
 * hands back the recorded balance, or builds one on the spot without storing it.
 */
#include "economy/budget.h"

namespace veltrane::economy {

void Budget::RecordBalance(const state::GameData& city, BudgetState& budget) {
    budget.balance = {
        {"TotalResTax", city.TotalResTax},
        {"TotalComTax", city.TotalComTax},
        {"TotalManTax", city.TotalManTax},
        {"TotalOfficeTax", city.TotalOfficeTax},
        {"TotalBuildingIncome", city.TotalBuildingIncome},
        {"TotalLocalSales", city.TotalLocalSales},
        {"TotalExportIncome", city.TotalExportIncome},
    };
    // Kept cost lines win over the city's present figures, which can have moved since they were
    // summed: with an import line of -30 kept and the city now at 40, the balance still says -30.
    const std::vector<BudgetLine> costs = budget.costs.empty() ? CostLines(city) : budget.costs;
    budget.balance.insert(budget.balance.end(), costs.begin(), costs.end());
}

std::vector<BudgetLine> Budget::BalanceLines(const state::GameData& city, const BudgetState& budget) {
    if (!budget.balance.empty()) return budget.balance;
    // A scratch state, so the caller's stays unchanged and the lines follow the city's figures
    // until a balance is recorded.
    BudgetState opened;
    RecordBalance(city, opened);
    return opened.balance;
}

std::vector<BudgetLine> Budget::CostLines(const state::GameData& city) {
    // Subtracted from 0, so that a cost of 0 is a line of 0 and not of -0.
    return {
        {"TotalEnergyCost", 0.0f - city.TotalEnergyCost},
        {"TotalIndustryCost", 0.0f - city.TotalIndustryCost},
        {"TotalPublicServiceCost", 0.0f - city.TotalPublicServiceCost},
        {"TotalEduCost", 0.0f - city.TotalEduCost},
        {"TotalEnvironmentCost", 0.0f - city.TotalEnvironmentCost},
        {"TotalTransportationCost", 0.0f - city.TotalTransportationCost},
        {"TotalCulturalCost", 0.0f - city.TotalCulturalCost},
        {"TotalTourismCost", 0.0f - city.TotalTourismCost},
        {"TotalUniqueBuildingCost", 0.0f - city.TotalUniqueBuildingCost},
        {"TotalResearchCost", 0.0f - city.TotalResearchCost},
        {"TotalLoanCost", 0.0f - city.TotalLoanCost},
        {"TotalImportCost", 0.0f - city.TotalImportCost},
        {"TotalOfficerCost", 0.0f - city.TotalOfficerCost},
    };
}

}  // namespace veltrane::economy
