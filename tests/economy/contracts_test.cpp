/*
 * Checks trade contracts from their price formulas through signing, progress and cancelling. A
 * product has an export and an import contract, and the city lists the signed ones by names such
 * as CarExport, next to the isSign flag on the contract itself. Signing goes through commands that
 * check the trade centre, the money and the number of contracts, while levels and points move in
 * UpdateUpgradePoint. TradeCenterLevel limits both the count and the level, so many tests set it
 * first.
 */
#include "economy/trade_contracts.h"

#include "economy/economy_commands.h"
#include "economy/trade_manager.h"
#include "economy/trade_prices.h"
#include "economy_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

// An export contract raises the price and costs 30000 per unit raised, an import contract lowers
// it and costs 20000 per unit. Car at level 2 therefore costs 7 x 30000 = 210000 for export and 9
// x 20000 = 180000 for import.
TEST(ContractFormulas, AddOnsAndTheirSigningCosts) {
    struct Case {
        std::string product;
        bool isExport;
        int32_t level;
        float change;
        float cost;
    };
    const Case cases[] = {
        {"Car", true, 2, 7, 7 * 30000},     {"Car", false, 2, 9, 180000},  {"Water", true, 1, 1, 30000},
        {"Water", false, 1, 1, 20000},      {"Car", true, 4, 12, 12 * 30000}, {"Grain", false, 3, 3, 60000},
        {"Cellphone", true, 1, 4, 4 * 30000},
    };
    for (const Case& c : cases) {
        EconomyFixture f;
        state::TradeContractData* contract = c.isExport ? TradeContractManager::GetExportTradeContractData(f.city, c.product)
                                                        : TradeContractManager::GetImportTradeContractData(f.city, c.product);
        ASSERT_NE(contract, nullptr);
        contract->Level = c.level;
        const state::TradeData& trade = *TradeManager::GetTradeData(f.city, c.product);
        const float change =
            c.isExport ? TradeContractWindowClass::CalContractExportAddPrice(c.level, TradePrices::GetOriginalExportPrice(trade))
                       : TradeContractWindowClass::CalContractImpoerMinusPrice(c.level, TradePrices::GetOriginalImportPrice(trade));
        EXPECT_EQ(change, c.change) << c.product << " " << c.level;
        EXPECT_EQ(TradeContractWindowClass::CalSignCost(f.city, *contract), c.cost) << c.product << " " << c.level;
    }
}

TEST(ContractLimits, CountAndLevelByTradeCentreLevel) {
    // The steps come at levels 3, 6 and 10. A formula of level / 3 + 1 would already give 4 at
    // level 9, where 3 is expected.
    const int32_t expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4};
    for (int32_t level = 0; level <= 10; ++level) {
        EXPECT_EQ(TradeContractManager::GetMaxContractCount(level), expected[level]) << level;
        EXPECT_EQ(TradeContractManager::GetMaxContractLevel(level), expected[level]) << level;
    }
}

TEST(ContractRebuild, ANewCityHasSixteenOfEachAndALoadedOneKeepsItsContractsInProductOrder) {
    EconomyFixture f;
    EXPECT_EQ(f.city.TradeContractDataList_Export->size(), 16u);
    EXPECT_EQ(f.city.TradeContractDataList_Import->size(), 16u);
    EXPECT_TRUE(f.city.TradeContractDataStringList_Sign->empty());
    for (const auto& c : *f.city.TradeContractDataList_Export) {
        EXPECT_EQ(c->Level, 1);
        EXPECT_FALSE(c->isSign);
    }
    TradeContractManager::GetExportTradeContractData(f.city, "Car")->isSign = true;
    TradeContractManager::GetImportTradeContractData(f.city, "Grain")->isSign = true;
    TradeContractManager::GetImportTradeContractData(f.city, "Grain")->Level = 3;
    // Setting isSign directly does not touch this list, so it is filled by hand, with CarExport
    // first. Rebuild has to put it in product order and keep Grain at level 3.
    f.city.TradeContractDataStringList_Sign = std::vector<state::Text>{"CarExport", "GrainImport"};
    TradeContractManager::Rebuild(f.city, f.context.Get<ContractState>());
    EXPECT_EQ(*f.city.TradeContractDataStringList_Sign, (std::vector<state::Text>{"GrainImport", "CarExport"}));
    EXPECT_EQ(TradeContractManager::GetData(f.context.Get<ContractState>(), "GrainImport")->Level, 3);
}

