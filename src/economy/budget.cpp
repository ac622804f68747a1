#include "economy/budget.h"

#include "economy/loans.h"
#include "economy/officer.h"
#include "economy/research_manager.h"
#include "engine/log.h"
#include "tables/block_static_data.h"

#include <string>

namespace veltrane::economy {

void Budget::AddTileUpkeep(const state::TileData& tile, const state::GameData& city, MaintainState& maintain,
                           CategoryCosts& costs) {
    const std::string_view type = tile.BlockType.view();
    if (!tables::BlockStaticData::IsCatalogueBuilding(type)) return;
    const float cost = type == "ResearchLab" ? 0.0f : MaintainManager::GetMaintainCostByTile(tile, 0, city, maintain);
    const std::string_view category = tables::BlockStaticData::FindBigBuildingData(type).Text("Type");
    bool known = false;
    for (size_t i = 0; i < CostCategories.size(); ++i) {
        if (CostCategories[i] != category) continue;
        costs.sums[i] += cost;
        known = true;
    }
    if (!known) engine::LogLine("未知的成本类型：" + std::string(category));
    costs.blockMaintence += cost;
}

void Budget::FinishCostTotals(state::GameData& city, const CategoryCosts& costs, BudgetState& budget) {
    float* const figures[] = {&city.TotalEnergyCost,        &city.TotalIndustryCost,      &city.TotalPublicServiceCost,
                              &city.TotalEduCost,           &city.TotalEnvironmentCost,   &city.TotalTransportationCost,
                              &city.TotalCulturalCost,      &city.TotalTourismCost,       &city.TotalUniqueBuildingCost};
    city.TotalCost = 0.0f;
    for (size_t i = 0; i < CostCategories.size(); ++i) {
        *figures[i] = costs.sums[i];
        city.TotalCost += costs.sums[i];
    }
    city.TotalBlockMaintence = costs.blockMaintence;
    city.TotalResearchCost =
        city.PauseResearch ? 0.0f : ResearchManager::ResearchCostCheck(city.ResearchLabLevel, city.GameDifficulty);
    city.TotalCost += city.TotalResearchCost;
    city.TotalLoanCost = LoanWindowClass::MonthlyRepayments(city);
    city.TotalCost = city.TotalLoanCost + city.TotalCost + city.TotalImportCost;
    city.TotalOfficerCost = OfficerWindowClass::MonthlySalary(city);
    city.TotalCost += city.TotalOfficerCost;
    budget.costs = CostLines(city);
}

void Budget::UpdateCostTotals(state::GameData& city, MaintainState& maintain, BudgetState& budget) {
    CategoryCosts costs;
    for (const auto& tile : *city.mapData->TileDataList) {
        if (tile) AddTileUpkeep(*tile, city, maintain, costs);
    }
    FinishCostTotals(city, costs, budget);
}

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
    const std::vector<BudgetLine> costs = budget.costs.empty() ? CostLines(city) : budget.costs;
    budget.balance.insert(budget.balance.end(), costs.begin(), costs.end());
}

std::vector<BudgetLine> Budget::CostLines(const state::GameData& city) {
    return {
        {"TotalEnergyCost", -city.TotalEnergyCost},
        {"TotalIndustryCost", -city.TotalIndustryCost},
        {"TotalPublicServiceCost", -city.TotalPublicServiceCost},
        {"TotalEduCost", -city.TotalEduCost},
        {"TotalEnvironmentCost", -city.TotalEnvironmentCost},
        {"TotalTransportationCost", -city.TotalTransportationCost},
        {"TotalCulturalCost", -city.TotalCulturalCost},
        {"TotalTourismCost", -city.TotalTourismCost},
        {"TotalUniqueBuildingCost", -city.TotalUniqueBuildingCost},
        {"TotalResearchCost", -city.TotalResearchCost},
        {"TotalLoanCost", -city.TotalLoanCost},
        {"TotalImportCost", -city.TotalImportCost},
        {"TotalOfficerCost", -city.TotalOfficerCost},
    };
}

}  // namespace veltrane::economy
