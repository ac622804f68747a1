/*
 * Plays the tile window and the windows it opens as the player does, and checks that every change
 * to the city goes through a command. ShowFor picks the page from the tile: founding the city
 * hall, building on empty land, or information about what stands there. Clicks and keys then send
 * commands, whose refusals appear on the window and reach the command listeners. The chosen
 * category lives in a shared build page state that outlasts a single showing, so tests set it
 * before they depend on it. Money is read before and after each action to tell a charge from a
 * refusal.
 */
#include "construction/construction_fixture.h"
#include "game_windows_rig.h"
#include "construction/construction_texts.h"
#include "construction/tile_commands.h"
#include "game/game_services.h"
#include "economy/economy_services.h"
#include "kit/window_ids.h"
#include "startup/game_scene_input.h"
#include "startup/scene_window_hooks.h"
#include "engine/png.h"
#include "engine/rasteriser.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_test_support.h"
#include "tables/block_static_data.h"
#include "ui/window_tool.h"
#include "windows/game_windows.h"
#include "windows/category_window.h"
#include "windows/grid_window_class.h"
#include "windows/quick_category_bar.h"
#include "windows/zone_page_model.h"
#include "ui/tips_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace veltrane::windows {
namespace {

// The same map as the window rig uses, for the test that sets up its fixture without the rig. In
// it (3, 1) is plain land and (3, 0) a mountain.
std::vector<std::string> Picture() { return testing::PlainsAndMountains(); }

const std::string kLines = "WindowFatherNode/GridWindow/Main/InfoPage/Scroll View/Viewport/Content/";

// The tile window of a city with its city hall.
class TilePages : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    // Without a city hall the window would show the founding page on every tile, so the tests of
    // the other pages need this first.
    TilePages() { EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), ""); }

    // A water tower laid as a blueprint at (3, 1).
    state::TileData& Blueprint() {
        // The setting turns the next build command into a plan. It is switched back at once, or
        // later builds in the same test would be laid as blueprints too. The returned reference is
        // the tile in the map, so it shows later changes.
        f.settings.IsBlueprint = true;
        EXPECT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(3, 1), "WaterTower")), "");
        f.settings.IsBlueprint = false;
        return f.At(3, 1);
    }

    // Gives the build page's state and not the game context, despite its name. Writing CurrentType
    // here sets the category that the next build page opens with.
    BuildPageState& context() { return f.context.Get<BuildPageState>(); }
};

// Three clicks on one button go closed, open, closed, which shows that it toggles. The last state
// is closed, as the screenshot needs.
TEST_F(TilePages, TheStatusLightClosesAndOpensTheBuilding) {
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(3, 1), "WaterTower")), "");
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    const std::string status = kLines + "运行状态/";
    for (const bool closed : {true, false, true}) {
        ClickOn(status + "Button");
        EXPECT_EQ(f.At(3, 1).IsClose, closed);
        EXPECT_EQ(TextOf(status + "Value"), f.Site().T(closed ? "关闭" : "正常"));
    }
    Screenshot("tile-closed-building");
}

TEST_F(TilePages, ABlueprintIsBuiltByTheActionButtonAtThePriceItShows) {
    state::TileData& tower = Blueprint();
    // Worked out before the tile is built, with the same city the command will use, so that the
    // label and the charge can both be held against one figure.
    const float cost = tables::BlockStaticData::GetBuildingCost("WaterTower", f.City());
    windows.gridWindow->ShowFor(tower.ID);
    engine::testing::Frames(engine, 1);
    EXPECT_EQ(TextOf(kLines + "运行状态/Value"), f.Site().T("蓝图"));
    EXPECT_NE(TextOf("WindowFatherNode/GridWindow/Main/InfoPage/BlueButton").find(f.Site().ShortNum(cost, 0)), std::string::npos);
    Screenshot("tile-blueprint");
    // The blueprint's light does nothing.
    ClickOn(kLines + "运行状态/Button");
    EXPECT_TRUE(tower.IsBlueprint);
    const float before = f.City().Money;
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/BlueButton");
    // The same tile object turns from plan to building, and the status line changes without the
    // window being shown again.
    EXPECT_FALSE(tower.IsBlueprint);
    EXPECT_EQ(f.City().Money, before - cost);
    EXPECT_EQ(TextOf(kLines + "运行状态/Value"), f.Site().T("正常"));
}