TEST(ContractPoints, SignedContractsRiseWithTradeAndUnsignedOnesDecay) {
    EconomyFixture f;
    f.city.TradeCenterLevel = 3;
    TradeManager::GetTradeData(f.city, "Car")->Export = 2500;
    state::TradeContractData& car = *TradeContractManager::GetExportTradeContractData(f.city, "Car");
    car.isSign = true;
    int32_t months = 0;
    // With Export at 2500 the rise takes exactly 50 passes. The bound of 100 ends the loop if the
    // level never moves.
    while (car.Level == 1 && months < 100) {
        TradeContractManager::UpdateUpgradePoint(f.city, true);
        ++months;
    }
    EXPECT_EQ(months, 50);
    EXPECT_EQ(car.Level, 2);
    EXPECT_EQ(car.UpgradePoint, 0);
    TradeContractManager::UpdateUpgradePoint(f.city, true);
    EXPECT_EQ(car.UpgradePoint, 0);  // level 2 is the most a level-3 trade centre allows
    TradeContractManager::UpdateUpgradePoint(f.city, false);

    struct Case {
        int32_t level;
        int32_t points;
        int32_t newLevel;
        int32_t newPoints;
    };
    // Grain is unsigned and loses 5 points a pass. Running out drops it one level and refills it,
    // to 200 at level 2 or 300 at level 3, so {4, 5} becomes {3, 300}. Level 1 has nothing below
    // it and stops at 0.
    const Case cases[] = {{3, 2, 2, 200}, {1, 3, 1, 0}, {2, 150, 2, 145}, {4, 5, 3, 300}};
    for (const Case& c : cases) {
        state::TradeContractData& grain = *TradeContractManager::GetImportTradeContractData(f.city, "Grain");
        grain.Level = c.level;
        grain.UpgradePoint = c.points;
        TradeContractManager::UpdateUpgradePoint(f.city, true);
        EXPECT_EQ(grain.Level, c.newLevel) << c.level << "/" << c.points;
        EXPECT_EQ(grain.UpgradePoint, c.newPoints) << c.level << "/" << c.points;
    }
}

// Both contracts pass into level 2, the top for a level-3 centre. The import one goes from 90 to
// 240, so the 150 points gained are kept whole, while the export one is set back to 0.
TEST(ContractPoints, AnImportContractReachingTheTopKeepsItsPointsAnExportOneStartsAtZero) {
    EconomyFixture f;
    f.city.TradeCenterLevel = 3;
    TradeManager::GetTradeData(f.city, "Oil")->Import = 150000;
    TradeManager::GetTradeData(f.city, "Oil")->Export = 150000;
    for (state::TradeContractData* c : {TradeContractManager::GetImportTradeContractData(f.city, "Oil"),
                                        TradeContractManager::GetExportTradeContractData(f.city, "Oil")}) {
        c->isSign = true;
        c->UpgradePoint = 90;
    }
    TradeContractManager::UpdateUpgradePoint(f.city, true);
    EXPECT_EQ(TradeContractManager::GetImportTradeContractData(f.city, "Oil")->Level, 2);
    EXPECT_EQ(TradeContractManager::GetImportTradeContractData(f.city, "Oil")->UpgradePoint, 240);
    EXPECT_EQ(TradeContractManager::GetExportTradeContractData(f.city, "Oil")->UpgradePoint, 0);
}

class Signing : public ::testing::Test {
protected:
    // Level 1 allows a single contract, so tests that sign more raise it. The level is kept on the
    // city and Build does not set it.
    void SetUp() override {
        f.Build(5, "TradeCenter");
        f.city.TradeCenterLevel = 1;
    }
    EconomyFixture f;
};

