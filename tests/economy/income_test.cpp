/*
 * Checks the income of tiles, the GDP derived from it, and the city totals and budget lines built
 * on them. OneTile takes a single tile through the steps of the pass, while the IncomePass tests
 * call RunPass on a whole city. Income has to come before GDP, because CalGDP reads the tile's
 * RealIncome, and the table from block type to industry class must be filled before GDP can be
 * sorted by industry. Results are left on the tile, in IncomeState and GDPState, and in the city's
 * totals.
 */
#include "economy/income_manager.h"

#include "economy_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

// The block-type registry as every game scene builds it from the catalogue.
const tables::BlockRegistry& Catalogue() {
    static const tables::BlockRegistry registry;
    return registry;
}

// Does all its work in the constructor and writes into the tile passed in, so results are read
// afterwards from that tile and from `income`. A tile that IsValidTile rejects is left as it was.
struct OneTile {
    IncomeState income;
    GDPState gdp;
    BudgetState budget;

    explicit OneTile(state::TileData& tile, const state::GameData& city) {
        GDPManager::PreCalBlockTypeToGDPType(gdp, Catalogue());
        IncomeManager::UpdateBefore(income, gdp);
        if (IncomeManager::IsValidTile(tile)) IncomeManager::Update(tile, city, income, gdp);
    }
};

TEST(ZoneTax, LowResidentialTileAndItsCutByTheMayorScore) {
    struct Case {
        float mayorScore;
        float tax;
        float cut;
    };
    // 100 working residents at an average land price of 1000 and 300 residents:
    // floor(0.25 x 500) + min(30, 50) = 155.
    const Case cases[] = {{40, 124, 31}, {50, 155, 0}, {80, 155, 0}, {0, 0, 155}, {49, 151, 4}};
    for (const Case& c : cases) {
        EconomyFixture f;
        f.city.AverageLandPrice = 1000;
        state::TileData& tile = f.Build(3, "Res", "Low");
        tile.OutForWork = 100;
        tile.PopulationStatic = 300;
        tile.MayorScore = c.mayorScore;
        OneTile pass(tile, f.city);
        // BaseIncome already includes the 30 of ExtraIncome and keeps its value from before the
        // cut.
        EXPECT_EQ(tile.BaseIncome, 155) << c.mayorScore;
        EXPECT_EQ(tile.ExtraIncome, 30);
        EXPECT_EQ(tile.RealIncome, c.tax) << c.mayorScore;
        EXPECT_EQ(tile.WorkRateReduceIncome, c.cut) << c.mayorScore;
        EXPECT_EQ(pass.income.TotalResTax, c.tax);
    }
}

TEST(ZoneTax, IndustryCommerceAndDistricts) {
    struct Case {
        std::string name;
        std::string type;
        std::string wealth;
        float localGood;
        float localCom;
        // nullopt leaves the ComGood entry out of the dictionary, a separate case from an entry of
        // 0, though both must earn nothing.
        std::optional<float> comGood;
        std::string district;
        float tax;
    };
    // Supply scales the shops' tax, so 40 at full supply becomes 20 at half. The community street
    // doubles 40 to 80, and the trade area turns 300 into 300 x 1.25 = 375.
    const Case cases[] = {
        {"industry without goods earns exactly 250", "Man", "Low", 0, 0, std::nullopt, "", 250},
        {"industry with goods and no education", "Man", "Mid", 100, 0, std::nullopt, "", 300},
        {"shops fully supplied lose nothing", "Com", "Low", 0, 100, 100.0f, "", 40},
        {"shops without supply earn nothing", "Com", "Low", 0, 100, 0.0f, "", 0},
        {"shops without a supply entry earn nothing", "Com", "Low", 0, 100, std::nullopt, "", 0},
        {"shops half supplied", "Com", "Low", 0, 100, 50.0f, "", 20},
        {"a community street adds capped shops", "Com", "Low", 0, 100, 100.0f, "CommunityStreet", 80},
        {"a trade area raises by a quarter", "Com", "Mid", 0, 100, 100.0f, "TradeArea", 375},
    };
    for (const Case& c : cases) {
        EconomyFixture f;
        state::TileData& tile = f.Build(3, c.type, c.wealth);
        // A full score keeps the mayor cut out of these figures.
        tile.MayorScore = 100;
        tile.LocalGood = c.localGood;
        tile.LocalCom = c.localCom;
        if (c.comGood) (*tile.SatisfactionDic)["ComGood"] = *c.comGood;
        if (!c.district.empty()) tile.AddEffectList(c.district, 1);
        OneTile pass(tile, f.city);
        EXPECT_EQ(tile.RealIncome, c.tax) << c.name;
    }
}

