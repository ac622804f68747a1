/*
 * Drives the windows of the city's figures (balance sheet, demand, statistics list, GDP) and reads
 * the results back. A test writes figures into the rig's GameData, opens a window through
 * WindowTool, runs a few engine frames where layout or a timed refresh matters, then looks up
 * texts, sizes and visibility on the canvas by path. The first test opens no window: it plays a
 * headless town and holds the composed sheet against the city's own balance. The paths use object
 * names that stay Chinese whatever the language, so only the displayed texts depend on
 * settings.Language. A language must therefore be set before the window opens.
 */
#include "../../bench/zoned_city.h"
#include "economy/economy_verbs.h"
#include "engine/ui/layout.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "game_windows_rig.h"
#include "localisation/num_tool.h"
#include "simulation/clock_hooks.h"
#include "ui/game_texts.h"
#include "startup/headless_city_run.h"
#include "windows/city_statistics.h"
#include "windows/city_statistics_windows.h"
#include "windows/hud_figures.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// The game's windows with the game's own words and numbers.
struct GameWindowsRig : testing::GameWindowsRig {
    GameWindowsRig() { engine.Ui().SetResolver(&f.context.Get<ui::GameTextResolver>()); }
};

// Gives the names in child order and includes hidden children, so comparing the result checks both
// the set of lines and their sequence.
std::vector<std::string> ChildNames(const engine::Object& node) {
    std::vector<std::string> names;
    for (const engine::Object* child : node.Children()) names.push_back(child->Name());
    return names;
}

// Tests each child's own active flag, not whether its parents are shown. Pooled lines that are
// kept but switched off drop out here, while ChildNames would still list them.
std::vector<std::string> ShownChildNames(const engine::Object& node) {
    std::vector<std::string> names;
    for (const engine::Object* child : node.Children()) {
        if (child->ActiveSelf()) names.push_back(child->Name());
    }
    return names;
}

// The path must exist and carry a RectTransform, since both lookups are used unchecked.
float Height(GameWindowsRig& rig, const std::string& path) {
    return rig.canvas->Find(path)->GetComponent<engine::ui::RectTransform>()->SizeDelta().y;
}

// Builds the expected text with the game's own formatter, so the tests pin which figure a line
// shows and with how many decimals, not how large numbers are shortened.
std::string Short(GameWindowsRig& rig, float value, int decimals) {
    return localisation::NumTool::ShortNum(value, decimals, false, rig.f.context);
}

// Ends in a slash so that a child's name can be appended directly. Tests copy it into a
// std::string first, because a string_view has no + for joining.
constexpr std::string_view kBalance = "WindowFatherNode/CityBalanceWindow/Bg/";

TEST(CityStatistics, TheBalanceSheetsTotalsOfAPlayedTownMakeItsMonthsBalance) {
    state::GameData town = bench::ZonedCity(2, 3, 4);
    // Tile 7 becomes the Gov block and HaveGov is set before GeneraQuickData runs, and all of it
    // before the town is moved into the run. After that move, town and hall must not be used; the
    // live city is run.City().
    state::TileData& hall = *(*town.mapData->TileDataList)[7];
    hall.BlockType = "Gov";
    town.mapData->HaveGov = true;
    town.mapData->GeneraQuickData();
    startup::HeadlessCityRun run(std::move(town), false, veltrane::testing::PartsUnderTest());
    ASSERT_EQ(run.Build(), std::nullopt);
    run.City().GamePause = false;
    // A loan, so that the month has a cost to pay.
    game::CommandVerbs verbs;
    economy::RegisterEconomyVerbs(verbs);
    // Parse returns either a command or an error text. std::get throws if the text is there, so a
    // loan that no longer parses fails the test at the next line.
    game::CommandParse loan = verbs.Parse(std::vector<std::string>{"loan", "1"});
    ASSERT_TRUE(game::RunCommand(run.Context(), *std::get<std::unique_ptr<game::Command>>(loan)).Succeeded());
    ASSERT_TRUE(run.RunUntil(65));
    const BalanceSheet sheet = ComposeBalanceSheet(run.City());
    // Seven sources of income plus their total, and eleven costs plus theirs. The total is the
    // last entry on each side, which is why back() is used below.
    ASSERT_EQ(sheet.income.size(), 8u);
    ASSERT_EQ(sheet.expenses.size(), 12u);
    EXPECT_EQ(sheet.income.back().key, "总收入");
    EXPECT_EQ(sheet.expenses.back().key, "总支出");
    EXPECT_EQ(sheet.income.back().icon, "");
    EXPECT_EQ(sheet.expenses.back().icon, "");
    // Without a real cost the next check could pass on a sheet whose expenses were never filled
    // in.
    EXPECT_NE(sheet.expenses.back().value, 0);
    EXPECT_EQ(sheet.income.back().value - sheet.expenses.back().value, run.City().Balance);
    EXPECT_EQ(sheet.balance, run.City().Balance);
}

