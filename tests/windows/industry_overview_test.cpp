/*
 * Drives the industry overview and ranking windows on a test canvas, and checks the product tables
 * and the ranking model beneath them. The rig builds the city's trade records first; tests then
 * write figures into those records, open the window, select a product and run frames before they
 * read texts, heights and visibility back from the canvas. The current selection is read from
 * IndustryOverviewState, which follows key presses and icon clicks. The trade switches work the
 * other way, from a click through a command to the city's export and import permissions.
 */
#include "economy/trade_manager.h"
#include "economy/trade_permissions.h"
#include "engine/input.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "game_windows_rig.h"
#include "startup/game_scene_input.h"
#include "ui/game_texts.h"
#include "windows/industry_overview.h"
#include "windows/industry_overview_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// Nodes are found by their full path, so renaming one in the window breaks the lookups built on
// this prefix.
const std::string kBg = "WindowFatherNode/IndustryOverviewWindow/Bg/";

// The overview over a city with its sixteen trade records.
struct OverviewRig : testing::GameWindowsRig {
    // The trade records must exist before a test calls Trade(), so the rebuild belongs here, ahead
    // of any figures the tests write.
    OverviewRig() {
        engine.Ui().SetResolver(&f.context.Get<ui::GameTextResolver>());
        economy::TradeManager::RebuildTradeData(f.City());
    }
    // The reference leads into the city's own record, so what a test writes here is what the
    // window and the ranking read later. The product must have a record, since the result is
    // dereferenced straight away.
    state::TradeData& Trade(std::string_view product) { return *economy::TradeManager::GetTradeData(f.City(), product); }
    void Open() {
        ui::WindowTool::OpenWindow(f.context, kit::kIndustryOverviewWindow);
        engine::testing::Frames(engine, 3);
    }
    // Only valid after Open(), as the window is looked up on the canvas and its component
    // dereferenced.
    IndustryOverviewWindowClass& Window() {
        return *canvas->Find("WindowFatherNode/IndustryOverviewWindow")->GetComponent<IndustryOverviewWindowClass>();
    }
    // The chain's icons and arrows as shown, in order.
    std::vector<std::string> Chain() {
        std::vector<std::string> shown;
        for (const engine::Object* node : canvas->Find(kBg + "Right/Chain/Content")->Children()) {
            // Inactive children are skipped, so nodes that stay in the content but are hidden do
            // not count as part of the chain.
            if (node->ActiveSelf()) shown.push_back(node->Name());
        }
        return shown;
    }
    std::string Current() { return f.context.Get<IndustryOverviewState>().CurrentIndustry; }
    // The press and the release each take a frame of their own, and the key counts as held for the
    // given frames between them.
    void Hold(engine::Key key, int frames) {
        engine::testing::Frame(engine, {engine::KeyEvent{key, true}});
        engine::testing::Frames(engine, frames);
        engine::testing::Frame(engine, {engine::KeyEvent{key, false}});
    }
};

TEST(IndustryOverview, EveryProductLiesInOneChainAndTheListKeepsTheTradeTablesOrder) {
    EXPECT_EQ(OverviewProducts().size(), 16u);
    EXPECT_EQ(OverviewProducts().front(), "Eletric");
    EXPECT_EQ(OverviewProducts().back(), "Car");
    for (const std::string_view product : OverviewProducts()) EXPECT_FALSE(FindIndustryList(product).empty()) << product;
    // The lookup goes by membership, not by the first link: Steel sits in the middle and still
    // gets the whole chain from Iron to Car. An unknown product gets an empty list.
    EXPECT_EQ(std::vector<std::string_view>(FindIndustryList("Steel").begin(), FindIndustryList("Steel").end()),
              (std::vector<std::string_view>{"Iron", "Steel", "Car"}));
    EXPECT_TRUE(FindIndustryList("Gold").empty());
}