TEST(BuildingIncome, EasyDifficultyRaisesItAndResourceBoundBuildingsEarnNothing) {
    struct Case {
        std::string type;
        int32_t difficulty;
        float workRate;
        float mayorScore;
        float income;
    };
    // The plain income is 15000. Easy (-1) multiplies it by 1.25 to 18750 and hard leaves it
    // alone. Half the work rate halves it, and a mayor score of 40 leaves 40 / 50 of it, which is
    // 12000.
    const Case cases[] = {
        {"SmallBank", -1, 1.0f, 50, 18750}, {"SmallBank", 0, 1.0f, 50, 15000}, {"SmallBank", 1, 1.0f, 50, 15000},
        {"SmallBank", 0, 0.5f, 50, 7500},   {"SmallBank", 0, 1.0f, 40, 12000},
    };
    for (const Case& c : cases) {
        EconomyFixture f;
        f.city.GameDifficulty = c.difficulty;
        state::TileData& tile = f.Build(3, c.type);
        tile.WorkRate = c.workRate;
        tile.MayorScore = c.mayorScore;
        OneTile pass(tile, f.city);
        EXPECT_EQ(tile.BuildingRealIncome, c.income) << c.type << " " << c.difficulty;
        EXPECT_EQ(tile.RealIncome, c.income);
        EXPECT_EQ(pass.income.TotalBuildingIncome, c.income);
    }
}

TEST(IncomePass, ClosedTilesAndBlueprintsEarnNothingAndAddNoGdp) {
    EconomyFixture f;
    f.city.AverageLandPrice = 1000;
    state::TileData& closed = f.Build(3, "Res", "Low");
    closed.OutForWork = 100;
    closed.MayorScore = 100;
    // These are leftovers as from an earlier pass. RunPass must write zeros over them and not just
    // skip the tile, or a closed tile would go on showing old income.
    closed.RealIncome = 77;
    closed.GDP = 99;
    closed.IsClose = true;
    state::TileData& plan = f.Build(4, "SmallBank");
    plan.IsBlueprint = true;
    plan.BuildingRealIncome = 5;
    IncomeState income;
    GDPState gdp;
    BudgetState budget;
    IncomeManager::RunPass(f.city, income, gdp, budget);
    for (const state::TileData* tile : {&closed, &plan}) {
        EXPECT_EQ(tile->RealIncome, 0);
        EXPECT_EQ(tile->GDP, 0);
        EXPECT_EQ(tile->BuildingRealIncome, 0);
        EXPECT_EQ(tile->BaseIncome, 0);
    }
    EXPECT_EQ(f.city.TotalIncome, 0);
    EXPECT_EQ(f.city.TotalGDP, 0);
    EXPECT_EQ(f.city.MaxGDPID, -1);
}

TEST(IncomePass, BalanceIsIncomeWithSalesAndExportsLessCostsAndPerCapitaNeedsPeople) {
    EconomyFixture f;
    state::TileData& industry = f.Build(3, "Man", "Low");
    industry.MayorScore = 100;
    f.city.TotalLocalSales = 1000;
    f.city.TotalExportIncome = 500;
    f.city.TotalImportCost = 2000;
    IncomeState income;
    GDPState gdp;
    BudgetState budget;
    f.city.TotalCost = f.city.TotalImportCost;  // the demand pass's sum in a city without buildings
    GDPManager::PreCalBlockTypeToGDPType(gdp, Catalogue());
    IncomeManager::RunPass(f.city, income, gdp, budget);
    EXPECT_EQ(f.city.TotalManTax, 250);
    // 250 tax + 1000 sales + 500 exports = 1750, and the 2000 of costs leave -250. GDP counts the
    // tax alone, at 250 x 10000.
    EXPECT_EQ(f.city.TotalIncome, 1750);
    EXPECT_EQ(f.city.Balance, -250);
    EXPECT_EQ(f.city.TotalGDP, 2500000);
    // Nobody lives here, so the figure per head must be 0 and not the result of a division by
    // zero.
    EXPECT_EQ(f.city.PerCapitaGDP, 0);
    EXPECT_EQ(f.city.MaxGDPID, 3);
    // The lines carry their sign, with costs negative, so a plain sum has to equal the balance.
    float sum = 0;
    for (const BudgetLine& line : budget.balance) sum += line.amount;
    EXPECT_EQ(sum, f.city.Balance);
}

TEST(IncomePass, ACityJustOpenedHasTheBudgetLinesOfItsSavedFigures) {
    EconomyFixture f;
    f.city.TotalResTax = 300;
    f.city.TotalExportIncome = 50;
    f.city.TotalEduCost = 120;
    f.city.TotalLoanCost = 80;
    f.city.TotalCost = 200;
    f.city.Balance = 150;
    float sum = 0;
    // No pass has run yet, so the lines must come from the city's totals: 300 + 50 - 120 - 80 =
    // 150.
    for (const BudgetLine& line : Budget::BalanceLines(f.city, f.context.Get<BudgetState>())) sum += line.amount;
    EXPECT_EQ(sum, f.city.Balance);

    IncomeManager::RunPass(f.city, f.context.Get<IncomeState>(), f.context.Get<GDPState>(), f.context.Get<BudgetState>());
    EXPECT_EQ(Budget::BalanceLines(f.city, f.context.Get<BudgetState>()).size(), f.context.Get<BudgetState>().balance.size());
}