TEST(CityStatistics, TheBalanceWindowListsItsLinesOnceColoursTheBalanceAndLeadsToTheLoans) {
    GameWindowsRig rig;
    state::GameData& city = rig.f.City();
    city.TotalResTax = 12345;
    city.TotalCost = 300;
    // The three figures deliberately disagree: 12345 - 300 is not -1. The window must show the
    // stored Balance and not work one out from the lines.
    city.Balance = -1;
    ui::WindowTool::OpenWindow(rig.f.context, kit::kCityBalanceWindow);
    engine::testing::Frames(rig.engine, 1);
    const std::string bg(kBalance);
    // Both references are taken once, and left is used again after the window has closed, so a
    // refresh must rewrite the lines under the same content object and not replace it.
    engine::Object& left = kit::Content(*rig.canvas->Find(bg + "LeftScrollView"));
    engine::Object& right = kit::Content(*rig.canvas->Find(bg + "RightScrollView"));
    EXPECT_EQ(ChildNames(left), (std::vector<std::string>{"住宅区税收", "商业区税收", "工业区税收", "办公区税收", "本地销售",
                                                          "出口", "独特建筑", "总收入"}));
    EXPECT_EQ(right.Children().size(), 12u);
    EXPECT_FALSE(left.Find("总收入/Image")->ActiveSelf());
    EXPECT_TRUE(left.Find("住宅区税收/Image")->ActiveSelf());
    EXPECT_EQ(rig.TextOf(bg + "LeftScrollView/Viewport/Content/住宅区税收/Value"), Short(rig, 12345, 2));
    EXPECT_EQ(rig.TextOf(bg + "RightScrollView/Viewport/Content/总支出/Value"), Short(rig, 300, 2));
    EXPECT_EQ(rig.TextOf(bg + "BalanceText"), Short(rig, -1, 2) + "/月");
    // A negative balance is pure red: full red and no green. Further down a balance of exactly 0
    // takes MidGreen, so zero counts as being in the black.
    EXPECT_EQ(rig.canvas->Find(bg + "BalanceText")->GetComponent<engine::ui::Text>()->GetColor().r, 1);
    EXPECT_EQ(rig.canvas->Find(bg + "BalanceText")->GetComponent<engine::ui::Text>()->GetColor().g, 0);

    // The day clock rewrites the sheet in place, shown or not.
    ui::WindowTool::CloseWindow(rig.f.context, kit::kCityBalanceWindow);
    city.Balance = 0;
    city.TotalResTax = 20;
    rig.f.context.Get<simulation::ClockHooks>().CityBalanceWindow.UpdataInfo();
    // Still eight lines after a second fill: a refresh that appended its lines would give sixteen.
    EXPECT_EQ(left.Children().size(), 8u);
    EXPECT_EQ(rig.TextOf(bg + "LeftScrollView/Viewport/Content/住宅区税收/Value"), "20");
    EXPECT_EQ(rig.canvas->Find(bg + "BalanceText")->GetComponent<engine::ui::Text>()->GetColor().g, kit::ColorData::MidGreen.g);

    // The loan button leads to the loan window once the game has one; back shows the sheet again.
    // This rig has no game manager for the game's own loan window: a plain one stands in for it.
    engine::Object* gameLoans = rig.canvas->Find("WindowFatherNode/" + std::string(kit::kLoanWindow));
    ASSERT_NE(gameLoans, nullptr);
    rig.engine.Destroy(*gameLoans);
    engine::testing::Frames(rig.engine, 1);
    ui::WindowTool::OpenWindow(rig.f.context, kit::kCityBalanceWindow);
    engine::testing::Frames(rig.engine, 1);
    // With no loan window under WindowFatherNode the button is hidden, so the player can't press a
    // button that leads nowhere.
    EXPECT_FALSE(rig.Shown(bg + "LoanButton"));
    ui::WindowTool::CloseWindow(rig.f.context, kit::kCityBalanceWindow);
    // The plain window is added while the sheet is closed, and the sheet is then opened afresh, so
    // the button's visibility is judged with the loan window present.
    engine::Object& loans = kit::ShadedWindow(rig.engine, *rig.canvas->Find("WindowFatherNode"), std::string(kit::kLoanWindow));
    ui::WindowTool::OpenWindow(rig.f.context, kit::kCityBalanceWindow);
    engine::testing::Frames(rig.engine, 1);
    rig.ClickOn(bg + "LoanButton");
    EXPECT_TRUE(loans.ActiveSelf());
    EXPECT_FALSE(rig.Shown(std::string(kBalance.substr(0, kBalance.size() - 3))));
    // Going back closes the loan window and brings up the sheet that was hidden beneath it,
    // without another OpenWindow.
    ui::WindowTool::backButtonStatic(rig.f.context, true, false);
    EXPECT_FALSE(loans.ActiveSelf());
    EXPECT_TRUE(rig.Shown(bg + "BalanceText"));
}