// The plan itself was laid before the money was cut to 10, so the refusal comes from building it.
// All three outcomes are checked: the message is shown, the tile is still a plan and the 10 are
// still there.
TEST_F(TilePages, ABlueprintWithoutTheMoneyIsRefusedAndNothingIsPaid) {
    state::TileData& tower = Blueprint();
    f.City().Money = 10;
    windows.gridWindow->ShowFor(tower.ID);
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/BlueButton");
    EXPECT_EQ(windows.gridWindow->RefusalShown(), f.Site().T("资金不足"));
    EXPECT_TRUE(tower.IsBlueprint);
    EXPECT_EQ(f.City().Money, 10);
}

// The action button's meaning depends on the tile: it builds a blueprint, but on the city hall it
// opens the report.
TEST_F(TilePages, TheCityHallsActionButtonOpensTheReport) {
    windows.gridWindow->ShowFor(f.Id(0, 1));
    engine::testing::Frames(engine, 1);
    ASSERT_TRUE(Shown("WindowFatherNode/GridWindow/Main/InfoPage/BlueButton"));
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/BlueButton");
    EXPECT_TRUE(ui::WindowTool::IsOpen(f.context, kit::kReportWindow));
}

// The density services are left as the fixture set them, and the new home does not meet the
// conditions. The button must then explain itself on the tile window and leave both money and
// level alone.
TEST_F(TilePages, TheDensityButtonSendsTheRaiseAndShowsWhyNot) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    const float before = f.City().Money;
    ClickOn(kLines + "最大密度/Button");
    EXPECT_FALSE(windows.gridWindow->RefusalShown().empty());
    EXPECT_EQ(f.City().Money, before);
    EXPECT_EQ(f.At(3, 1).MaxLevel, 1);
}

// Press and release come in separate frames, and one more frame lets the windows act on the key
// before the test looks.
void PressKey(engine::Engine& engine, engine::Key key) {
    engine::testing::Frame(engine, {engine::KeyEvent{key, true}});
    engine::testing::Frame(engine, {engine::KeyEvent{key, false}});
    engine::testing::Frames(engine, 1);
}

// The same digit can mean different categories: 2 is Energy on plain land, while a mountain keeps
// the page to Traffic. The keypad digits count like those of the top row.
TEST_F(TilePages, DigitKeysChooseTheCategoriesOfTheQuickBarWithinTheTerrain) {
    struct Case {
        const char* name;
        int x, y;
        engine::Key key;
        const char* category;
    };
    const Case cases[] = {
        {"2 on plain land", 3, 1, engine::Key::Digit2, "Energy"},
        {"keypad 3 on plain land", 3, 1, engine::Key::Keypad3, "Industry"},
        {"1 on plain land", 3, 1, engine::Key::Digit1, "FuncArea"},
        {"2 on a mountain", 3, 0, engine::Key::Digit2, "Traffic"},
        {"9 has no button", 3, 1, engine::Key::Digit9, "FuncArea"},
    };
    for (const Case& c : cases) {
        // The choice outlives ShowFor, so each case starts again from FuncArea. Without the reset,
        // the key 9 case would begin with what the mountain case left and could not show that the
        // key does nothing.
        context().CurrentType = "FuncArea";
        windows.gridWindow->ShowFor(f.Id(c.x, c.y));
        engine::testing::Frames(engine, 1);
        // The digits act on the quick bar of the build page, so a case on any other page would
        // test nothing.
        ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::Build) << c.name;
        PressKey(engine, c.key);
        EXPECT_EQ(windows.gridWindow->BuildPage().category, c.category) << c.name;
    }
    Screenshot("tile-quick-bar-energy");
}

// The city hall's tile opens the information page, which has no quick bar. The state is read
// directly here because no build page is up to ask.
TEST_F(TilePages, DigitKeysDoNothingWhileTheBarIsNotShown) {
    context().CurrentType = "FuncArea";
    windows.gridWindow->ShowFor(f.Id(0, 1));
    engine::testing::Frames(engine, 1);
    PressKey(engine, engine::Key::Digit2);
    EXPECT_EQ(context().CurrentType, "FuncArea");
}

