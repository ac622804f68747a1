/*
 * Drives the game's windows and HUD with simulated mouse clicks over a small city and checks both
 * what is shown and what changed in the city data. Most tests take a fresh rig holding the city,
 * the engine and the windows, open a tile with ShowFor, run frames, then click objects by their
 * path under the canvas. Commands run directly on the fixture, or fields written by hand, set up
 * the state a test starts from. The order and replay tests build their own fixture and engine, the
 * latter because it needs two separate cities in one test.
 */
#include "construction/construction_fixture.h"
#include "game_windows_rig.h"
#include "ui/window_tool.h"
#include "construction/tile_commands.h"
#include "economy/economy_services.h"
#include "engine/png.h"
#include "localisation/effect_texts.h"
#include "engine/rasteriser.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/palette.h"
#include "tables/facilities_static_data.h"
#include "engine/ui_test_support.h"
#include "windows/game_windows.h"
#include "windows/grid_window_class.h"
#include "windows/ui_class.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace veltrane::windows {
namespace {

// The same map as the rig's, 8 tiles wide and 4 high, so x runs from 0 to 7; row y = 0 holds the
// mountains and rows 1 to 3 are plain.
std::vector<std::string> Picture() { return testing::PlainsAndMountains(); }

// Inheriting the rig lets the tests use its city, engine and windows as their own members. The
// test framework makes a new object for each test, so no money, tile or open window carries over
// from one to the next.
class GameWindowsTest : public ::testing::Test, protected testing::GameWindowsRig {};

// The dialogs are made before the game's windows; the tile window must still draw under them.
TEST(GameWindowsOrder, TheTileWindowLiesUnderTheDialogsOfTheWindowStack) {
    // Declared before the engine so that it is destroyed after it: the windows built below refer
    // to this fixture's context and city.
    construction::testing::ConstructionFixture f(Picture());
    f.context.Emplace<economy::EconomyCity>(economy::EconomyCity{&f.City(), &f.settings});
    engine::Engine engine;
    engine::Object& canvas = engine::testing::MakeCanvas(engine);
    engine::Object& father = engine::testing::Node(engine, canvas, "WindowFatherNode", {0, 0}, {0, 0}, {1920, 1080});
    // The dialog is already a child of the window root when the windows are built, so a tile
    // window merely appended after it would get the higher sibling index and fail the check.
    engine::Object& alert = engine::testing::Node(engine, father, "AlertWindow", {0, 0}, {0, 0}, {760, 330});
    const GameWindows windows = BuildGameWindows(engine, f.context, canvas);
    EXPECT_LT(windows.gridWindow->Owner().SiblingIndex(), alert.SiblingIndex());
}

TEST_F(GameWindowsTest, ANewPlayerFoundsTheCityZonesAndBuildsThroughThePages) {
    // The city has no city hall yet, which is why an empty tile opens on the founding page and not
    // on the build page.
    windows.gridWindow->ShowFor(f.Id(3, 1));
    engine::testing::Frames(engine, 1);
    EXPECT_EQ(windows.gridWindow->CurrentPage(), TilePage::CityHall);
    Screenshot("1-city-hall-page");
    // A click spans three frames: move and press, release, and one more for the result to settle.
    // A missing path fails the test but returns only from ClickOn, so the lines after it still
    // run.
    ClickOn("WindowFatherNode/GridWindow/Main/GovPage/CreateButton");
    EXPECT_TRUE(f.City().mapData->HaveGov);
    EXPECT_EQ(f.At(3, 1).BlockType, "Gov");
    EXPECT_FALSE(canvas->Find("WindowFatherNode/GridWindow")->ActiveSelf()) << "founding closes every window";
    // Founding is free: the million is untouched.
    EXPECT_EQ(f.City().Money, 1000000);

    windows.gridWindow->ShowFor(f.Id(4, 1));
    engine::testing::Frames(engine, 1);
    ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::Build);
    // LowRes is already selected when the page opens, so the blue button below zones it without a
    // row being clicked. The tile then records the block type Res, not the name of the row.
    ASSERT_EQ(windows.gridWindow->BuildPage().selected, std::optional<std::string>("LowRes"));
    Screenshot("2-build-page");
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton");
    EXPECT_EQ(f.At(4, 1).BlockType, "Res");
    EXPECT_EQ(f.City().Money, 1000000 - 5000);