TEST(CityStatistics, TheBalanceWindowMarksTheCitysIncomeSeenWhenTheTutorialAsks) {
    GameWindowsRig rig;
    // The mark is the city's, raised by its command, which the journal takes.
    std::vector<std::string> executed;
    rig.f.context.Get<game::CommandListeners>().executed = [&executed](const game::Command& c) { executed.push_back(c.Describe()); };
    // A first opening without the tutorial's request must leave the mark alone; only the second,
    // with the flag raised, may set it.
    ui::WindowTool::OpenWindow(rig.f.context, kit::kCityBalanceWindow);
    EXPECT_FALSE(rig.f.City().HaveLookCityIncome);
    ui::WindowTool::CloseWindow(rig.f.context, kit::kCityBalanceWindow);
    rig.f.context.Get<StatisticsTutorialHooks>().CityIncome_Detection = true;
    ui::WindowTool::OpenWindow(rig.f.context, kit::kCityBalanceWindow);
    // No frame runs between opening and this check, so the mark has to be set within OpenWindow
    // itself.
    EXPECT_TRUE(rig.f.City().HaveLookCityIncome);
    EXPECT_EQ(executed, std::vector<std::string>{"mark HaveLookCityIncome"});
    // The request is used up by one opening, so later openings don't issue the command again.
    EXPECT_FALSE(rig.f.context.Get<StatisticsTutorialHooks>().CityIncome_Detection);
}

TEST(CityStatistics, TheDemandWindowsBarsCaptionsAndValues) {
    GameWindowsRig rig;
    std::vector<int> tutorial;
    // Records the states the window reports to the tutorial: 1 when it opens and 2 when it closes,
    // as the last check of this test expects.
    rig.f.context.Get<StatisticsTutorialHooks>().Switch_OpenDemandWindow = [&](int state) { tutorial.push_back(state); };
    state::GameData& city = rig.f.City();
    city.LowPopAttr = 2500;
    city.MidPopAttr = 500;
    city.HighPopAttr = -200;
    city.TotalHighOfficeDemandUnmet = 0.5f;
    ui::WindowTool::OpenWindow(rig.f.context, kit::kDemandWindow);
    engine::testing::Frames(rig.engine, 2);
    const std::string bg = "WindowFatherNode/DemandWindow/Bg/";
    // Bars grow by 0.38 per point and stop at 380, reached at 1000. So 500 gives 190, 2500 is
    // capped at 380 and -200 is held at 0, while the text still shows the real 2500 and -200. The
    // office's unmet demand of 0.5 counts as nothing in both bar and text.
    struct Case {
        std::string kind;
        float height;
        std::string value;
    };
    for (const Case& c : {Case{"LowRes", 380, "2500"}, Case{"MidRes", 190, "500"}, Case{"HighRes", 0, "-200"},
                          Case{"HighOffice", 0, "0"}}) {
        EXPECT_FLOAT_EQ(Height(rig, bg + "DemandLineGroup/" + c.kind + "/ValueImg"), c.height) << c.kind;
        EXPECT_EQ(rig.TextOf(bg + "DemandValue/" + c.kind), c.value) << c.kind;
    }
    // A kind with a wealth grade puts the grade and the kind on two lines; industry has no grade,
    // so its caption stays on one.
    EXPECT_EQ(rig.TextOf(bg + "DemandName/MidCom"), "中财富\n商业区");
    EXPECT_EQ(rig.TextOf(bg + "DemandName/Man"), "工业区");
    // The window reads the figures again every half second while shown.
    city.MidPopAttr = 1000;
    // The wait has to outlast that half second, or the bar would still stand at the 190 of the old
    // figure.
    engine::testing::Frames(rig.engine, 35);
    EXPECT_FLOAT_EQ(Height(rig, bg + "DemandLineGroup/MidRes/ValueImg"), 380);
    ui::WindowTool::CloseWindow(rig.f.context, kit::kDemandWindow);
    EXPECT_EQ(tutorial, (std::vector<int>{1, 2}));
}