TEST_F(TilePages, TheCategoryWindowListsEveryCategoryAndItsChoiceIsListed) {
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/ListButton");
    const std::string window = "WindowFatherNode/SelectGuihuaTypeWindow";
    ASSERT_TRUE(Shown(window));
    const std::string content = window + "/Bg/Scroll View/Viewport/Content";
    EXPECT_EQ(canvas->Find(content)->Children().size(), 8u);
    EXPECT_EQ(TextOf(content + "/Energy"), f.Site().T("Energy"));
    Screenshot("tile-category-window");
    // One click does three things: it closes the category window, stores the category and leaves
    // the tile window open beneath with that category chosen.
    ClickOn(content + "/Environment");
    EXPECT_FALSE(Shown(window));
    EXPECT_EQ(windows.gridWindow->BuildPage().category, "Environment");
    EXPECT_TRUE(Shown("WindowFatherNode/GridWindow")) << "back on the build page beneath";
    // Opened on the window stack over the tile window: going back closes it alone.
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/ListButton");
    ASSERT_TRUE(Shown(window));
    EXPECT_EQ(ui::WindowTool::Top(f.context), canvas->Find(window));
    // The stack holds the tile window with the category window on top. The first step back takes
    // off the top one and the second the tile window, so the two calls must have different
    // effects.
    ui::WindowTool::backButtonStatic(f.context, true, false);
    EXPECT_FALSE(Shown(window));
    EXPECT_TRUE(Shown("WindowFatherNode/GridWindow"));
    ui::WindowTool::backButtonStatic(f.context, true, false);
    EXPECT_FALSE(Shown("WindowFatherNode/GridWindow"));
}

// The category window does not filter by terrain; the build page does. Energy can be clicked on a
// mountain, but the page still answers with Traffic.
TEST_F(TilePages, OnAMountainTheCategoryWindowStillListsAllAndThePageKeepsToTraffic) {
    windows.gridWindow->ShowFor(f.Id(3, 0));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/ListButton");
    const std::string content = "WindowFatherNode/SelectGuihuaTypeWindow/Bg/Scroll View/Viewport/Content";
    EXPECT_EQ(canvas->Find(content)->Children().size(), 8u);
    ClickOn(content + "/Energy");
    EXPECT_EQ(windows.gridWindow->BuildPage().category, "Traffic");
}

// Seven categories have an icon of another name, such as Energy with "Eletric". FuncArea, Traffic
// and Unique come back unchanged.
TEST(CategoryIcons, ByTheTableAndOtherwiseTheCategoryItself) {
    const std::pair<const char*, const char*> cases[] = {
        {"Energy", "Eletric"}, {"Industry", "Food"},     {"PublicService", "Safe"}, {"Edu", "ResidentEduLevel"},
        {"Environment", "Park"}, {"Cultural", "Art"},   {"Guanguang", "Tourism"},  {"FuncArea", "FuncArea"},
        {"Traffic", "Traffic"},  {"Unique", "Unique"}};
    for (const auto& [category, icon] : cases) EXPECT_EQ(CategoryWindow::GetGuihuaTypeIcon(category), icon) << category;
}

// Levels 1 to 4 read low, medium, high and very high. The last two cases go past both ends: 5 and
// 0 fall back to the word for low.
TEST_F(TilePages, TheZonePageNamesTheDensityLevels) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    state::TileData& zone = f.At(3, 1);
    const construction::Worksite site = f.Site();
    const struct {
        int32_t now, max;
        const char* level;
        const char* levelMax;
    } cases[] = {{1, 4, "低", "超高"}, {2, 3, "中", "高"}, {4, 5, "超高", "低"}, {0, 1, "低", "低"}};
    for (const auto& c : cases) {
        // The levels are written straight to the tile, because several of the pairs, such as 4 of
        // 5, could not be reached by playing.
        zone.NowLevel = c.now;
        zone.MaxLevel = c.max;
        const ZonePageView view = ZonePageOf(site, zone);
        EXPECT_TRUE(view.zone);
        EXPECT_EQ(view.level, site.T(c.level)) << c.now;
        EXPECT_EQ(view.levelMax, site.T(c.levelMax)) << c.max;
        // An empty string and an absent value differ here: the zone has an empty cost, while the
        // city hall further down has no cost at all.
        EXPECT_EQ(view.cost, std::optional<std::string>("")) << "a zone has no cost line";
        EXPECT_TRUE(view.remove);
    }
    EXPECT_EQ(ZonePageOf(site, zone).name, site.T("Res"));
}

