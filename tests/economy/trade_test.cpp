/*
 * Checks the trade side of the economy: unit prices, the pass that turns production and demand
 * into exports and imports, the permissions and upgrade commands, and the rebuilding of the trade
 * records. The price tests work on a bare record and market, while the TradePass tests write the
 * city's totals by hand, call Pass and read the records and city sums it leaves. Totals,
 * permissions and closures take effect on trade only when a pass runs, so they have to be set
 * before it.
 */
#include "economy/trade_manager.h"

#include "economy/economy_commands.h"
#include "economy/trade_permissions.h"
#include "economy/trade_prices.h"
#include "economy_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

state::TradeData Record(float unit) {
    state::TradeData record;
    record.ProductName = "Grain";
    record.LocalUnitPrice = unit;
    record.ExportUnitPrice = unit * 0.8f;
    record.ImportUnitPrice = unit * 1.5f;
    return record;
}

TEST(TradePrices, QualityExportAndImportPrices) {
    state::GameData city;
    ContractState contracts;
    // The market refers to city and does not copy it, so changing TradePriceFactor in the loop
    // below reaches the prices without building a new market.
    const TradeMarket market{city, contracts};
    state::TradeData record = Record(10);
    record.Quality = 25.7f;
    EXPECT_EQ(TradePrices::GetRealLocalPrice(record), 12);

    struct Case {
        float factor;
        float exportPrice;
        float importPrice;
    };
    // The factor lowers the export price and raises the import price, and only whole units of the
    // change count: at 0.3, 8 moves by 2 of 2.4 to 6, and 15 by 4 of 4.5 to 19. At 2 the export
    // price would be 8 - 16, so it stops at 0. The quality set above moves neither price.
    const Case cases[] = {{0, 8, 15}, {0.3f, 6, 19}, {2, 0, 45}};
    for (const Case& c : cases) {
        city.TradePriceFactor = c.factor;
        EXPECT_EQ(TradePrices::GetRealExportPrice(record, market), c.exportPrice) << c.factor;
        EXPECT_EQ(TradePrices::GetRealImportPrice(record, market), c.importPrice) << c.factor;
    }
}

TEST(TradePrices, ASignedImportContractNeverTakesThePriceBelowOne) {
    state::GameData city;
    ContractState contracts;
    state::TradeData record = Record(10);
    auto contract = std::make_shared<state::TradeContractData>();
    contract->Name = "Grain";
    contract->IsExport = false;
    contract->Level = 4;
    contract->isSign = true;
    contracts.ImportTradeContractDataDict["GrainImport"] = contract;
    record.ImportUnitPrice = 3;  // a reduction of 4 would go below 1
    EXPECT_EQ(TradePrices::GetRealImportPrice(record, TradeMarket{city, contracts}), 1);
}

TEST(TradePrices, WhoPaysForImports) {
    state::GameData city;
    ContractState contracts;
    const TradeMarket market{city, contracts};
    // Record(2) has an import price of 3. The city pays for imported water in full, 100 * 3, and
    // earns no tax on it. Of the 100 grain below it pays only for the 40 used as material; the
    // other 60 bring 1 percent of the local price 2, which is 1.2.
    state::TradeData water = Record(2);
    water.ProductName = "Water";
    water.Import = 100;
    EXPECT_EQ(TradePrices::GetGovernmentImportCost(water, market), 300);
    EXPECT_EQ(TradePrices::CalculateTradeTax(water), 0);
    state::TradeData grain = Record(2);
    grain.Import = 100;
    grain.Import_AsMaterial = 40;
    EXPECT_EQ(TradePrices::GetGovernmentImportCost(grain, market), 40 * 3);
    EXPECT_FLOAT_EQ(TradePrices::CalculateTradeTax(grain), 60 * 2 * 0.01f);
    // Nothing was produced, so the average has no amount to divide by and has to stay 0.
    state::TradeData idle = Record(2);
    TradePrices::CalPerProduceIncome(idle, market);
    EXPECT_EQ(idle.AverageProduceIncome, 0);
}

class TradePass : public ::testing::Test {
protected:
    // The tests here need an open trade centre with a level; those about a closed one or a missing
    // level undo one of the two.
    void SetUp() override { f.Build(5, "TradeCenter"); f.city.TradeCenterLevel = 1; }

    state::TradeData& Trade(std::string_view product) { return *TradeManager::GetTradeData(f.city, product); }
    // Runs the trade pass alone, without a demand pass, so the totals a test wrote are the ones it
    // trades on.
    void Pass() { TradeManager::Update(f.city, f.context.Get<ContractState>()); }

    EconomyFixture f;
};