TEST(CityStatistics, TheStatisticsListHoldsEightHeadersAndTwentyTwoLinesOnceEach) {
    for (const char* language : {"SC", "EN"}) {
        GameWindowsRig rig;
        rig.f.settings.Language = language;
        rig.f.City().TotalLandPrice = 1234.5f;
        ui::WindowTool::OpenWindow(rig.f.context, kit::kGlobalDataWindow);
        engine::Object& content = kit::Content(*rig.canvas->Find("WindowFatherNode/GlobalDataWindow/Bg/Main/Scroll View"));
        // Eight headers and twenty-two lines share one flat list, so an index counts both: child 0
        // is a header and child 1 the first line below it.
        ASSERT_EQ(content.Children().size(), 30u);
        EXPECT_EQ(content.Children()[0]->Name(), "能源");
        EXPECT_EQ(content.Children()[1]->Name(), "供电");
        EXPECT_EQ(content.Children()[4]->Name(), "低财富人口");
        EXPECT_EQ(content.Children()[15]->Name(), "已生产商品+总商品需求");
        EXPECT_EQ(content.Children()[29]->Name(), "总污染");
        // English gets double the spacing of Chinese. The language is wrapped in a std::string
        // because comparing two char pointers would compare addresses.
        EXPECT_EQ(content.GetComponent<engine::ui::LayoutGroup>()->Spacing(), std::string(language) == "EN" ? 20 : 10);
        const std::string lines = "WindowFatherNode/GlobalDataWindow/Bg/Main/Scroll View/Viewport/Content/";
        EXPECT_EQ(rig.TextOf(lines + "总地价/Value"), "1234.5");
        // A line with two figures joins them with a slash. It is text and not a quotient, so a
        // city without power reads 0/0.
        EXPECT_EQ(rig.TextOf(lines + "供电/Value"), "0/0");
        ui::WindowTool::CloseWindow(rig.f.context, kit::kGlobalDataWindow);
        rig.f.City().TotalPollution = 123456;
        // The refresh is called on the closed window and must reuse its thirty children, as the
        // count below confirms.
        rig.f.context.Get<simulation::ClockHooks>().GlobalDataWindowClass.UpdateInfo();
        EXPECT_EQ(content.Children().size(), 30u);
        EXPECT_EQ(rig.TextOf(lines + "总污染/Value"), Short(rig, 123456, 0));
    }
}

TEST(CityStatistics, TheGdpWindowsShareBarSectorsAndPooledLines) {
    GameWindowsRig rig;
    state::GameData& city = rig.f.City();
    city.TotalGDP = 100;
    city.TotalFirstIndustryGDP = 20;
    city.TotalSecondIndustryGDP = 30;
    city.TotalThirdIndustryGDP = 50;
    // Listed out of order on purpose, with two ties. Sorted by size this gives MidCom 20,
    // LowOffice 10, Hospital 10, LowCom 5, HighCom 5; the ties keep their order in the map, so the
    // sort must be stable.
    city.ThirdIndustryGDPDict = state::OrderedMap<std::string, float>{
        {"LowCom", 5}, {"MidCom", 20}, {"HighCom", 5}, {"LowOffice", 10}, {"Hospital", 10}};
    city.SecondIndustryGDPDict = state::OrderedMap<std::string, float>{{"LowMan", 30}};
    ui::WindowTool::OpenWindow(rig.f.context, kit::kGDPWindow);
    engine::testing::Frames(rig.engine, 3);
    const std::string bg = "WindowFatherNode/GDPWindow/Bg/";
    const float full = rig.canvas->Find(bg + "RateLine")->GetComponent<engine::ui::RectTransform>()->Size().x;
    const auto width = [&](const char* layer) {
        return rig.canvas->Find(bg + "RateLine/" + layer)->GetComponent<engine::ui::RectTransform>()->Size().x;
    };
    // The layers are cumulative, not side by side: 20 of 100 gives 0.2, 20 + 30 gives 0.5, and all
    // three sectors fill the bar. What a sector appears to own is the part of its layer that the
    // previous one doesn't reach.
    EXPECT_NEAR(width("1"), 0.2f * full, 0.01f);
    EXPECT_NEAR(width("2"), 0.5f * full, 0.01f);
    EXPECT_NEAR(width("3"), full, 0.01f);
    EXPECT_EQ(rig.TextOf(bg + "Main/1/Header/TextBg/Text"), "20( 20.0%)");
    EXPECT_EQ(rig.TextOf(bg + "Main/3/Header/TextBg/Text"), "50( 50.0%)");
    engine::Object& third = kit::Content(*rig.canvas->Find(bg + "Main/3/Scroll View"));
    ASSERT_EQ(third.Children().size(), 5u);
    // Largest first, equal figures in the map's order.
    const std::string lines = bg + "Main/3/Scroll View/Viewport/Content/";
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i) keys.push_back(rig.TextOf(lines + "Line" + std::to_string(i) + "/Key"));
    localisation::LanguageData& texts = localisation::LanguageOf(rig.f.context);
    EXPECT_EQ(keys[0], texts.trans("MidCom"));
    EXPECT_EQ(keys[3], texts.trans("LowCom"));
    EXPECT_EQ(keys[4], texts.trans("HighCom"));
    EXPECT_EQ(rig.TextOf(lines + "Line1/Value"), "10");

    // Going from five entries to two keeps the five line objects and hides Line2 to Line4, so a
    // later, longer list can use them again.
    city.ThirdIndustryGDPDict = state::OrderedMap<std::string, float>{{"LowCom", 5}, {"MidCom", 20}};
    // A total of 0 leaves no share to divide by: the layers are hidden and the percentage reads
    // 0.0, while the sector's own amount of 30 is still shown.
    city.TotalGDP = 0;
    engine::testing::Frames(rig.engine, 35);
    EXPECT_EQ(third.Children().size(), 5u);
    EXPECT_EQ(ShownChildNames(third), (std::vector<std::string>{"Line0", "Line1"}));
    for (const char* layer : {"1", "2", "3"}) EXPECT_FALSE(rig.Shown(bg + "RateLine/" + layer)) << layer;
    EXPECT_EQ(rig.TextOf(bg + "Main/2/Header/TextBg/Text"), "30( 0.0%)");
}