// Covers the page's other two kinds of tile. The tower can be removed and shows a cost; the city
// hall offers neither.
TEST_F(TilePages, TheZonePageOfABuildingShowsAHundredthOfItsCostAndTheCityHallNoDeletion) {
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(3, 1), "WaterTower")), "");
    const construction::Worksite site = f.Site();
    const ZonePageView tower = ZonePageOf(site, f.At(3, 1));
    EXPECT_FALSE(tower.zone);
    EXPECT_TRUE(tower.remove);
    const float cost = tables::BlockStaticData::FindBigBuildingData("WaterTower").Float32("Cost");
    // The figure starts from the Cost column of the table and not from the city's building price.
    // A Cost of 20000 would be shown as 200.
    EXPECT_EQ(tower.cost, site.ShortNum(cost * 0.01f, 0));
    const ZonePageView hall = ZonePageOf(site, f.At(0, 1));
    EXPECT_FALSE(hall.remove);
    EXPECT_FALSE(hall.cost.has_value());
}

// Works on a home whose raise is refused, so the upgrade button must leave a message and no
// charge. The deletion then runs from the same page, which shows that the refusal did not block
// it.
TEST_F(TilePages, TheZonePageRaisesTheDensityThroughItsCommandAndDemolishes) {
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/ZoneButton");
    ASSERT_EQ(windows.gridWindow->CurrentSubPage(), GridWindowClass::SubPage::Zone);
    const std::string page = "WindowFatherNode/GridWindow/Main/SubPage/Content/";
    EXPECT_EQ(TextOf(page + "Level/Value"), f.Site().T("低"));
    EXPECT_EQ(TextOf(page + "Guihua"), f.Site().T("Res"));
    Screenshot("tile-zone-page");
    const float before = f.City().Money;
    ClickOn(page + "ButtonGroup/Upgrade");
    EXPECT_FALSE(windows.gridWindow->RefusalShown().empty());
    EXPECT_EQ(f.City().Money, before);
    ClickOn(page + "ButtonGroup/Delete");
    // A cleared tile keeps its place in the map and has the type "none", so f.At can still be
    // asked about it.
    EXPECT_EQ(f.At(3, 1).BlockType, "none");
    // The clearing closes every window, as every demolition does.
    EXPECT_FALSE(windows.gridWindow->Owner().ActiveSelf());
}

// The zone page names what the raise will take before the player presses it, and the raise
// takes just that: the figure is the command's own quote.
TEST_F(TilePages, TheZonePageShowsThePriceTheRaiseChargesBeforeItIsPressed) {
    construction::ConstructionServices& services = f.Services();
    services.CanUpgradeDensity = [](const state::TileData&) { return true; };
    // The price depends on level and gap, so the test can tell whether the right ones are passed:
    // a home at level 1 raised by one step gives 4321 * 1 * 1 = 4321.
    services.BlockUpgradeCost = [](const state::TileData& tile, int32_t gap) { return 4321.0f * static_cast<float>(tile.NowLevel * gap); };
    services.TileDensityUpgrade = [](state::TileData& tile, int32_t level) { tile.MaxLevel = level; };
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    // Asks for the price without running the command, so the city is unchanged and the same figure
    // can be looked for on the page, in the tooltip and in the charge.
    const float quoted = game::QuoteCommand(f.context, *construction::InvestDensityCommand(f.Id(3, 1))).cost;
    ASSERT_EQ(quoted, 4321.0f);
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/ZoneButton");
    const std::string page = "WindowFatherNode/GridWindow/Main/SubPage/Content/";
    EXPECT_EQ(TextOf(page + "RaiseCost/Key"), f.Site().T("提升密度"));
    EXPECT_EQ(TextOf(page + "RaiseCost/Value"), f.Site().ShortNum(quoted, 0));
    // The information page's "+" says the same in its tooltip.
    const ui::AddTipsClass* tips = canvas->Find(kLines + "最大密度/Button")->GetComponent<ui::AddTipsClass>();
    ASSERT_TRUE(tips);
    EXPECT_NE(tips->TipText.find(f.Site().T("花费") + " " + f.Site().ShortNum(quoted, 0)), std::string::npos) << tips->TipText;
    Screenshot("tile-zone-page-raise-price");
    const float before = f.City().Money;
    // The raise opens the slider, which charges on its confirmation.
    ClickOn(page + "ButtonGroup/Upgrade");
    EXPECT_EQ(windows.gridWindow->RefusalShown(), "");
    // Opening the slider must not charge yet; otherwise the player would pay twice, or pay for a
    // raise that is then cancelled.
    EXPECT_EQ(f.City().Money, before);
    ClickOn("WindowFatherNode/SliderWindow/Bg/ConfirmButton");
    EXPECT_FALSE(Shown("WindowFatherNode/SliderWindow"));
    EXPECT_EQ(f.City().Money, before - quoted);
    EXPECT_EQ(f.At(3, 1).MaxLevel, 2);
    // At the top density there is no raise to price.
    f.At(3, 1).MaxLevel = 4;
    // The page is left and entered again because its lines are made when it is opened, and the
    // changed level has to be read anew.
    ClickOn("WindowFatherNode/GridWindow/Main/SubPage/BackButton");
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/ZoneButton");
    // The line is absent, not empty: with level 4 as the top there is nothing to price.
    EXPECT_EQ(canvas->Find(page + "RaiseCost"), nullptr);
}