    windows.gridWindow->ShowFor(f.Id(5, 1));
    // The category is chosen first so that the list holds the WaterPlant row the next click looks
    // for.
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/MenuList/Energy");
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Scroll View/Viewport/Content/WaterPlant");
    EXPECT_EQ(windows.gridWindow->BuildPage().selected, std::optional<std::string>("WaterPlant"));
    Screenshot("3-water-plant-info");
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton");
    EXPECT_EQ(f.At(5, 1).BlockType, "WaterPlant");
    // 1000000 less 5000 for the zone and 160000 for the plant leaves 835000.
    EXPECT_EQ(f.City().Money, 1000000 - 5000 - 160000);

    // The same tile again, now built on, so it opens on its information page.
    windows.gridWindow->ShowFor(f.Id(5, 1));
    engine::testing::Frames(engine, 1);
    EXPECT_EQ(windows.gridWindow->CurrentPage(), TilePage::Info);
    EXPECT_NE(canvas->Find("WindowFatherNode/GridWindow/Main/InfoPage/Scroll View/Viewport/Content"), nullptr);
    Screenshot("4-info-page");
}

TEST_F(GameWindowsTest, WithoutTheMoneyTheBuildButtonShowsTheRefusalAndChargesNothing) {
    // RefusalOf runs the command and returns its refusal, empty when it was accepted. With the
    // hall already standing, the empty tile below opens on the build page.
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
    // Far below the 160000 a water plant costs, and set after the founding so that only the build
    // is short of money.
    f.City().Money = 1000;
    windows.gridWindow->ShowFor(f.Id(2, 1));
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/MenuList/Energy");
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Scroll View/Viewport/Content/WaterPlant");
    ClickOn("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton");
    // The expected text passes through the same translation as the game's, so the check doesn't
    // depend on the language in use.
    EXPECT_EQ(windows.gridWindow->RefusalShown(), f.Site().T("资金不足"));
    EXPECT_EQ(f.City().Money, 1000);
    EXPECT_EQ(f.At(2, 1).BlockType, "none");
    Screenshot("5-lack-of-money");
}

TEST_F(GameWindowsTest, TheCityHallTakesABureauThroughItsFacilityPagesAtItsPrice) {
    // The bureau costs 1000000. Starting with three million leaves two after the first, enough for
    // a second, so the later refusal can't come from a lack of money.
    f.City().Money = 3000000;
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
    windows.gridWindow->ShowFor(f.Id(0, 1));
    ASSERT_EQ(windows.gridWindow->CurrentPage(), TilePage::Info);
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/FacilitiesButton");
    ASSERT_EQ(windows.gridWindow->CurrentSubPage(), GridWindowClass::SubPage::Facilities);
    ClickOn("WindowFatherNode/GridWindow/Main/SubPage/Content/AddLine0");
    // The facility window opens over the tile window, on the window stack.
    const std::string window = "WindowFatherNode/FacilitiesWindow";
    const std::string lines = window + "/Bg/Scroll View/Viewport/Content/";
    ASSERT_TRUE(Shown(window));
    // Being visible isn't enough: the facility window must also be the top of the stack, above the
    // tile window that opened it.
    EXPECT_EQ(ui::WindowTool::Top(f.context), canvas->Find(window));
    ClickOn(lines + "Jiaoyuju");
    Screenshot("7-facility-window");
    ClickOn(window + "/Bg/ConfirmButton");
    EXPECT_EQ(windows.gridWindow->RefusalShown(), "");
    EXPECT_EQ(f.City().Money, 2000000);
    ASSERT_EQ(f.At(0, 1).HaveFacilities->size(), 1u);
    EXPECT_TRUE(f.City().mapData->HaveJiaoyuju);
    // Built, the window closes and the tile window's facilities page beneath lists the bureau.
    EXPECT_FALSE(Shown(window));
    EXPECT_TRUE(Shown("WindowFatherNode/GridWindow"));
    EXPECT_EQ(windows.gridWindow->CurrentSubPage(), GridWindowClass::SubPage::Facilities);
    EXPECT_NE(canvas->Find("WindowFatherNode/GridWindow/Main/SubPage/Content/FacilityLine0"), nullptr);
    // A second bureau of the kind is refused by the map-wide limit, costs nothing and shows why.
    ClickOn("WindowFatherNode/GridWindow/Main/SubPage/Content/AddLine0");
    ClickOn(lines + "Jiaoyuju");
    ClickOn(window + "/Bg/ConfirmButton");
    EXPECT_NE(windows.gridWindow->RefusalShown(), "");
    // Compares the window's label with the refusal the tile window holds, so the wording may
    // change without breaking the test but the two must agree.
    EXPECT_EQ(TextOf(window + "/Bg/Refusal"), windows.gridWindow->RefusalShown());
    EXPECT_TRUE(Shown(window));
    EXPECT_EQ(f.City().Money, 2000000);
}

