/*
 * Runs the income pass: RunPass empties the running sums, visits the tiles and hands the results
 * to the city. Update picks the zone or the building formula, stores RealIncome, and only then
 * lets GDPManager::CalGDP derive the tile's GDP. The sums stay in IncomeState and GDPState until
 * UpdateLater copies them, so city totals read during a pass are still the earlier ones.
 * UpdateLater also takes in local sales, exports and TotalCost, which must be up to date by then.
 * GetLocalFinalIncome stands apart and reads what a pass left on the tile.
 */
#include "economy/income_manager.h"

#include "economy/difficulty.h"
#include "economy/district_bonuses.h"
#include "economy/trade_manager.h"
#include "tables/block_static_data.h"
#include "tables/game_constants.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace veltrane::economy {
namespace {

using Districts = std::bitset<RangeIncomeDict.size()>;

// These two are positions in RangeIncomeDict. ZoneIncome singles the districts out by index, so
// reordering that table would give the flat amounts to the wrong ones.
constexpr size_t kCommunityStreet = 0;
constexpr size_t kCreativePark = 1;

// The income districts the tile belongs to, from one walk over its effect names.
Districts DistrictsOf(const state::TileData& Tile) {
    Districts found;
    for (const state::Text& effect : *Tile.GuihuaSpecialEffectList) {
        for (size_t i = 0; i < RangeIncomeDict.size(); ++i) {
            // One bit per district kind, so an effect listed twice on a tile counts once.
            if (effect == RangeIncomeDict[i].kind) found.set(i);
        }
    }
    return found;
}

// The income rate of a zone class by wealth level; 1 for a wealth level outside the three.
float ZoneRate(std::string_view type, std::string_view wealth) {
    const size_t level = wealth == "Low" ? 0 : wealth == "Mid" ? 1 : wealth == "High" ? 2 : 3;
    if (level == 3) return 1.0f;
    static constexpr float kRes[] = {0.25f, 0.5f, 1.0f};
    static constexpr float kCom[] = {0.6f, 1.2f, 2.4f};
    static constexpr float kOffice[] = {1.5f, 3.0f, 6.0f};
    if (type == "Res") return kRes[level];
    if (type == "Com") return kCom[level];
    return kOffice[level];
}

// The capped extra income of a Res, Com or Office tile; 0 outside the three wealth levels.
float ZoneExtra(const state::TileData& Tile) {
    const std::string_view type = Tile.BlockType.view();
    const std::string_view wealth = Tile.WealthLevel.view();
    const size_t level = wealth == "Low" ? 0 : wealth == "Mid" ? 1 : wealth == "High" ? 2 : 3;
    if (level == 3) return 0.0f;
    struct Cap {
        float rate;
        float cap;
    };
    static constexpr Cap kRes[] = {{0.1f, 50}, {0.4f, 200}, {2.0f, 1000}};
    static constexpr Cap kCom[] = {{0.4f, 200}, {3.0f, 1500}, {6.0f, 3000}};
    static constexpr Cap kOffice[] = {{2.0f, 1000}, {6.0f, 3000}, {12.0f, 6000}};
    // Each type scales by its own figure. A Mid Com tile with LocalCom 400 gets 400 * 3 = 1200;
    // with 600 it would get 1800 and is held at 1500.
    if (type == "Res") return std::min(Tile.PopulationStatic * kRes[level].rate, kRes[level].cap);
    if (type == "Com") return std::min(Tile.LocalCom * kCom[level].rate, kCom[level].cap);
    return std::min(Tile.LocalOffice * kOffice[level].rate, kOffice[level].cap);
}

// The share a mayor score below 50 leaves of an income.
float MayorShare(float MayorScore) { return (50.0f - MayorScore) * -0.02f + 1.0f; }

// The five resource-bound buildings earn nothing themselves: their production is sold instead.
bool IsResourceBound(std::string_view type) {
    return type == "Sawmill" || type == "FishingPier" || type == "FlourMill" || type == "FurnitureFactory" ||
           type == "CanningFactory";
}

// The steps are order-dependent: base, district percentages, flat district amounts, mayor share,
// then the goods share for Com. The tile keeps the intermediate figures, and the result goes into
// the tax sum of its type.
float ZoneIncome(state::TileData& Tile, const state::GameData& city, IncomeState& income) {
    const std::string_view type = Tile.BlockType.view();
    float g = 0.0f;
    if (type == "Man") {
        // LocalGood 1000 at LaborEduLevel 2 gives 1000 * 0.5 * 1.5 + 250 = 1000. The 250 comes on
        // top even when LocalGood is 0.
        g = std::floor(Tile.LocalGood * 0.5f * (Tile.LaborEduLevel * 0.25f + 1.0f)) + 250.0f;
    } else {
        const float workers = type == "Res" ? Tile.OutForWork : Tile.TotalWorker;
        const float extra = ZoneExtra(Tile);
        Tile.ExtraIncome = extra;
        // For High Com with 200 workers and a land price of 50: 200 * 0.5 / 100 * 50 = 50, times
        // 2.4 is 120. The extra is added after rounding and may bring a fraction.
        g = std::floor(ZoneRate(type, Tile.WealthLevel.view()) * (workers * 0.5f / 100.0f * city.AverageLandPrice)) + extra;
    }
    const Districts districts = DistrictsOf(Tile);
    for (size_t i = 0; i < RangeIncomeDict.size(); ++i) {
        if (i == kCommunityStreet || i == kCreativePark || !districts.test(i)) continue;
        // Percentages compound here: two districts of 10 percent give 1.21 times the income, while
        // BuildingIncome adds them up first.
        g = g * (RangeIncomeDict[i].percent + 100.0f) / 100.0f;
    }
    // Added after the percentages so that they do not multiply it; both flat amounts reach their
    // cap at 500.
    if (districts.test(kCommunityStreet)) g += std::min(Tile.LocalCom * 0.4f, 200.0f);
    if (districts.test(kCreativePark)) g += std::min(Tile.LocalOffice * 1.2f, 600.0f);
    Tile.BaseIncome = g;
    // A score of 40 leaves (50 - 40) * -0.02 + 1 = 0.8 of the income. The test for 50 matters,
    // because a higher score would make the share exceed 1.
    float a = Tile.MayorScore < 50.0f ? std::floor(g * MayorShare(Tile.MayorScore)) : g;
    Tile.WorkRateReduceIncome = std::floor(g - a);
    if (type == "Res") {
        income.TotalResTax += a;
    } else if (type == "Com") {
        const float* satisfied = Tile.SatisfactionDic->find("ComGood");
        // With no ComGood entry the share is 0, which costs the tile its whole income.
        const float share = satisfied ? *satisfied / 100.0f : 0.0f;
        // The goods loss is measured on g, before the mayor's cut, so the two losses add up: g =
        // 1000, a = 800 and 75 percent satisfaction lose another 250 and leave 550.
        Tile.ComGoodstReduceIncome = std::floor(g - g * share);
        a = std::floor(a - Tile.ComGoodstReduceIncome);
        // Since both losses are measured on the same g, together they can exceed it.
        if (a <= 0.0f) a = 0.0f;
        income.TotalComTax += a;
    } else if (type == "Man") {
        income.TotalManTax += a;
    } else {
        income.TotalOfficeTax += a;
    }
    return a;
}

float BuildingIncome(state::TileData& Tile, const state::GameData& city, IncomeState& income) {
    float b = tables::BlockStaticData::FindBigBuildingData(Tile.BlockType.view()).Float32("Income");
    const Districts districts = DistrictsOf(Tile);
    float bonus = 0.0f;
    for (size_t i = 0; i < RangeIncomeDict.size(); ++i) {
        // Percentages are summed, so 10 and 20 give 30 percent. The two districts that pay zones a
        // flat amount count by their percentage here.
        if (districts.test(i)) bonus += RangeIncomeDict[i].percent;
    }
    float a = std::floor(b * (bonus + 100.0f) / 100.0f) * Tile.WorkRate;
    if (Tile.MayorScore < 50.0f) a = std::floor(a * MayorShare(Tile.MayorScore));
    if (IsResourceBound(Tile.BlockType.view())) a = 0.0f;
    // Stored before the easy-difficulty raise because CalGDP values Unique buildings by it.
    Tile.OriginIncome = a;
    if (city.GameDifficulty == tables::kDifficultyEasy) {
        b *= Difficulty::EasyDifficulty_IncomeUpRate;
        a *= Difficulty::EasyDifficulty_IncomeUpRate;
    }
    Tile.BuildingMaxIncome = b;
    Tile.BuildingRealIncome = a;
    income.TotalBuildingIncome += a;
    return a;
}

float SumOf(const state::OrderedMap<std::string, float>& map) {
    float sum = 0.0f;
    for (const auto& [key, value] : map) sum += value;
    return sum;
}

}  // namespace