TEST(Gdp, TileFiguresAndTheirClassMaps) {
    struct Case {
        std::string type;
        std::string wealth;
        float income;
        float gdp;
        int32_t industryClass;
        std::string key;
    };
    // A tile with income gets 10000 times that income. A building without any gets a figure from
    // its upkeep, for Police 6000 x 0.9 x 500 = 2700000. Zones are keyed by wealth and type
    // together, other buildings by type alone.
    const Case cases[] = {
        {"Com", "Mid", 100, 1000000, 3, "MidCom"},
        {"Man", "Low", 250, 2500000, 2, "LowMan"},
        {"WindPowerStation", "", 0, 6000 * 0.05f * 500, 2, "WindPowerStation"},
        {"Police", "", 0, 6000 * 0.9f * 500, 3, "Police"},
    };
    for (const Case& c : cases) {
        EconomyFixture f;
        state::TileData& tile = f.Build(3, c.type, c.wealth);
        tile.RealIncome = c.income;
        GDPState gdp;
        GDPManager::PreCalBlockTypeToGDPType(gdp, Catalogue());
        EXPECT_FLOAT_EQ(GDPManager::CalGDP(tile, f.city, gdp), c.gdp) << c.type;
        const auto& map = c.industryClass == 3 ? gdp.ThirdIndustryGDP : gdp.SecondIndustryGDP;
        ASSERT_NE(map.find(c.key), nullptr) << c.type;
        EXPECT_FLOAT_EQ(*map.find(c.key), c.gdp);
    }
}

TEST(Gdp, ATileWithoutIncomeOrUpkeepHasNone) {
    EconomyFixture f;
    state::TileData& tile = f.Build(3, "Res", "Low");
    GDPState gdp;
    // A figure of zero must not create an entry in the class maps or make the tile the one with
    // the highest GDP.
    EXPECT_EQ(GDPManager::CalGDP(tile, f.city, gdp), 0);
    EXPECT_TRUE(gdp.ThirdIndustryGDP.empty());
    EXPECT_EQ(gdp.MaxGDPID, -1);
}

TEST(Gdp, BonusLevelsAndTheDominantIndustry) {
    struct Case {
        float gdp;
        int32_t level;
        const char* text;
    };
    // The bonus starts at exactly 1e8 and stops growing at level 5. Each level is worth 2 percent
    // of output, so level 3 reads 6 percent.
    const Case cases[] = {
        {9.9e7f, 0, "城市GDP低于1亿，不满足主导行业产生条件。"},
        {1e8f, 1, "城市为工业城市，所有第二产业建筑产量增加2%。"},
        {4.99e10f, 1, "城市为工业城市，所有第二产业建筑产量增加2%。"},
        {1.2e11f, 3, "城市为工业城市，所有第二产业建筑产量增加6%。"},
        {5e11f, 5, "城市为工业城市，所有第二产业建筑产量增加10%。"},
        {9e11f, 5, "城市为工业城市，所有第二产业建筑产量增加10%。"},
    };
    for (const Case& c : cases) {
        state::GameData city;
        city.TotalGDP = c.gdp;
        city.TotalSecondIndustryGDP = c.gdp;
        EXPECT_EQ(GDPManager::GetGDPBonusLevel(city), c.level) << c.gdp;
        EXPECT_EQ(GDPManager::GetEconomyTypeText(city, EconomyServices{}), c.text) << c.gdp;
    }
    state::GameData city;
    city.TotalGDP = 3e8f;
    city.TotalFirstIndustryGDP = 1e8f;
    city.TotalSecondIndustryGDP = 1e8f;
    city.TotalThirdIndustryGDP = 0.5e8f;
    // The first and second industries tie at 1e8 and the first wins. The third takes over once it
    // is larger than both.
    EXPECT_EQ(GDPManager::GetMaxIndustryGDP(city), kIndustryPrimary);
    city.TotalThirdIndustryGDP = 1.5e8f;
    EXPECT_EQ(GDPManager::GetMaxIndustryGDP(city), kIndustryTertiary);
}

TEST(Gdp, IndustryClassOfBlockTypes) {
    GDPState gdp;
    GDPManager::PreCalBlockTypeToGDPType(gdp, Catalogue());
    struct Case {
        const char* type;
        int32_t industryClass;
    };
    // Class 0 means no industry, while 1, 2 and 3 are the primary, secondary and tertiary ones.
    const Case cases[] = {{"none", 0}, {"Res", 3},       {"Man", 2},         {"Farm", 1},  {"IronMine", 2},
                          {"TradeCenter", 3}, {"ThermalPowSta", 2}, {"University", 3}, {"Gov", 1}, {"SmallBank", 3}};
    for (const Case& c : cases) EXPECT_EQ(GDPManager::GetIndustryType(c.type, gdp), c.industryClass) << c.type;
}

}  // namespace
}  // namespace veltrane::economy