// The facility window names the category it lists, the city hall's bureaus or the transport
// facilities of any other tile; choosing the category lists its facilities from the first.
TEST_F(GameWindowsTest, TheFacilityWindowShowsTheCategoryOfTheTileChosen) {
    // Two tiles of different kinds: the city hall at x = 0 and a residential zone at x = 3,
    // matching the x values of the cases below.
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
    const std::string window = "WindowFatherNode/FacilitiesWindow/Bg/";
    const std::string categories = window + "Left/Scroll View/Viewport/Content";
    // Takes the player's route from a tile to its facility window. A failed assertion leaves only
    // this lambda, not the test.
    const auto open = [&](int32_t x) {
        windows.gridWindow->ShowFor(f.Id(x, 1));
        engine::testing::Frames(engine, 1);
        ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/FacilitiesButton");
        ClickOn("WindowFatherNode/GridWindow/Main/SubPage/Content/AddLine0");
        ASSERT_TRUE(Shown("WindowFatherNode/FacilitiesWindow"));
    };
    // The names of the category lines in the order they are shown; comparing the whole list also
    // catches a category that shouldn't be there.
    const auto lines = [&] {
        std::vector<std::string> names;
        for (const engine::Object* line : canvas->Find(categories)->Children()) names.push_back(line->Name());
        return names;
    };
    struct Case {
        int32_t x;
        const char* category;
        const char* first;
        const char* other;
    };
    for (const Case& c : {Case{0, "Administration", "Jiaoyuju", "Jiaotongju"}, Case{3, "Transportation", "BusStation", "Matou"}}) {
        open(c.x);
        EXPECT_EQ(lines(), std::vector<std::string>{c.category});
        EXPECT_EQ(TextOf(categories + "/" + c.category), f.Site().T(c.category));
        EXPECT_EQ(canvas->Find(categories + "/" + c.category + "/Text")->GetComponent<engine::ui::Text>()->GetColor(),
                  (engine::Color{1, 1, 1, 1}))
            << "the chosen line's text";
        // True when the label begins with the facility's translated description; searching
        // backwards from position 0 makes it a prefix test, so further text may follow. A facility
        // without a record counts as not described.
        const auto describes = [&](const char* facility) {
            const tables::TableRecord* record = tables::QuickFacilityData::Find(facility);
            return record && TextOf(window + "DescriptionLabel").rfind(f.Site().T(record->Text("Description")), 0) == 0;
        };
        // Another facility is picked first, so that the click on the category has to move the
        // choice back to the first one. Without this step the default choice could pass the check
        // on its own.
        ClickOn(window + "Scroll View/Viewport/Content/" + c.other);
        EXPECT_TRUE(describes(c.other)) << c.other;
        ClickOn(categories + "/" + c.category);
        EXPECT_TRUE(describes(c.first)) << c.category;
        Screenshot(std::string("facility-window-") + c.category);
        // Closes the facility window through the window stack so that the next case starts from a
        // newly opened one.
        ui::WindowTool::CloseButtonFuncStatic(f.context, true);
        engine::testing::Frames(engine, 1);
    }
}