void IncomeManager::UpdateBefore(IncomeState& income, GDPState& gdp) {
    income = IncomeState{};
    // These fields are reset one by one because BlockTypeToGDPTypeDict must survive; assigning a
    // fresh GDPState would drop the prepared classes.
    gdp.MaxGDPID = -1;
    gdp.MaxGDP = 0.0f;
    gdp.FirstIndustryGDP.clear();
    gdp.SecondIndustryGDP.clear();
    gdp.ThirdIndustryGDP.clear();
}

bool IncomeManager::IsValidTile(state::TileData& Tile) {
    // A failed test goes on to clear the tile, so a building that has closed does not keep showing
    // its last income.
    if (Tile.BlockType != "none" && !Tile.SkipCheck()) return true;
    Tile.BuildingMaxIncome = 0.0f;
    Tile.BuildingRealIncome = 0.0f;
    Tile.GDP = 0.0f;
    Tile.RealIncome = 0.0f;
    Tile.OriginIncome = 0.0f;
    Tile.WorkRateReduceIncome = 0.0f;
    Tile.ComGoodstReduceIncome = 0.0f;
    Tile.BaseIncome = 0.0f;
    Tile.ExtraIncome = 0.0f;
    return false;
}

void IncomeManager::Update(state::TileData& Tile, const state::GameData& city, IncomeState& income, GDPState& gdp) {
    const std::string_view type = Tile.BlockType.view();
    float a = 0.0f;
    if (tables::BlockStaticData::IsFuncArea(type)) {
        a = ZoneIncome(Tile, city, income);
    } else if (tables::BlockStaticData::IsUniqueBuilding(type)) {
        a = BuildingIncome(Tile, city, income);
    }
    // CalGDP reads RealIncome, so this must come first.
    Tile.RealIncome = a;
    income.TotalIncome += a;
    Tile.GDP = GDPManager::CalGDP(Tile, city, gdp);
    income.TotalGDP += Tile.GDP;
}