// Whichever window a refused command comes from, the runner's one listener hears it, once, with
// the key the window's own line shows.
TEST_F(TilePages, EveryWindowsRefusalReachesTheOneListener) {
    // The listener joins the command's description and the refusal's key into one string, so a
    // single comparison covers which command was refused, on which tile and why.
    std::vector<std::string> heard;
    f.context.Get<game::CommandListeners>().refused = [&heard](const game::Command& command, const game::Refusal& refusal) {
        heard.push_back(command.Describe() + ": " + refusal.alertKey);
    };
    // The home and the blueprint are made while there is money for them. The cut to 10 follows, so
    // that in the cases below the build and the blueprint fail for want of money.
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(6, 1), "LowRes")), "");
    state::TileData& tower = Blueprint();
    heard.clear();
    f.City().Money = 10;
    struct Case {
        const char* name;
        int32_t tile;
        std::vector<std::string> clicks;
        std::string heard;
    };
    // Two cases fail on money and two on the density conditions. For the home those conditions are
    // reported although the money is short as well, so they are checked first.
    const std::vector<Case> cases = {
        {"the build page", f.Id(5, 1), {"WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton"}, "zone " + std::to_string(f.Id(5, 1)) + " LowRes: 资金不足"},
        {"the blueprint button", tower.ID, {"WindowFatherNode/GridWindow/Main/InfoPage/BlueButton"}, "build-blueprint " + std::to_string(tower.ID) + ": 资金不足"},
        {"the density button", f.Id(6, 1), {kLines + "最大密度/Button"},
         "invest-density " + std::to_string(f.Id(6, 1)) + ": " + std::string(construction::texts::kDensityConditions)},
        {"the zone page", f.Id(6, 1), {"WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/ZoneButton", "WindowFatherNode/GridWindow/Main/SubPage/Content/ButtonGroup/Upgrade"},
         "invest-density " + std::to_string(f.Id(6, 1)) + ": " + std::string(construction::texts::kDensityConditions)},
    };
    for (const Case& c : cases) {
        heard.clear();
        windows.gridWindow->ShowFor(c.tile);
        engine::testing::Frames(engine, 1);
        for (const std::string& click : c.clicks) ClickOn(click);
        // Compares the whole list, so a refusal reported twice, or by a second command, fails as
        // surely as one not reported.
        EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << c.name;
        EXPECT_FALSE(windows.gridWindow->RefusalShown().empty()) << c.name;
    }
}

// A terrain refusal is the short line on screen, not a dialog, besides the window's own line.
TEST_F(TilePages, ATerrainRefusalIsAOneLineNotice) {
    // Keeps dialogs and one-line notices in separate lists, so the test can see which way a
    // refusal was reported.
    struct Notices final : game::GameNotices {
        void Alert(std::string_view key, std::string_view) override { alerts.emplace_back(key); }
        void OneTimeNotice(std::string text) override { lines.push_back(std::move(text)); }
        void AutoSaveEventEnded() override {}
        void ShowNoQuitNotice(bool) override {}
        std::vector<std::string> alerts, lines;
    } notices;
    f.context.Attach<game::GameNotices>(notices);
    // Sends the refusal on to ReportRefusal, which decides between the notice and a dialog; the
    // attached notices then record what it chose.
    f.context.Get<game::CommandListeners>().refused = [this](const game::Command&, const game::Refusal& refusal) {
        ReportRefusal(f.context, refusal);
    };
    // The size of the city's event list is taken first, since a dialog could also arrive as a new
    // event there. It must be unchanged afterwards.
    const std::size_t alertsBefore = f.City().ListEventData->size();
    windows.gridWindow->ShowFor(f.Id(5, 1));
    engine::testing::Frames(engine, 1);
    // A tunnel cannot go on the plain tile (5, 1). Send returns false for a refused command, and
    // the reason is then read from both places.
    EXPECT_FALSE(windows.gridWindow->Send(construction::BuildCommand(f.Id(5, 1), "Tunnel")));
    EXPECT_EQ(notices.lines, std::vector<std::string>{f.Site().T(construction::texts::kWrongTerrain)});
    EXPECT_EQ(f.City().ListEventData->size(), alertsBefore);
    EXPECT_EQ(windows.gridWindow->RefusalShown(), f.Site().T(construction::texts::kWrongTerrain));
}