// The planning panel colours the traffic cost by its weight and sets its text by the language:
// English and German smaller and tighter.
TEST_F(GameWindowsTest, ThePlanningPanelColoursTheTrafficCostAndSizesItsTextByLanguage) {
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
    // High enough to unlock every type in the cases; the end of the test lowers it to see a locked
    // one.
    f.City().NowCityLevel = 10;
    // Land worth every building: no land-price warning reddens the panel.
    f.At(5, 1).LandPrice = 1e6f;
    const std::string panel = "WindowFatherNode/GridWindow/GuihuaInfo/";
    const auto text = [&](const std::string& name) { return canvas->Find(panel + name)->GetComponent<engine::ui::Text>(); };
    struct Case {
        const char* language;
        const char* category;
        const char* type;
        engine::Color colour;
        float size;
        float spacing;
    };
    // Colour depends on the building and text size on the language, so each row checks one of
    // each: Hospital gives yellow while EN gives size 32 and spacing 0.85.
    const Case cases[] = {
        {"SC", "Energy", "WaterPlant", kit::ColorData::ProgressGreen, 34, 0.9f},
        {"EN", "PublicService", "Hospital", kit::ColorData::ProgressYellow, 32, 0.85f},
        {"DE", "PublicService", "BigHospital", kit::ColorData::ProgressRed, 32, 0.85f},
        {"JP", "Unique", "FinancialCenter", kit::ColorData::ProgressGreen, 34, 0.9f},
    };
    for (const Case& c : cases) {
        // Set before the tile is shown and the row clicked, so that the panel is filled under the
        // new language.
        f.settings.Language = c.language;
        windows.gridWindow->ShowFor(f.Id(5, 1));
        engine::testing::Frames(engine, 1);
        windows.gridWindow->ChooseCategoryButton(c.category);
        windows.gridWindow->ClickRow(c.type);
        engine::testing::Frames(engine, 1);
        // Asserted first, since the colour of a hidden label would say nothing about what the
        // player sees.
        ASSERT_TRUE(Shown(panel + "IconFatherNode/TrafficCostValue")) << c.type;
        EXPECT_EQ(text("IconFatherNode/TrafficCostValue")->GetColor(), c.colour) << c.type;
        EXPECT_EQ(text("InfoText")->FontSize(), c.size) << c.language;
        EXPECT_FLOAT_EQ(text("InfoText")->LineSpacing(), c.spacing) << c.language;
        Screenshot(std::string("planning-panel-") + c.language);
    }
    // A type still locked is told on red, where the figures all stay white to be read.
    f.City().NowCityLevel = 1;
    // The last case left the Unique category open, so this row is still listed.
    windows.gridWindow->ClickRow("FinancialCenter");
    engine::testing::Frames(engine, 1);
    windows.gridWindow->ChooseCategoryButton("PublicService");
    windows.gridWindow->ClickRow("BigHospital");
    engine::testing::Frames(engine, 1);
    // The same building gave a red figure at level 10, so the white here comes from the lock and
    // not from its traffic cost.
    EXPECT_EQ(text("IconFatherNode/TrafficCostValue")->GetColor(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(GameWindowsTest, TheEffectPageListsWhatActsOnTheTile) {
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(1, 1), "LowRes")), "");
    // The effect is put on the tile by hand; its name, Gov, is also the name of the line looked
    // for below.
    f.At(1, 1).GuihuaSpecialEffectList_NoRepeat->push_back("Gov");
    localisation::RebuildEffectTooltips(f.context);
    windows.gridWindow->ShowFor(f.Id(1, 1));
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/EffectButton");
    EXPECT_NE(canvas->Find("WindowFatherNode/GridWindow/Main/SubPage/Content/Gov"), nullptr);
    // The line carries its icon before its text.
    EXPECT_NE(canvas->Find("WindowFatherNode/GridWindow/Main/SubPage/Content/Gov/Icon"), nullptr);
    // Still the one entry added above: showing the page neither adds to the tile's list nor takes
    // from it.
    EXPECT_EQ(f.At(1, 1).GuihuaSpecialEffectList_NoRepeat->size(), 1u);
}

TEST_F(GameWindowsTest, AMountainTileWithoutTheResearchOffersNoTunnelButton) {
    ASSERT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
    ASSERT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(1, 1), "LowRes")), "");
    // Row 0 is the mountain row. Writing the block type directly skips the building rules and
    // gives the tile an information page with a terrain button.
    f.At(1, 0).BlockType = "Tunnel";
    windows.gridWindow->ShowFor(f.Id(1, 0));
    ClickOn("WindowFatherNode/GridWindow/Main/InfoPage/ButtonGroup/TerrainButton");
    // The page must explain itself with a text where the button would be, which also proves the
    // page was filled and the missing button isn't just an empty page.
    EXPECT_NE(canvas->Find("WindowFatherNode/GridWindow/Main/SubPage/Content/Text"), nullptr);
    EXPECT_EQ(canvas->Find("WindowFatherNode/GridWindow/Main/SubPage/Content/Button"), nullptr);
}