void IncomeManager::UpdateLater(state::GameData& city, IncomeState& income, const GDPState& gdp,
                                BudgetState& budget) {
    city.TotalResTax = income.TotalResTax;
    city.TotalComTax = income.TotalComTax;
    city.TotalManTax = income.TotalManTax;
    city.TotalOfficeTax = income.TotalOfficeTax;
    city.TotalBuildingIncome = income.TotalBuildingIncome;
    // Changes the running sum itself, so a second call for the same pass would add sales and
    // exports twice.
    income.TotalIncome = income.TotalIncome + city.TotalLocalSales + city.TotalExportIncome;
    city.TotalIncome = income.TotalIncome;
    city.Balance = income.TotalIncome - city.TotalCost;
    city.TotalGDP = income.TotalGDP;
    city.MaxGDP = gdp.MaxGDP;
    city.MaxGDPID = gdp.MaxGDPID;
    city.FirstIndustryGDPDict = gdp.FirstIndustryGDP;
    city.SecondIndustryGDPDict = gdp.SecondIndustryGDP;
    city.ThirdIndustryGDPDict = gdp.ThirdIndustryGDP;
    city.TotalFirstIndustryGDP = SumOf(gdp.FirstIndustryGDP);
    city.TotalSecondIndustryGDP = SumOf(gdp.SecondIndustryGDP);
    city.TotalThirdIndustryGDP = SumOf(gdp.ThirdIndustryGDP);
    const float population = city.mapData ? city.mapData->Population : 0.0f;
    const int32_t built = city.mapData ? city.mapData->HaveBuildTileCount : 0;
    // Without mapData, population or built tiles the averages become 0 instead of dividing by
    // zero.
    city.PerCapitaGDP = city.TotalGDP > 0.0f && population > 0.0f ? city.TotalGDP / population : 0.0f;
    city.PerLandGDP = built > 0 ? city.TotalGDP / static_cast<float>(built) : 0.0f;
    // Comes last so that the city already holds the new income and balance.
    Budget::RecordBalance(city, budget);
}

void IncomeManager::RunPass(state::GameData& city, IncomeState& income, GDPState& gdp, BudgetState& budget) {
    UpdateBefore(income, gdp);
    for (const auto& tile : *city.mapData->TileDataList) {
        // Empty slots are skipped, and IsValidTile must run before Update because it also clears
        // the tiles it rejects.
        if (tile && IsValidTile(*tile)) Update(*tile, city, income, gdp);
    }
    UpdateLater(city, income, gdp, budget);
}

float IncomeManager::GetLocalFinalIncome(const state::TileData& Tile, const state::GameData& city) {
    const std::string_view product =
        tables::BlockStaticData::FirstProduct(tables::BlockStaticData::FindBigBuildingData(Tile.BlockType.view()));
    // No product means the tile earns directly; a product without a trade record shows 0.
    if (product.empty()) return Tile.RealIncome;
    const state::TradeData* trade = TradeManager::GetTradeData(city, product);
    return trade ? Tile.GetLocalProduce(product) * trade->AverageProduceIncome : 0.0f;
}

}  // namespace veltrane::economy