TEST_F(TilePages, DemolitionsAskTheirOwnConfirmationKinds) {
    std::vector<std::string> asked;
    // Notes which kind of question was asked and answers yes at once, so each click carries its
    // demolition through.
    f.context.Get<startup::SceneWindowHooks>().Confirm = [&asked](std::string_view kind, std::function<void()> ok) {
        asked.emplace_back(kind);
        ok();
    };
    // Enough to pay for the facility, which has to be built before its removal can be asked about.
    f.City().Money = 3000000;
    windows.gridWindow->ShowFor(f.Id(0, 1));
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/FacilitiesButton");
    ClickOn("WindowFatherNode/GridWindow/Main/SubPage/Content/AddLine0");
    ClickOn("WindowFatherNode/FacilitiesWindow/Bg/Scroll View/Viewport/Content/Jiaoyuju");
    ClickOn("WindowFatherNode/FacilitiesWindow/Bg/ConfirmButton");
    // Stops here if the facility was not added, since the next click needs its line on the page.
    ASSERT_EQ(f.At(0, 1).HaveFacilities->size(), 1u);
    ClickOn("WindowFatherNode/GridWindow/Main/SubPage/Content/FacilityLine0");
    EXPECT_EQ(f.At(0, 1).HaveFacilities->size(), 0u);

    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/ZoneButton");
    ClickOn("WindowFatherNode/GridWindow/Main/SubPage/Content/ButtonGroup/Delete");
    EXPECT_EQ(f.At(3, 1).BlockType, "none");
    // One question for each demolition, in the order they were made. Building the facility must
    // not have asked anything.
    EXPECT_EQ(asked, (std::vector<std::string>{"DestoryFacility", "DestoryTile"}));
}

// Sets up fixture, engine and windows by hand and opens no window: the hooks that
// InstallGameWindows puts into the context are called directly.
TEST(CtrlClick, OnABlueprintBuildsItThroughItsCommand) {
    construction::testing::ConstructionFixture f(Picture());
    f.City().Money = 1000000;
    // Holds pointers to the fixture's city and settings, so it must not outlive them. It is put in
    // place before the windows are installed.
    f.context.Emplace<economy::EconomyCity>(economy::EconomyCity{&f.City(), &f.settings});
    engine::Engine engine;
    engine.SetHosted(&f.context);
    // The canvas has to exist before the game windows are installed on it.
    engine::testing::MakeCanvas(engine);
    InstallGameWindows(engine, f.context);
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
    f.settings.IsBlueprint = true;
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(3, 1), "WaterTower")), "");
    f.settings.IsBlueprint = false;
    const startup::GameSceneInputHooks& hooks = f.context.Get<startup::GameSceneInputHooks>();
    // Calling an empty std::function throws, so the test makes sure that the hooks are filled
    // before it uses one.
    ASSERT_TRUE(hooks.ActiveBluePrint && hooks.CtrlDensityUp);

    const float money = f.City().Money;
    hooks.ActiveBluePrint(f.At(3, 1));
    EXPECT_FALSE(f.At(3, 1).IsBlueprint);
    EXPECT_EQ(f.City().Money, money - tables::BlockStaticData::GetBuildingCost("WaterTower", f.City()));
}

// Has no constructor that founds a city hall, unlike the fixture above, because founding one is
// what is tested.
class CityHallPage : public ::testing::Test, protected testing::GameWindowsRig {};