TEST_F(GameWindowsTest, TheHudShowsTheCityAndItsSpeedButtonCyclesTheSpeed) {
    f.City().mapData->Population = 321;
    f.City().LowPopAttr = 500;
    f.City().AverageMayorScore = 59.9f;
    // The HUD takes its figures from the city during a frame, so the values set above show only
    // after one has run.
    engine::testing::Frames(engine, 1);
    EXPECT_EQ(windows.hud->Shown().population, "321");
    EXPECT_NEAR(windows.hud->BarHeight(0), 21.8f, 1e-4);
    EXPECT_EQ(windows.hud->Shown().mayorScoreColour, ScoreColour::Yellow);
    f.City().GameSpeed = 1;
    ClickOn("HUD/Bottom/BottomLine1/SpeedButton");
    EXPECT_EQ(f.City().GameSpeed, 2);
    ClickOn("HUD/Bottom/BottomLine1/PauseButton");
    EXPECT_TRUE(f.City().GamePause);
    // While paused, the speed button only resumes: the speed stays at 2 instead of moving on.
    ClickOn("HUD/Bottom/BottomLine1/SpeedButton");
    EXPECT_FALSE(f.City().GamePause);
    EXPECT_EQ(f.City().GameSpeed, 2);
    Screenshot("6-hud");
}

}  // namespace
}  // namespace veltrane::windows

namespace veltrane::windows {
namespace {

// The same clicks on the same city, twice from the start, end on the same city, byte for byte.
std::vector<uint8_t> PlayedSession() {
    // Everything is local, so each call starts from a new city and engine and nothing is handed
    // from one session to the next.
    construction::testing::ConstructionFixture f(Picture());
    f.City().Money = 1000000;
    // The moment the city was made is the wall clock's, the one thing a replay does not repeat.
    f.City().SaveDate = state::DateTime{};
    f.context.Emplace<economy::EconomyCity>(economy::EconomyCity{&f.City(), &f.settings});
    f.context.Get<construction::UiHooks>().CloseAllWindows = nullptr;
    engine::Engine engine;
    engine.SetHosted(&f.context);
    engine::Object& canvas = testing::WindowCanvas(engine, f.context);
    const GameWindows windows = BuildGameWindows(engine, f.context, canvas);
    engine::testing::Frames(engine, 2);
    // Unlike the rig's click, this runs two frames and doesn't check that the path exists, so a
    // wrong path crashes instead of failing an assertion.
    const auto click = [&](const std::string& path) {
        const engine::Rect rect = canvas.Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        const engine::Vec2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine::testing::Frame(engine, {engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
        engine::testing::Frame(engine, {engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
    };
    windows.gridWindow->ShowFor(f.Id(2, 1));
    click("WindowFatherNode/GridWindow/Main/GovPage/CreateButton");
    // Five tiles, x = 3 to 7 in row 2, each zoned with the preselected type; they are the 5 Res
    // counted below.
    for (int32_t x = 3; x < 8; ++x) {
        windows.gridWindow->ShowFor(f.Id(x, 2));
        click("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton");
    }
    windows.gridWindow->ShowFor(f.Id(1, 1));
    click("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/MenuList/Energy");
    // No row is clicked after the category, so this builds the one it preselects, the
    // WindPowerStation counted below.
    click("WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton");
    click("HUD/Bottom/BottomLine1/SpeedButton");
    // Guards the comparison: two sessions whose clicks all missed would also end on equal cities.
    EXPECT_EQ(f.City().mapData->HaveGov, true);
    EXPECT_EQ(f.City().GetBlockTypeRecordCount_All("Res"), 5);
    EXPECT_EQ(f.City().GetBlockTypeRecordCount_All("WindPowerStation"), 1);
    return construction::testing::Encoded(f.City());
}

TEST(GameWindowsReplay, TheSameClicksEndOnTheSameCity) {
    // Both sessions run in one process, so state left behind by the first that affects the second
    // shows up as a difference in the bytes.
    const std::vector<uint8_t> first = PlayedSession();
    EXPECT_EQ(first, PlayedSession());
}

}  // namespace
}  // namespace veltrane::windows
