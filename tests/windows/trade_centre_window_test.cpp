/*
 * Drives the trade centre, contract and sort windows inside a full game scene and reads back what
 * they show. The fixture turns one tile of the built town into a working trade centre, and the
 * tests then change the city's figures, open windows by id and click nodes by their path. Money
 * moved by a command reaches the ledger through a hook, so a test can compare the payments with
 * the quoted price. Figures changed while a window is open need a Redraw or some frames before
 * they are read.
 */
#include "game_scene_run.h"

#include "economy/economy_commands.h"
#include "economy/money_tool.h"
#include "economy/trade_manager.h"
#include "engine/ui/graphic.h"
#include "game/command.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "windows/trade_centre_lines.h"
#include "windows/trade_centre_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr const char* kBg = "WindowFatherNode/TradeCenterWindow/Bg/";
constexpr const char* kContracts = "WindowFatherNode/TradeContractWindow/Bg/";

// The trade windows over the game scene of a town with a working trade centre at level 3.
class TradeWindowsInGame : public ::testing::Test {
protected:
    TradeWindowsInGame() {
        EXPECT_EQ(run.Build(), std::nullopt);
        // Each amount is kept with its sign: a payment arrives as a negative number, so signing at
        // a price p leaves -p here.
        run.context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        state::GameData& city = run.City();
        city.Money = 1000000;
        // The town is edited directly, not through a build command, so the tile's type and the
        // city's record of working buildings have to be set one by one. They must name the same
        // tile, 12.
        city.mapData->ReturnTileByID(12)->BlockType = "TradeCenter";
        city.ChangeBlockTypeRecordDict("TradeCenter", 12, true);
        city.TradeCenterLevel = 3;
        run.Frames(2);
    }
    std::string Bg(const std::string& rest) { return std::string(kBg) + rest; }
    // Slots count from 1. Slot(1, "InnerBg/Name") ends in "Row/1/InnerBg/Name", while Slot(1)
    // names the slot itself and adds no trailing slash.
    std::string Slot(int n, const std::string& rest = "") {
        return Bg("Contract/Scroll View/Viewport/Content/Row/" + std::to_string(n) + (rest.empty() ? "" : "/" + rest));
    }
    engine::Color BarColour() {
        return probe.Find(Bg("Info/Capacity/Bar/BarLine"))->GetComponent<engine::ui::Image>()->GetColor();
    }
    // The window drawn now: the trade pass sets the city's trade amount again on its next cycle.
    void Redraw() { probe.Find("WindowFatherNode/TradeCenterWindow")->GetComponent<TradeCenterWindowClass>()->Refresh(); }
    float Capacity() { return economy::TradeManager::GetNowTradeCapacity(run.City()); }
    // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs on.
    void Sign(const char* product, bool isExport) {
        economy::SignContractCommand command(product, isExport);
        ASSERT_TRUE(game::RunCommand(run.context, command).Succeeded());
    }

    testing::GameSceneRun run;
    testing::SceneProbe probe{run};
    std::vector<float> ledger;
};

TEST_F(TradeWindowsInGame, TheCapacityBarTurnsYellowAtFourFifthsAndRedWithItsTextPastTheWarningRate) {
    ui::WindowTool::OpenWindow(run.context, kit::kTradeCenterWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kTradeCenterWindow));
    EXPECT_EQ(probe.TextOf(Bg("Info/Level/Image/Text_Content")), "3/10");
    EXPECT_TRUE(probe.Shown(Bg("Info/Level/Image/UpgradeButton")));
    // At level 3 the city may hold two contracts. The slot and header checks in the other tests
    // rest on this limit.
    EXPECT_EQ(probe.TextOf(Bg("Info/ContractMaxNum/ValueBg/Value")), "0/2");
    EXPECT_EQ(probe.TextOf(Bg("Info/ContractMaxLevel/ValueBg/Value")), "2");
    EXPECT_EQ(probe.Find(Bg("Scroll View_V2/Viewport/Content"))->Children().size(), 16u);

    const float capacity = Capacity();
    ASSERT_GT(capacity, 0);
    // At 80 of 100 the bar is already yellow while the text still reports normal running, so
    // colour and text change at different loads.
    run.City().TotalTradeAmount = capacity * 80 / 100;
    Redraw();
    EXPECT_EQ(BarColour(), kit::ColorData::ProgressYellow);
    EXPECT_EQ(probe.TextOf(Bg("Info/Capacity/Text")), "贸易容量未超标，运转正常");

    // One hundredth over capacity is enough for the red bar and the over-limit wording, although
    // both rates in that wording still read 0%.
    run.City().TotalTradeAmount = capacity * 101 / 100;
    Redraw();
    EXPECT_EQ(BarColour(), kit::ColorData::ProgressRed);
    EXPECT_EQ(probe.Find(Bg("Info/Capacity/Bar/WarningInfoIcon"))->GetComponent<engine::ui::Image>()->GetColor().g, 0);
    EXPECT_EQ(probe.TextOf(Bg("Info/Capacity/Text")), "贸易额度不足，进口价格上涨0%，出口价格下降0%");
    EXPECT_EQ(LackOfTradeCapacityText(run.context), probe.TextOf(Bg("Info/Capacity/Text")));
    probe.Screenshot("trade-centre-window");
    // No Redraw is needed, as the text is asked for directly and not read from the window. At 2.5
    // times capacity the excess is 150%: the import rise shows all of it, while the export fall
    // reads 100%.
    run.City().TotalTradeAmount = capacity * 250 / 100;
    EXPECT_EQ(LackOfTradeCapacityText(run.context), "贸易额度不足，进口价格上涨150%，出口价格下降100%");
}