// The mountain tile is tried first, while there is still no city hall. The refused try must leave
// the city unfounded, or the second tile would not open the founding page.
TEST_F(CityHallPage, ReturnFoundsTheCityHallOnAPlainTileOnly) {
    windows.gridWindow->ShowFor(f.Id(3, 0));
    engine::testing::Frames(engine, 1);
    ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::CityHall);
    PressKey(engine, engine::Key::Return);
    EXPECT_EQ(windows.gridWindow->RefusalShown(), f.Site().T("只能在平原建立市政厅"));
    EXPECT_FALSE(f.City().mapData->HaveGov);

    const float money = f.City().Money;
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    PressKey(engine, engine::Key::Return);
    EXPECT_TRUE(f.City().mapData->HaveGov);
    EXPECT_EQ(f.At(3, 1).BlockType, "Gov");
    // Founding the city hall is free, so the money has to be exactly what it was before the key.
    EXPECT_EQ(f.City().Money, money);
}

TEST(QuickCategoryBarTips, NameThenShortcut) {
    EXPECT_EQ(QuickCategoryBar::TipText("Energy", "Shortcut", 2), "Energy(Shortcut 2)");
}

// The Industry list of a plain tile is longer than the build page shows: its lines are clipped
// to the list, and the last is brought into view by the wheel and by dragging, then chosen.
TEST_F(TilePages, TheLastIndustryRowIsReachedByTheWheelAndByDragging) {
    const std::string list = "WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Scroll View";
    const auto screen = [&](const std::string& path) {
        return canvas->Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    };
    // Takes the name of the last child at the time of the call, so the test does not depend on
    // which building ends the table.
    const auto lastRow = [&] {
        const engine::Object* content = canvas->Find(list + "/Viewport/Content");
        return list + "/Viewport/Content/" + content->Child(content->ChildCount() - 1)->Name();
    };
    // The whole row has to be inside. With a view from 100 to 400, a row at 380 that is 30 high
    // ends at 410 and does not count.
    const auto inView = [&](const std::string& row) {
        const engine::Rect view = screen(list + "/Viewport");
        const engine::Rect line = screen(row);
        return line.y >= view.y && line.y + line.height <= view.y + view.height;
    };
    const auto centre = [](const engine::Rect& r) { return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
    const std::pair<const char*, bool> ways[] = {{"wheel", true}, {"drag", false}};
    for (const auto& [way, wheel] : ways) {
        windows.gridWindow->ShowFor(f.Id(4, 1));
        ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/MenuList/Industry");
        ASSERT_EQ(windows.gridWindow->BuildPage().category, "Industry");
        const std::string row = lastRow();
        // Makes sure there is something to scroll; with the row already in view, both ways would
        // pass without moving anything.
        ASSERT_FALSE(inView(row)) << way << ": the list is longer than the page";
        const engine::Vec2 at = centre(screen(list + "/Viewport"));
        if (wheel) {
            engine::testing::Frame(engine, {engine::MouseMoveEvent{at}});
            // The pointer must be over the list first, as the wheel acts on what lies under it.
            // Twenty notches are sent without measuring, and the list has to stop with its last
            // row in view.
            for (int notch = 0; notch < 20; ++notch) engine::testing::Frame(engine, {engine::WheelEvent{{0, -1}}});
        } else {
            engine::testing::Frame(engine, {engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
            // Each step is measured from the starting point, 40, 80 and so on up to 800, with the
            // button held down. The release below uses the same end point, so it adds no further
            // movement.
            for (int step = 1; step <= 20; ++step) {
                engine::testing::Frame(engine, {engine::MouseMoveEvent{{at.x, at.y - 40.0f * static_cast<float>(step)}}});
            }
            engine::testing::Frame(engine, {engine::MouseButtonEvent{engine::MouseButton::Left, false, {at.x, at.y - 800}}});
        }
        engine::testing::Frames(engine, 1);
        EXPECT_TRUE(inView(row)) << way;
        Screenshot(std::string("tile-industry-list-") + way);
        // Clicking after the scroll also proves that the row takes the click at its new place, and
        // that the drag did not leave the list stuck to the pointer.
        ClickOn(row);
        EXPECT_EQ(windows.gridWindow->BuildPage().selected, std::optional<std::string>(canvas->Find(row)->Name())) << way;
        // Closed and shown again for the next way, the list starts at its top.
        windows.gridWindow->CloseWindow();
    }
}

}  // namespace
}  // namespace veltrane::windows