// A label made of several texts reads as words of the language, none run into the next.
TEST(CityStatistics, NoLabelOfTheStatisticsListGluesTwoWords) {
    for (const char* language : {"SC", "TC", "EN", "DE", "JP"}) {
        GameWindowsRig rig;
        rig.f.settings.Language = language;
        ui::WindowTool::OpenWindow(rig.f.context, kit::kGlobalDataWindow);
        engine::Object& content = kit::Content(*rig.canvas->Find("WindowFatherNode/GlobalDataWindow/Bg/Main/Scroll View"));
        const std::string lines = "WindowFatherNode/GlobalDataWindow/Bg/Main/Scroll View/Viewport/Content/";
        for (const engine::Object* line : content.Children()) {
            // Entries without a Key child, such as headers, have no label to check here.
            if (!line->Find("Key")) continue;
            const std::string label = rig.TextOf(lines + line->Name() + "/Key");
            // Looks at each byte with the one before it, so it starts at 1, and an empty or
            // one-byte label passes. "WealthPopulation" fails at "hP"; "Low-Wealth" passes because
            // the hyphen separates the two cases. The casts are needed because the ctype functions
            // are undefined for negative char values, which UTF-8 bytes can be.
            for (std::size_t i = 1; i < label.size(); ++i) {
                EXPECT_FALSE(std::islower(static_cast<unsigned char>(label[i - 1])) &&
                             std::isupper(static_cast<unsigned char>(label[i])))
                    << language << ": " << label;
            }
        }
        if (std::string(language) == "EN") {
            EXPECT_EQ(rig.TextOf(lines + "低财富人口/Key"), "Low-Wealth Population");
            EXPECT_EQ(rig.TextOf(lines + "中财富工作使用率/Key"), "Mid-Wealth Jobs Usage");
        }
        if (std::string(language) == "SC") {
            EXPECT_EQ(rig.TextOf(lines + "低财富人口/Key"), "低财富人口");
        }
    }
}

// Makes pictures only and checks no figure. The amounts agree with each other (123456 - 45678 =
// 77778) so the sheet looks plausible, and each window is closed before the next opens so that
// none covers another.
TEST(PicturesOfCityStatistics, TheFourWindows) {
    GameWindowsRig rig;
    state::GameData& city = rig.f.City();
    city.TotalResTax = 123456;
    city.TotalCost = 45678;
    city.TotalIncome = 123456;
    city.Balance = 77778;
    city.LowPopAttr = 700;
    for (const std::string_view window : {kit::kCityBalanceWindow, kit::kDemandWindow, kit::kGlobalDataWindow, kit::kGDPWindow}) {
        ui::WindowTool::OpenWindow(rig.f.context, window);
        engine::testing::Frames(rig.engine, 3);
        rig.Screenshot(std::string(window));
        ui::WindowTool::CloseWindow(rig.f.context, window);
    }
}

}  // namespace
}  // namespace veltrane::windows