TEST_F(TradePass, SurplusIsExportedAndShortfallImportedAgainstTheFlooredDemand) {
    (*f.city.TotalProduceDict)["Grain"] = 100.5f;
    (*f.city.TotalDemandDict)["Grain"] = 80.7f;
    (*f.city.TotalDemandDict)["Seafood"] = 0.9f;
    (*f.city.TotalDemandDict)["Water"] = 50;
    Pass();
    // Demand 80.7 counts as 80, which leaves 20.5 of 100.5 to export, and demand 0.9 counts as 0.
    // The traded amount 20.5 + 50 is floored to 70, and the water costs 50 * 3.
    EXPECT_FLOAT_EQ(Trade("Grain").Export, 20.5f);
    EXPECT_EQ(Trade("Seafood").Export + Trade("Seafood").Import, 0);
    EXPECT_EQ(Trade("Water").Import, 50);
    EXPECT_EQ(f.city.TotalTradeAmount, 70);
    EXPECT_EQ(f.city.TotalImportCost, 150);
    EXPECT_EQ(f.city.TotalExportIncome, std::floor(20.5f * 1));
    EXPECT_EQ((*Trade("Water").SupplyFrom_ForDisplay)["GovernmentImport"], 50);
}

TEST_F(TradePass, AForbiddenExportOrImportTradesNoneOfItFromTheNextPassAsACommandFileSays) {
    (*f.city.TotalProduceDict)["Grain"] = 100;
    (*f.city.TotalDemandDict)["Grain"] = 80;
    (*f.city.TotalDemandDict)["Water"] = 50;
    Pass();
    ASSERT_EQ(Trade("Grain").Export, 20);
    game::CommandVerbs verbs;
    RegisterTradePermissionVerbs(verbs);
    const auto run = [&](std::vector<std::string> words) {
        game::CommandParse parsed = verbs.Parse(words);
        auto* command = std::get_if<std::unique_ptr<game::Command>>(&parsed);
        EXPECT_TRUE(command) << words[1];
        if (command) {
            EXPECT_EQ(f.Run(**command), std::nullopt);
        }
    };
    run({"allow", "Grain", "export", "off"});
    run({"allow", "Water", "import", "off"});
    // The two directions are separate flags: stopping the export of grain leaves its import
    // allowed.
    EXPECT_FALSE(ExportAllowed(f.city, "Grain"));
    EXPECT_TRUE(ImportAllowed(f.city, "Grain"));
    EXPECT_EQ(Trade("Grain").Export, 20);  // until the next pass
    Pass();
    EXPECT_EQ(Trade("Grain").Export, 0);
    EXPECT_EQ(Trade("Water").Import, 0);
    EXPECT_EQ(f.city.TotalExportIncome, 0);
    run({"allow", "Grain", "export", "on"});
    Pass();
    EXPECT_EQ(Trade("Grain").Export, 20);
    // The words a journal writes read back as the same command.
    EXPECT_EQ(AllowTradeCommand("Car", false, true).Describe(), "allow Car import on");
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"allow", "Gold", "export", "off"},
                                                {"allow", "Car", "both", "off"}, {"allow", "Car", "export"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(verbs.Parse(bad))) << bad[1];
    }
}

TEST_F(TradePass, WithoutAWorkingTradeCentreNothingIsTraded) {
    // The centre still stands on its tile and keeps level 1; being closed is enough to stop trade.
    f.Tile(5).IsClose = true;
    (*f.city.TotalProduceDict)["Grain"] = 100;
    (*f.city.TotalDemandDict)["Steel"] = 100;
    Pass();
    for (const auto& record : *f.city.TradeDataList) {
        EXPECT_EQ(record->Export, 0) << record->ProductName.str();
        EXPECT_EQ(record->Import, 0);
        EXPECT_EQ(record->Import_AsMaterial, 0);
    }
    EXPECT_EQ(f.city.TradePriceFactor, 0);
}

TEST_F(TradePass, OverTheCapacityExportsGetCheaperAndImportsDearer) {
    (*f.city.TotalProduceDict)["Car"] = 30300;  // 1.01 times the capacity of level 1
    Pass();
    // The factor is the share above the capacity of 30000: 30300 / 30000 - 1 = 0.01, and 45000
    // gives 0.5. Exactly 30000 is not over, and it also shows that a pass clears the factor the
    // last one left.
    EXPECT_NEAR(f.city.TradePriceFactor, 0.01f, 1e-6f);
    (*f.city.TotalProduceDict)["Car"] = 30000;
    Pass();
    EXPECT_EQ(f.city.TradePriceFactor, 0);
    (*f.city.TotalProduceDict)["Car"] = 45000;
    Pass();
    EXPECT_FLOAT_EQ(f.city.TradePriceFactor, 0.5f);
    EXPECT_EQ(TradePrices::GetRealExportPrice(Trade("Car"), TradeMarket{f.city, f.context.Get<ContractState>()}), 12);
}

TEST_F(TradePass, ATradeCentreWithoutALevelTradesWithoutDividingByNothing) {
    f.city.TradeCenterLevel = 0;
    (*f.city.TotalDemandDict)["Water"] = 100;
    Pass();
    EXPECT_EQ(f.city.TradePriceFactor, 0);
    EXPECT_EQ(f.city.TotalImportCost, 300);
}