TEST(IndustryOverview, ItOpensOnTheFirstProductAndItsChainFollowsTheSelection) {
    OverviewRig rig;
    rig.Open();
    EXPECT_EQ(rig.Current(), "Eletric");
    EXPECT_EQ(rig.Chain(), (std::vector<std::string>{"Icon"}));
    EXPECT_TRUE(rig.f.context.Get<startup::GameSceneInputHooks>().IndustryOverviewOpen());
    // Two selections with no frame between them must end as Car's chain alone, with nothing left
    // over from Flour's. Arrows stand only between icons, so three icons come with two arrows.
    rig.Window().Select("Flour");
    rig.Window().Select("Car");
    engine::testing::Frames(rig.engine, 8);
    EXPECT_EQ(rig.Chain(), (std::vector<std::string>{"Icon", "Arrow", "Icon", "Arrow", "Icon"}));
    // Going from three products back to two checks that the surplus icon and arrow disappear.
    rig.Window().Select("Flour");
    engine::testing::Frames(rig.engine, 8);
    EXPECT_EQ(rig.Chain(), (std::vector<std::string>{"Icon", "Arrow", "Icon"}));
    // A click on a chain icon selects its product.
    rig.ClickOn(kBg + "Right/Chain/Content/Icon");
    // Several nodes share the name Icon; the path finds the first of them, which is the head of
    // Flour's chain.
    EXPECT_EQ(rig.Current(), "Grain");
    ui::WindowTool::CloseWindow(rig.f.context, kit::kIndustryOverviewWindow);
    EXPECT_FALSE(rig.f.context.Get<startup::GameSceneInputHooks>().IndustryOverviewOpen());
}

TEST(IndustryOverview, HeldArrowKeysStepThroughTheProductsWithinTheList) {
    OverviewRig rig;
    rig.Open();
    // Up on the first product leaves the selection where it is instead of wrapping round to Car.
    rig.Hold(engine::Key::Up, 12);
    EXPECT_EQ(rig.Current(), "Eletric");
    // A short press moves one step, from Eletric to Water. The long hold after it repeats the step
    // until the last entry and stops there.
    rig.Hold(engine::Key::Down, 1);
    EXPECT_EQ(rig.Current(), "Water");
    rig.Hold(engine::Key::Down, 200);
    EXPECT_EQ(rig.Current(), "Car");
}

TEST(IndustryOverview, TheSelectedProductsBarsListsAndPrices) {
    OverviewRig rig;
    state::TradeData& grain = rig.Trade("Grain");
    grain.Production = 300;
    grain.Import = 100;
    grain.LocalDemand = 200;
    (*grain.SupplyFrom_ForDisplay)["Farm"] = 300;
    (*grain.SupplyFrom_ForDisplay)["PeopleImport"] = 100;
    (*grain.DemandFrom_ForDisplay)["LowMan"] = 200;
    rig.Open();
    rig.Window().Select("Grain");
    engine::testing::Frames(rig.engine, 8);
    const auto height = [&](const std::string& path) {
        return rig.canvas->Find(kBg + path)->GetComponent<engine::ui::RectTransform>()->SizeDelta().y;
    };
    // Supply is production plus import, 300 + 100 = 400, against a demand of 200. The larger one
    // gets the full height of 200, so demand gets 200 / 400 x 200 = 100.
    EXPECT_FLOAT_EQ(height("Right/Supply_Demand/Top/Supply"), 200);
    EXPECT_FLOAT_EQ(height("Right/Supply_Demand/Top/Demand"), 100);
    EXPECT_EQ(rig.TextOf(kBg + "Right/Supply_Demand/Top/Supply/Value"), "400");
    const std::string supply = kBg + "Right/Supply_Demand/Bottom/Supply/Scroll View/Viewport/Content/";
    localisation::LanguageData& texts = localisation::LanguageOf(rig.f.context);
    EXPECT_EQ(rig.TextOf(supply + "Line0/Key"), texts.trans("Farm"));
    EXPECT_EQ(rig.TextOf(supply + "Line1/Key"), texts.trans("PeopleImport"));
    EXPECT_EQ(rig.TextOf(supply + "Line1/Value"), "100");
    // A product with nothing: both bars 0 high, no lines.
    rig.Window().Select("Car");
    engine::testing::Frames(rig.engine, 8);
    EXPECT_FLOAT_EQ(height("Right/Supply_Demand/Top/Supply"), 0);
    EXPECT_FLOAT_EQ(height("Right/Supply_Demand/Top/Demand"), 0);
    // Grain's lines must go when Car is chosen, or the old suppliers would stand under the new
    // product.
    EXPECT_FALSE(rig.Shown(supply + "Line0"));
    EXPECT_EQ(rig.TextOf(kBg + "Right/Price/LocalPrice/Image/Value"), "30");
}