TEST_F(Signing, ExactMoneyIsEnoughAndAFullListIsRefusedWithoutCharge) {
    f.city.Money = 30000;
    SignContractCommand water("Water", true);
    EXPECT_FALSE(f.Run(water));
    EXPECT_EQ(f.city.Money, 0);
    EXPECT_EQ(*f.city.TradeContractDataStringList_Sign, (std::vector<state::Text>{"WaterExport"}));
    f.city.Money = 1e7f;
    SignContractCommand car("Car", false);
    EXPECT_EQ(f.Run(car)->alertKey, "已达最大合约数量");
    EXPECT_EQ(f.city.Money, 1e7f);
    SignContractCommand again("Water", true);
    EXPECT_EQ(f.Run(again)->alertKey, "");
    // Now the list is full and the money short at the same time. The money refusal wins, so that
    // check comes before the count.
    f.city.Money = 100;
    EXPECT_EQ(f.Run(car)->alertKey, "资金不足");
}

TEST_F(Signing, TheFirstContractOfTheTutorialIsFree) {
    f.city.OpenTutorial = true;
    f.city.TradeCenterLevel = 3;
    f.city.Money = 1000;
    // At level 1 this contract would cost 5 x 30000 = 150000, so acceptance with 1000 comes from
    // the waiver and not from a low price. The waiver is used up by it, and Water must be paid
    // for.
    SignContractCommand first("Car", true);
    EXPECT_FALSE(f.Run(first));
    EXPECT_EQ(f.city.Money, 1000);
    EXPECT_TRUE(f.city.HaveSignTradeContract);
    SignContractCommand second("Water", true);
    EXPECT_EQ(f.Run(second)->alertKey, "资金不足");
}

TEST_F(Signing, CancellingRefundsNothingAndDemolishingTheCentreUnsignsAll) {
    f.city.TradeCenterLevel = 6;
    for (const char* product : {"Car", "Steel"}) {
        SignContractCommand sign(product, true);
        EXPECT_FALSE(f.Run(sign));
    }
    const float money = f.city.Money;
    CancelContractCommand cancel("Car", true);
    EXPECT_FALSE(f.Run(cancel));
    EXPECT_EQ(f.city.Money, money);
    EXPECT_EQ(*f.city.TradeContractDataStringList_Sign, (std::vector<state::Text>{"SteelExport"}));
    EXPECT_EQ(f.Run(cancel)->alertKey, "");
    TradeContractManager::GetExportTradeContractData(f.city, "Steel")->Level = 3;
    // Clearing empties the name list and the isSign flag together but leaves the level, so a
    // contract signed later continues from level 3.
    TradeContractManager::ClearTradeContract(f.city);
    EXPECT_TRUE(f.city.TradeContractDataStringList_Sign->empty());
    EXPECT_FALSE(TradeContractManager::GetExportTradeContractData(f.city, "Steel")->isSign);
    EXPECT_EQ(TradeContractManager::GetExportTradeContractData(f.city, "Steel")->Level, 3);
}

TEST_F(Signing, ASignedContractChangesThePricesOfTheTradePass) {
    f.city.TradeCenterLevel = 3;
    SignContractCommand sign("Car", true);
    EXPECT_FALSE(f.Run(sign));
    // The market is built from the same city and context state that the command ran on. 24 is the
    // price without a contract and 5 the level-1 addition.
    const TradeMarket market{f.city, f.context.Get<ContractState>()};
    EXPECT_EQ(TradePrices::GetRealExportPrice(*TradeManager::GetTradeData(f.city, "Car"), market), 24 + 5);
}

TEST_F(Signing, NeedsAWorkingTradeCentre) {
    // A closed centre is refused just like a missing one, with the message asking to build it.
    f.Tile(5).IsClose = true;
    SignContractCommand sign("Car", true);
    EXPECT_EQ(f.Run(sign)->alertKey, "请先建造贸易中心");
}

}  // namespace
}  // namespace veltrane::economy