TEST_F(TradePass, IndustryImportsItsMaterialOnlyBeyondWhatTheCitySpares) {
    Trade("Grain").DemandFrom.Ensure()["FlourMill"] = 50;
    Trade("Grain").DemandFrom.Ensure()["LowRes"] = 10;
    (*f.city.TotalProduceDict)["Grain"] = 30;
    (*f.city.TotalDemandDict)["Grain"] = 60;
    Pass();
    // The households' 10 come first out of the 30 produced, so the mill gets 20 from the city and
    // imports the other 30 of its 50. Use is noted on the product made, Flour, and the import on
    // the material, Grain.
    EXPECT_EQ(Trade("Flour").UseLocalMaterial, 20);
    EXPECT_EQ(Trade("Flour").UseImportMaterial, 30);
    EXPECT_EQ(Trade("Grain").Import_AsMaterial, 30);
    EXPECT_EQ(Trade("Grain").Import, 30);
    EXPECT_EQ(f.city.TotalImportCost, 30 * 3);
}

TEST_F(TradePass, CapacityWithLogisticsStations) {
    f.Build(6, "LogisTransSta");
    f.Build(7, "LogisTransSta");
    // The closing is entered twice, on the tile and in the city's record by type. Only the two
    // open stations count, each adding 1500 to the 30000 of level 1.
    f.Build(8, "LogisTransSta").IsClose = true;
    f.city.ChangeBlockTypeRecordDict_Close("LogisTransSta", 8, true);
    EXPECT_EQ(TradeManager::GetNowTradeCapacity(f.city), 33000);
    f.city.TradeCenterLevel = 10;
    EXPECT_EQ(TradeManager::GetTradeCapacity(10), 1000000);
}

TEST_F(TradePass, UpgradingCostsTheLevelTimesHundredThousand) {
    f.city.TradeCenterLevel = 3;
    // One short of 3 * 100000 is refused; the exact price is accepted and leaves 0. At level 10 no
    // amount of money helps.
    f.city.Money = 299999;
    UpgradeTradeCentreCommand upgrade;
    EXPECT_EQ(f.Run(upgrade)->alertKey, "资金不足");
    f.city.Money = 300000;
    EXPECT_FALSE(f.Run(upgrade));
    EXPECT_EQ(f.city.TradeCenterLevel, 4);
    EXPECT_EQ(f.city.Money, 0);
    f.city.TradeCenterLevel = 10;
    f.city.Money = 1e9f;
    EXPECT_EQ(f.Run(upgrade)->alertKey, "贸易中心已达最高等级");
}

TEST(TradeCentre, UpkeepAndUpgradeText) {
    EXPECT_EQ(TradeManager::GetTradeCenterMaintenanceCost(1, 0), 1000);
    EXPECT_EQ(TradeManager::GetTradeCenterMaintenanceCost(0, 0), 1000);
    // Upkeep adds up over the levels: 1000 for the first, then 10000 times the level for each
    // later one, so level 3 costs 51000. The second argument of -1 halves that to 25500, and level
    // 0 pays as level 1.
    EXPECT_EQ(TradeManager::GetTradeCenterMaintenanceCost(3, -1), (1000 + 20000 + 30000) * 0.5f);
    state::GameData city;
    city.TradeCenterLevel = 2;
    EXPECT_EQ(TradeManager::GetTradeCenterUpgradeText(city, EconomyServices{}),
              "确定要提升贸易中心的等级吗？\n等级  2 -> 3\n贸易额度  60000 -> 100000\n合约数量  1 -> 2\n"
              "合约等级  1 -> 2\n地价提升  60 -> 90\n维护费  21000 -> 51000\n升级花费  200000\n");
}

TEST(TradeRecords, TheRebuildKeepsTheSixteenProductsWithTheirStateAndDropsOthers) {
    state::GameData city;
    auto old = std::make_shared<state::TradeData>();
    old->ProductName = "Car";
    old->Export = 7;
    old->LocalUnitPrice = 99;
    old->Import_AsMaterial = 5;
    (*old->SupplyFrom)["CarFatory"] = 3;
    auto stranger = std::make_shared<state::TradeData>();
    stranger->ProductName = "Gold";
    city.TradeDataList = std::vector<state::Ref<state::TradeData>>{stranger, old};
    // The rebuild resets what is fixed by the product, so the price 99 returns to 30, and clears
    // Import_AsMaterial, but keeps Export and SupplyFrom. The unknown Gold is dropped.
    TradeManager::RebuildTradeData(city);
    ASSERT_EQ(city.TradeDataList->size(), 16u);
    EXPECT_EQ(city.TradeDataList->front()->ProductName, "Eletric");
    const state::TradeData& car = *city.TradeDataList->back();
    EXPECT_EQ(car.ProductName, "Car");
    EXPECT_EQ(car.Export, 7);
    EXPECT_EQ(car.LocalUnitPrice, 30);
    EXPECT_EQ(car.ExportUnitPrice, 24);
    EXPECT_EQ(car.Import_AsMaterial, 0);
    EXPECT_EQ(*car.SupplyFrom->find("CarFatory"), 3);
    // The dictionary has to point at the record in the list, not at a copy, or a change made
    // through one would be missed through the other.
    EXPECT_EQ(city.TradeDataString_To_DataDict->find("Car")->get(), &car);
}

}  // namespace
}  // namespace veltrane::economy