TEST(IndustryOverview, TheTradeSwitchesAreTheCitysCommands) {
    OverviewRig rig;
    std::vector<std::string> executed;
    // Recording each description shows both that the clicks run as commands and in which order
    // they do.
    rig.f.context.Get<game::CommandListeners>().executed = [&](const game::Command& command) {
        executed.push_back(command.Describe());
    };
    rig.Open();
    rig.Window().Select("Steel");
    engine::testing::Frames(rig.engine, 8);
    const std::string toggles = kBg + "Right/AllowToggleGroup/";
    // This image is the toggle's tick: shown while export is allowed, and gone once the click has
    // turned it off.
    EXPECT_TRUE(rig.Shown(toggles + "AllowExportToggle/Box/Image"));
    rig.ClickOn(toggles + "AllowExportToggle");
    EXPECT_FALSE(economy::ExportAllowed(rig.f.City(), "Steel"));
    EXPECT_FALSE(rig.Shown(toggles + "AllowExportToggle/Box/Image"));
    rig.ClickOn(toggles + "AllowImportToggle");
    // The second click on export turns it back on while import stays off, so the two switches hold
    // separate states.
    rig.ClickOn(toggles + "AllowExportToggle");
    EXPECT_TRUE(economy::ExportAllowed(rig.f.City(), "Steel"));
    EXPECT_FALSE(economy::ImportAllowed(rig.f.City(), "Steel"));
    EXPECT_EQ(executed, (std::vector<std::string>{"allow Steel export off", "allow Steel import off", "allow Steel export on"}));
}

TEST(IndustryRanking, NineListsLargestFirstEqualsInTheTradeListsOrderAndSharesOfTheirTotals) {
    OverviewRig rig;
    // Grain and Flour tie at 50 to show that equals keep the trade list's order. The total is set
    // by hand to 50 + 50 + 80 = 180.
    rig.Trade("Grain").Production = 50;
    rig.Trade("Flour").Production = 50;
    rig.Trade("Car").Production = 80;
    rig.f.City().TotalLocalProduce = 180;
    const IndustryRanking ranking = ComposeIndustryRanking(rig.f.City(), rig.f.context.Get<economy::ContractState>());
    const std::vector<RankingEntry>& local = ranking.lists[0];
    ASSERT_EQ(local.size(), 16u);
    EXPECT_EQ(local[0].product, "Car");
    EXPECT_EQ(local[1].product, "Grain");
    EXPECT_EQ(local[2].product, "Flour");
    // The products left alone tie as well, so the first entry of the trade list comes next.
    EXPECT_EQ(local[3].product, "Eletric");
    EXPECT_EQ(local[0].total, 180);
    EXPECT_LT(ranking.lists[6][0].total, 0);  // prices show no share
    EXPECT_EQ(ranking.lists[6][0].product, "Car");

    // The window, from the overview's button: shares (short numbers, whole below ten thousand) where the
    // total is above 0, else the value alone.
    rig.Open();
    rig.ClickOn(kBg + "RankingButton");
    engine::testing::Frames(rig.engine, 3);
    EXPECT_EQ(ui::WindowTool::Top(rig.f.context)->Name(), kit::kIndustryRankingWindow);
    const std::string lists = "WindowFatherNode/IndustryRankingWindow/Bg/Scroll View/Viewport/Content/";
    // Rows keep fixed node names whatever they show: the first one is called Eletric although Car
    // stands in it here.
    const std::string first = lists + "LocalAmount/Scroll View/Viewport/Content/Eletric/";
    localisation::LanguageData& texts = localisation::LanguageOf(rig.f.context);
    EXPECT_EQ(rig.TextOf(first + "Key"), texts.trans("Car"));
    // 80 / 180 is 44.4 percent, shown as 44. The export value and price rows below have no total
    // above 0, so they carry no brackets.
    EXPECT_EQ(rig.TextOf(first + "Value"), "80(44%)");
    EXPECT_EQ(rig.TextOf(lists + "ExportValue/Scroll View/Viewport/Content/Eletric/Value"), "0");
    EXPECT_EQ(rig.TextOf(lists + "LocalPrice/Scroll View/Viewport/Content/Eletric/Value"), "30");
    EXPECT_EQ(rig.TextOf("WindowFatherNode/IndustryRankingWindow/Bg/Header/TotalLocalAmount/Image/Value"), "180");
    rig.Screenshot("IndustryRankingWindow");
}

TEST(PicturesOfIndustryOverview, TheWindowWithSteelChosen) {
    OverviewRig rig;
    rig.Trade("Grain").Production = 300;
    rig.Open();
    rig.Window().Select("Steel");
    // The frames after the selection let the picture show Steel's page and not that of the product
    // the window opened on.
    engine::testing::Frames(rig.engine, 8);
    rig.Screenshot("IndustryOverviewWindow");
}

}  // namespace
}  // namespace veltrane::windows