TEST_F(TradeWindowsInGame, AtLevelThreeWithOneContractTheFirstSlotIsFilledTheSecondEmptyTheRestHidden) {
    Sign("Grain", true);
    ui::WindowTool::OpenWindow(run.context, kit::kTradeCenterWindow);
    run.Frames(1);
    EXPECT_TRUE(probe.Shown(Slot(1)));
    EXPECT_FALSE(probe.Shown(Slot(1, "NoneBg")));
    EXPECT_EQ(probe.TextOf(Slot(1, "InnerBg/Name")), "粮食出口合约");
    EXPECT_FALSE(probe.Shown(Slot(1, "InnerBg/CancelButton")));
    EXPECT_TRUE(probe.Shown(Slot(2)));
    EXPECT_TRUE(probe.Shown(Slot(2, "NoneBg")));
    // Slots past the limit of two are hidden altogether, unlike slot 2, which is within the limit
    // and shows its empty background.
    for (int n = 3; n <= 5; ++n) EXPECT_FALSE(probe.Shown(Slot(n))) << n;
}

TEST_F(TradeWindowsInGame, TheContractWindowSignsAtItsQuotedPriceAndItsSlotCancelsThatContract) {
    ui::WindowTool::OpenWindow(run.context, kit::kTradeCenterWindow);
    probe.ClickOn(Bg("ContractButton"));
    ASSERT_TRUE(probe.IsOpen(kit::kTradeContractWindow));
    const std::string line = std::string(kContracts) + "Right/Bg/Scroll View_Export/Viewport/Content/Grain/InnerBg/";
    // Quoted before the click, while the contract can still be signed. Quoting moves no money, as
    // the ledger later holds the one payment alone.
    const float price = game::QuoteCommand(run.context, economy::SignContractCommand("Grain", true)).cost;
    EXPECT_EQ(probe.TextOf(line + "SignButton/CostLabel"), "花费 " + economy::PlainFigure(price));
    EXPECT_EQ(probe.TextOf(std::string(kContracts) + "Left/Header"), "当前合约(0/2)");
    probe.ClickOn(line + "SignButton");
    EXPECT_EQ(ledger, std::vector<float>{-price});
    EXPECT_TRUE(probe.Shown(line + "SignIcon"));
    EXPECT_EQ(probe.TextOf(std::string(kContracts) + "Left/Header"), "当前合约(1/2)");
    probe.Screenshot("trade-contract-window");
    // The signed contract takes place 1 in the left-hand list, and cancelling it there empties the
    // city's list of signed contracts.
    probe.ClickOn(std::string(kContracts) + "Left/Bg/Scroll View/Viewport/Content/1/InnerBg/CancelButton");
    EXPECT_TRUE(run.City().TradeContractDataStringList_Sign->empty());
    EXPECT_EQ(ledger.size(), 1u) << "nothing is refunded";
    probe.ClickOn(std::string(kContracts) + "CloseButton");
    EXPECT_TRUE(probe.IsOpen(kit::kTradeCenterWindow));
}

TEST_F(TradeWindowsInGame, TheSortWindowOrdersTheListAndTheDetailFollowsTheChosenRow) {
    // With every export at zero first, Car's 500 is the one amount that differs. The other
    // products tie at 0, which is what lets the second row test the order of equals.
    for (const auto& product : *run.City().TradeDataList) product->Export = 0;
    economy::TradeManager::GetTradeData(run.City(), "Car")->Export = 500;
    economy::TradeManager::GetTradeData(run.City(), "Car")->Production = 1000;
    ui::WindowTool::OpenWindow(run.context, kit::kTradeCenterWindow);
    run.Frames(1);
    probe.ClickOn(Bg("Sort/Button"));
    ASSERT_TRUE(probe.IsOpen(kit::kTradeSortWindow));
    EXPECT_EQ(probe.Find("WindowFatherNode/TradeCenterSortWindow/Bg/Content")->Children().size(), 10u);
    probe.ClickOn("WindowFatherNode/TradeCenterSortWindow/Bg/Content/Amount_Down");
    EXPECT_FALSE(probe.IsOpen(kit::kTradeSortWindow));
    ASSERT_TRUE(probe.IsOpen(kit::kTradeCenterWindow));
    run.Frames(8);
    engine::Object& list = *probe.Find(Bg("Scroll View_V2/Viewport/Content"));
    EXPECT_EQ(list.Children()[0]->Name(), "Car");
    EXPECT_EQ(list.Children()[1]->Name(), "Eletric") << "equal amounts keep product order";
    EXPECT_TRUE(probe.Shown(Bg("Scroll View_V2/Viewport/Content/Car/Bar/Export")));
    EXPECT_FALSE(probe.Shown(Bg("Scroll View_V2/Viewport/Content/Eletric/Bar/Export")));
    // No row has been clicked, yet the detail already gives the 500 of Car, the row that the sort
    // put first.
    EXPECT_EQ(probe.TextOf(Bg("Detail/Scroll View/Viewport/Content/Export")), "数量  500");
}

TEST_F(TradeWindowsInGame, WithoutAWorkingTradeCentreTheWindowClosesWithItsAlert) {
    // Tile 12 keeps its type and the city its trade centre level; taking away this record alone is
    // enough to make the window close.
    run.City().ChangeBlockTypeRecordDict("TradeCenter", 12, false);
    ui::WindowTool::OpenWindow(run.context, kit::kTradeCenterWindow);
    run.Frames(3);
    EXPECT_FALSE(probe.IsOpen(kit::kTradeCenterWindow));
    ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
    EXPECT_EQ(probe.TextOf("WindowFatherNode/AlertWindow/MainText"), "请先建造贸易中心");
}

}  // namespace
}  // namespace veltrane::windows
