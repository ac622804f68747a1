/*
 * Drives the HUD's small widgets on a framework rig with a hand-made HUD node: the trade row, the
 * research item, the save notice, the city-level mark and the batch tools. The fixture prepares
 * trade and research data, then builds the widgets over that city. Tests change the city or
 * settings, call a widget or send pointer input, and read texts, widths and visibility back by
 * path. Some changes show at once and others after a frame or a timer, so the number of frames run
 * between a change and its check is part of what is tested. A parameterised test can also draw
 * everything to a picture for each language.
 */
#include "economy/economy_services.h"
#include "economy/research_manager.h"
#include "economy/trade_manager.h"
#include "game/command.h"
#include "engine/png.h"
#include "engine/rasteriser.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "startup/platform_manager.h"
#include "state/game_scene_flags.h"
#include "localisation/language_data.h"
#include "simulation/clock_hooks.h"
#include "kit/palette.h"
#include "ui/tips_window.h"
#include "ui/ui_state.h"
#include "view/image_cache.h"
#include "ui/ui_rig.h"
#include "ui/ui_hooks.h"
#include "ui/window_tool.h"
#include "windows/batch_button.h"
#include "windows/city_level_mark.h"
#include "windows/gov_office_window.h"
#include "windows/hud_widgets.h"
#include "windows/hud_widgets_state.h"
#include "windows/no_quit_game.h"
#include "windows/other_game.h"
#include "windows/researching_item.h"
#include "windows/trade_ui_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// The HUD's widgets on a bare HUD node of the framework's interface, with a running city.
class HudWidgetsTest : public ::testing::Test {
protected:
    HudWidgetsTest() : HudWidgetsTest("EN") {}
    // The steps run in dependency order: trade and research data first, then the economy's
    // pointers to city and settings, then the scene flag, and the widgets last. They are built
    // over a city that already has its data.
    explicit HudWidgetsTest(std::string language) : rig(std::move(language)) {
        state::GameData& city = game::CityOf(rig.context);
        economy::TradeManager::RebuildTradeData(city);
        economy::ResearchManager::InitResearch(city, research);
        rig.context.Emplace<economy::EconomyCity>(economy::EconomyCity{&city, &game::SettingsOf(rig.context)});
        rig.context.Get<state::GameSceneFlags>().GameSceneInit = true;
        // Keeps a description of each executed command, which lets a test tell a setting changed
        // by command from one that was merely written.
        rig.context.Get<game::CommandListeners>().executed = [this](const game::Command& command) {
            executed.push_back(command.Describe());
        };
        hud = &rig.engine.CreateObject("HUD", rig.scene.canvas);
        hud->AddComponent<engine::ui::RectTransform>().Stretch();
        // A bare copy of the bottom bar with the city-level button, put in place before the
        // widgets are built so that the path exists when they are.
        engine::Object& bottom = kit::Node(rig.engine, *hud, "Bottom", {0, 1}, {0, 0}, {1920, 96});
        engine::Object& line = kit::Node(rig.engine, bottom, "BottomLine1", {0, 0}, {0, 0}, {1920, 96});
        kit::FlatButton(rig.engine, line, "CityLevelButton", {}, {0, 0}, {690, 18}, {200, 60}, {0, 0, 0, 1},
                        kit::Fitted(28));
        widgets = BuildHudWidgets(rig.engine, rig.context, *hud);
        rig.Frames(2);
    }

    state::GameData& City() { return game::CityOf(rig.context); }
    state::SystemData& Settings() { return game::SettingsOf(rig.context); }
    state::TradeData& Trade(std::string_view product) { return *economy::TradeManager::GetTradeData(City(), product); }
    engine::Object& Trade() { return widgets.trade->Owner(); }
    // Accepts either a text object or an object with a child named "Text", such as a button. A
    // missing node is reported and gives an empty string, but a node with neither kind of text
    // must not be passed.
    std::string TextOf(const std::string& path) {
        engine::Object* node = hud->Find(path);
        EXPECT_TRUE(node) << path;
        if (!node) return {};
        const auto* text = node->GetComponent<engine::ui::Text>();
        if (!text) text = node->Find("Text")->GetComponent<engine::ui::Text>();
        return text->Shown();
    }
    // Reads the size set on the bar itself, in layout units. The path must exist, as there is no
    // check for a missing node.
    float WidthOf(const std::string& path) { return hud->Find(path)->GetComponent<engine::ui::RectTransform>()->SizeDelta().x; }
    // A missing node counts as not shown, so a false result does not tell absent from hidden.
    bool Shown(const std::string& path) {
        engine::Object* node = hud->Find(path);
        return node && node->ActiveInHierarchy();
    }

    ui::testing::UiRig rig;
    economy::ResearchState research;
    engine::Object* hud = nullptr;
    HudWidgets widgets;
    std::vector<std::string> executed;
};

// Both prefixes end in a slash, so a child's name is appended directly.
constexpr const char* kRow = "TradeUIInfo/Bg/MoreButton/IndustryContainer/";
constexpr const char* kDetail = "TradeUIInfo/Bg/MoreButton/IndustryTradeInfo/";

TEST_F(HudWidgetsTest, TheTradeRowsBarsAndTheChosenProductsDetail) {
    Settings().AlwaysShowTradeUI = true;
    City().TradeAmountMax = 1000;
    struct Case {
        const char* product;
        float exported, imported, production, localDemand;
        bool exportShown, importShown;
        float iconWidth, detailWidth;
        const char* text;
        engine::Color colour;
    };
    // The icon's bar is 20 wide in full and the detail's 80, both measured against a scale of at
    // least 5000. An import of 2500 gives 2500 / 5000 x 20 = 10 on the icon and 2500 / 5000 x 80 =
    // 40 in the detail.
    const Case cases[] = {
        // Below the 5000 floor: 500 / 5000 x 20, not 500 / 1000 x 20.
        {"Grain", 500, 0, 100, 0, true, false, 2, 8, "Export 500", kit::ColorData::BoheGreen},
        // Exports without production: the figure, but an empty detail bar.
        {"Iron", 500, 0, 0, 0, true, false, 2, 0, "Export 500", kit::ColorData::BoheGreen},
        {"Oil", 0, 2500, 0, 10, false, true, 10, 40, "Import 2500", kit::ColorData::BoheRed},
        {"Chip", 0, 0, 0, 0, false, false, 0, 0, "-----", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        state::TradeData& trade = Trade(c.product);
        trade.Export = c.exported;
        trade.Import = c.imported;
        trade.Production = c.production;
        trade.LocalDemand = c.localDemand;
        // Each row names a different product, so this chooses it and does not switch the earlier
        // choice off. No frame runs before the checks, so the call itself must redraw both the
        // icon's bar and the detail.
        widgets.trade->ChooseIndustry(c.product);
        const std::string icon = std::string(kRow) + c.product + "/TradeBar/";
        EXPECT_EQ(Shown(icon + "Export"), c.exportShown);
        EXPECT_EQ(Shown(icon + "Import"), c.importShown);
        // With neither trade direction there is no visible bar, so its width is left unchecked.
        if (c.exportShown || c.importShown) {
            EXPECT_FLOAT_EQ(WidthOf(icon + (c.exportShown ? "Export" : "Import")), c.iconWidth);
        }
        EXPECT_TRUE(Shown(std::string(kDetail) + "Icon"));
        EXPECT_EQ(Shown(std::string(kDetail) + "Bar/Export"), c.exportShown);
        EXPECT_EQ(Shown(std::string(kDetail) + "Bar/Import"), c.importShown);
        if (c.exportShown || c.importShown) {
            EXPECT_FLOAT_EQ(WidthOf(std::string(kDetail) + "Bar/" + (c.exportShown ? "Export" : "Import")), c.detailWidth);
        }
        EXPECT_EQ(TextOf(std::string(kDetail) + "Text"), c.text);
        const engine::Color colour = hud->Find(std::string(kDetail) + "Text")->GetComponent<engine::ui::Text>()->GetColor();
        EXPECT_EQ(colour.r, c.colour.r);
        EXPECT_EQ(colour.g, c.colour.g);
        // The chosen icon is enlarged and the others shrink. "Water" stands for the others, since
        // it is not among the cases.
        EXPECT_EQ(hud->Find(std::string(kRow) + c.product)->GetComponent<engine::ui::RectTransform>()->Scale().x, 1.1f);
        EXPECT_EQ(hud->Find(std::string(kRow) + "Water")->GetComponent<engine::ui::RectTransform>()->Scale().x, 0.7f);
    }
}

TEST_F(HudWidgetsTest, ChoosingTwiceOrSwitchingTheRowOffClearsTheChoice) {
    Settings().AlwaysShowTradeUI = true;
    widgets.trade->ChooseIndustry("Steel");
    EXPECT_EQ(widgets.trade->CurrentIndustryChoose(), "Steel");
    EXPECT_TRUE(Shown(std::string(kDetail) + "Text"));
    // The same call with the same name acts as a switch: it empties the choice and hides the
    // detail panel.
    widgets.trade->ChooseIndustry("Steel");
    EXPECT_EQ(widgets.trade->CurrentIndustryChoose(), "");
    EXPECT_FALSE(Shown("TradeUIInfo/Bg/MoreButton/IndustryTradeInfo"));

    // A product is chosen again before the row is switched off, so the cleared choice below is the
    // work of the switch.
    widgets.trade->ChooseIndustry("Car");
    rig.Click(rig.CentreOf("HUD/TradeUIInfo/Bg/MoreButton/MoreButtonIcon"));
    EXPECT_FALSE(Settings().AlwaysShowTradeUI);
    EXPECT_EQ(executed, std::vector<std::string>{"setting AlwaysShowTradeUI off"}) << "the switch is the setting's command, saved with the settings";
    EXPECT_EQ(widgets.trade->CurrentIndustryChoose(), "");
    EXPECT_FALSE(Shown("TradeUIInfo/Bg/MoreButton/IndustryContainer"));
    EXPECT_FALSE(Shown("TradeUIInfo/Bg/MoreButton/IndustryTradeInfo"));
    EXPECT_EQ(TextOf("TradeUIInfo/Bg/MoreButton/MoreButtonIcon"), ">") << "the arrow points where the row opens";

    // The second click brings the row back through a second command, and the icons take clicks
    // again.
    rig.Click(rig.CentreOf("HUD/TradeUIInfo/Bg/MoreButton/MoreButtonIcon"));
    EXPECT_TRUE(Settings().AlwaysShowTradeUI);
    EXPECT_EQ(executed.size(), 2u);
    EXPECT_TRUE(Shown("TradeUIInfo/Bg/MoreButton/IndustryContainer"));
    rig.Click(rig.CentreOf("HUD/TradeUIInfo/Bg/MoreButton/IndustryContainer/Flour"));
    EXPECT_EQ(widgets.trade->CurrentIndustryChoose(), "Flour");
}

TEST_F(HudWidgetsTest, TheCapacityBarFollowsTheCityEveryTenthOfASecond) {
    City().TradeCenterLevel = 1;
    const float capacity = economy::TradeManager::GetNowTradeCapacity(City());
    // Guards the halves and multiples below: with a capacity of 0 the bar's share would have no
    // meaning.
    ASSERT_GT(capacity, 0);
    City().TotalTradeAmount = capacity / 2;
    // Seven frames at 60 a second are about 0.117 s, just over the tenth of a second between
    // updates.
    rig.Frames(7);
    // Half the capacity fills half of the 128-wide bar. At three times the capacity an unlimited
    // bar would be 384 wide, but it stops at 128.
    EXPECT_FLOAT_EQ(WidthOf("TradeUIInfo/Bg/CapacityBar/BarLine"), 64);
    EXPECT_EQ(TextOf("TradeUIInfo/Bg/CapacityBar/Text"), economy::PlainFigure(capacity / 2) + "/" + economy::PlainFigure(capacity));
    City().TotalTradeAmount = capacity * 3;
    rig.Frames(7);
    EXPECT_FLOAT_EQ(WidthOf("TradeUIInfo/Bg/CapacityBar/BarLine"), 128) << "never wider than the bar";
}

TEST_F(HudWidgetsTest, TheResearchItemStartsAgainWithTheNextResearch) {
    engine::Object& item = widgets.research->Owner();
    const auto position = [&] { return item.GetComponent<engine::ui::RectTransform>()->AnchoredPosition(); };
    EXPECT_EQ(position().x, RsearchingItemUIClass::kHiddenPosition.x) << "off the screen while nothing is researched";
    // Research must be both unpaused and queued for the item to move onto the screen.
    City().PauseResearch = false;
    City().ResearchSequence->push_back("ExChange");
    City().ResearchSequence->push_back("Matou");
    rig.Frames(1);
    EXPECT_EQ(position().x, RsearchingItemUIClass::kShownPosition.x);
    EXPECT_EQ(TextOf("RsearchingItem/Bg/Text"), "0%");
    EXPECT_EQ(item.GetComponent<ui::AddTipsClass>()->TipText, "Researching " + localisation::LanguageOf(rig.context).trans("ExChange"));

    state::ResearchData& exchange = *economy::ResearchManager::FindResearchData(City(), "ExChange");
    // The days needed are adjusted by city and settings, so progress is set as a share of the
    // adjusted figure. A quarter of it has to read 25% and fill the bar to 0.25.
    const float needed = economy::ResearchManager::GetRealDaysNeed(exchange.DaysNeed, City(), Settings());
    exchange.DaysGot = needed / 4;
    rig.Frames(1);
    EXPECT_EQ(TextOf("RsearchingItem/Bg/Text"), "25%");
    EXPECT_FLOAT_EQ(hud->Find("RsearchingItem/Bg/Progross")->GetComponent<engine::ui::Image>()->FillAmount(), 0.25f);

    // The research pass finishes it: the next one shows at 0 % with its own tooltip on the next frame.
    exchange.DaysGot = needed;
    // Finishing the front entry moves the queue on and empties the widget's remembered research.
    // That empty value is what the next frame finds before it takes up the new entry.
    economy::ResearchManager::Update(City(), Settings(), rig.context.Get<economy::EconomyServices>());
    ASSERT_EQ(City().ResearchSequence->front().str(), "Matou");
    EXPECT_FALSE(rig.context.Get<HudWidgetsState>().researchingData);
    // Matou already has five days of progress before the frame runs, and the text expected is
    // still 0%, so the frame that takes up a new research starts the display afresh.
    economy::ResearchManager::FindResearchData(City(), "Matou")->DaysGot = 5;
    rig.Frames(1);
    EXPECT_EQ(TextOf("RsearchingItem/Bg/Text"), "0%");
    EXPECT_EQ(item.GetComponent<ui::AddTipsClass>()->TipText, "Researching " + localisation::LanguageOf(rig.context).trans("Matou"));
    EXPECT_EQ(rig.context.Get<HudWidgetsState>().researchingData, std::optional<std::string>("Matou"));

    // An empty queue sends the item back off the screen and leaves no remembered research behind.
    City().ResearchSequence->clear();
    rig.Frames(1);
    EXPECT_EQ(position().x, RsearchingItemUIClass::kHiddenPosition.x);
    EXPECT_FALSE(rig.context.Get<HudWidgetsState>().researchingData);
}

TEST_F(HudWidgetsTest, TheNoQuitNoticeIsLitFromTheStartOfASaveToItsEndWithoutMovingTheLayout) {
    NoQuitGameClass& notice = *widgets.noQuit;
    // Measured while the notice is unlit, to be compared with its place after a full round of
    // lighting and putting out.
    const engine::Rect before = notice.NoQuitGame->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_FALSE(notice.Lit());
    EXPECT_TRUE(notice.NoQuitGame->ActiveInHierarchy());
    // Goes through the interface hook and not the widget's own method, so the link between the two
    // is tested as well.
    ui::CallHook(rig.context.Get<ui::UiHooks>().ShowNoQuitNotice, true);
    EXPECT_TRUE(notice.Lit());
    EXPECT_TRUE(notice.NoQuitGame->Find("TextHeavy")->GetComponent<engine::ui::Text>()->Enabled());
    ui::CallHook(rig.context.Get<ui::UiHooks>().ShowNoQuitNotice, false);
    EXPECT_FALSE(notice.Lit());
    EXPECT_FALSE(notice.NoQuitGame->Find("TextHeavy")->GetComponent<engine::ui::Text>()->Enabled());
    // Putting the notice out disables its text and leaves the object active, so it keeps its place
    // in the layout.
    EXPECT_TRUE(notice.NoQuitGame->ActiveInHierarchy());
    rig.Frames(1);
    const engine::Rect after = notice.NoQuitGame->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    EXPECT_EQ(before.x, after.x);
    EXPECT_EQ(before.y, after.y);
}

TEST_F(HudWidgetsTest, NothingOpensFromTheOtherGamesButtonOnTheDesktop) {
    EXPECT_EQ(widgets.otherGame, nullptr) << "not placed on the desktop";
    struct Case {
        bool store, mobile;
        std::optional<std::string_view> page;
    };
    // A platform that is neither store nor mobile has no page. With mobile set, the store flag
    // decides which of the two pages is used.
    const Case cases[] = {
        {false, false, std::nullopt},
        {false, true, kOtherGamesPages.mobileStore},
        {true, true, kOtherGamesPages.gameStore},
    };
    for (const Case& c : cases) {
        startup::PlatformManager platform;
        platform.IsTapTapPlatform = c.store;
        platform.IsMobile = c.mobile;
        EXPECT_EQ(OtherGamesPage(platform), c.page);
    }
    // The fixture placed no such widget, so a button is made by hand and given the component, to
    // see what a click does here.
    engine::Object& button = kit::FlatButton(rig.engine, *hud, "OtherGameButton", {}, {0, 0}, {400, 400}, {100, 50},
                                             {0, 0, 0, 1}, kit::Fitted(20));
    auto& other = button.AddComponent<OtherGameClass>(rig.context);
    std::vector<std::string> opened;
    // Opening a page is replaced by a recorder that reports success, so the test can see an
    // attempt without starting a browser.
    other.openUrl = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    rig.Frames(1);
    rig.Click(rig.CentreOf("HUD/OtherGameButton"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(HudWidgetsTest, TheCityLevelMarkAndTheCityHallsCopyOfIt) {
    ASSERT_TRUE(widgets.cityLevelMark);
    engine::Object& window = rig.engine.CreateObject("GovOfficeWindow", rig.scene.canvas);
    window.AddComponent<engine::ui::RectTransform>();
    // Builds the nested path Bg/Content/CityLevel with the mark's copy inside before the window
    // component is added, as the component hides the copy as soon as it is made.
    engine::Object& level = kit::Node(rig.engine,
                                      kit::Node(rig.engine,
                                                kit::Node(rig.engine, window, "Bg", {0, 0}, {0, 0},
                                                          {10, 10}), "Content", {0, 0}, {0, 0}, {10, 10}),
                                   "CityLevel", {0, 0}, {0, 0}, {10, 10});
    engine::Object& copy = kit::Node(rig.engine, level, "Gantanhao", {0, 0}, {0, 0}, {10, 10});
    window.AddComponent<GovOfficeWindowClass>(rig.context);
    EXPECT_FALSE(copy.ActiveSelf()) << "hidden when made";

    City().NowCityLevel = 0;
    struct Case {
        float population;
        bool met;
    };
    // The step lies between 999 and 1000 people. The last case drops to 500 after the condition
    // was met, so both marks must also be able to go out again.
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{500, false}}) {
        City().mapData->Population = c.population;
        // One call of the clock's hook has to reach the HUD's mark and the window's copy alike,
        // which keeps the two in step.
        ui::CallHook(rig.context.Get<simulation::ClockHooks>().CityLevelStaticData.UpgradeCheck);
        rig.Frames(1);
        EXPECT_EQ(widgets.cityLevelMark->Gantanhao->ActiveSelf(), c.met) << c.population;
        EXPECT_EQ(copy.ActiveSelf(), c.met) << c.population;
    }
}

// The widgets as a player sees them, drawn when VELTRANE_SCREENSHOTS names a folder: the row open
// with a chosen export, research under way, a save being written and the next level reached.
class HudWidgetsPicture : public HudWidgetsTest, public ::testing::WithParamInterface<const char*> {
protected:
    HudWidgetsPicture() : HudWidgetsTest(GetParam()) {}
};

TEST_P(HudWidgetsPicture, EveryWidgetShowing) {
    const char* folder = std::getenv("VELTRANE_SCREENSHOTS");
    // The sprites are loaded only when a picture is wanted. Without the folder, the test still
    // builds everything and checks the values.
    if (folder) view::LoadSpriteAtlases(rig.engine.Sprites(), VELTRANE_TEST_ASSETS_DIR);
    // The fixture's constructor has already built a HUD before the atlases were loaded. The image
    // cache is emptied and that HUD destroyed, so the second build looks its images up afresh.
    rig.context.Get<ui::ImageCacheState>() = {};
    // From here until the widgets are built again, their old pointers refer to the destroyed HUD
    // and must not be used.
    rig.engine.Destroy(*hud);
    rig.Frames(1);
    hud = &rig.engine.CreateObject("HUD", rig.scene.canvas);
    hud->AddComponent<engine::ui::RectTransform>().Stretch();
    engine::Object& bottom = kit::Fill(rig.engine, *hud, "Bottom", {0, 1}, {0, 0}, {1920, 96}, {0.16f, 0.2f, 0.27f, 1});
    engine::Object& line = kit::Node(rig.engine, bottom, "BottomLine1", {0, 0}, {0, 0}, {1920, 96});
    kit::FlatButton(rig.engine, line, "CityLevelButton", {}, {0, 0}, {690, 18}, {200, 60}, {0.1f, 0.13f, 0.18f, 1},
                    kit::Fitted(28));
    widgets = BuildHudWidgets(rig.engine, rig.context, *hud);

    City().TradeCenterLevel = 1;
    City().TotalTradeAmount = economy::TradeManager::GetNowTradeCapacity(City()) * 0.9f;
    Settings().AlwaysShowTradeUI = true;
    Trade("Grain").Export = 1800;
    Trade("Grain").Production = 2000;
    Trade("Steel").Import = 4200;
    Trade("Steel").LocalDemand = 4200;
    Trade("Eletric").Export = 3000;
    Trade("Eletric").Production = 3000;
    City().PauseResearch = false;
    City().ResearchSequence->push_back("Matou");
    City().mapData->Population = 1500;
    // Lets the research item take up Matou first. Its progress is set afterwards, because the
    // frame that takes up a research shows 0%.
    rig.Frames(2);
    widgets.trade->ChooseIndustry("Grain");
    state::ResearchData& matou = *economy::ResearchManager::FindResearchData(City(), "Matou");
    // 0.4 of the adjusted days gives the 40% checked below.
    matou.DaysGot = economy::ResearchManager::GetRealDaysNeed(matou.DaysNeed, City(), Settings()) * 0.4f;
    widgets.noQuit->SetQuitGameActive();
    // The population of 1500 is above the 1000 needed for the next level, so this check lights the
    // mark.
    widgets.cityLevelMark->UpgradeCheck();
    rig.Frames(2);
    EXPECT_EQ(TextOf("RsearchingItem/Bg/Text"), "40%");
    EXPECT_TRUE(widgets.cityLevelMark->Gantanhao->ActiveSelf());

    if (!folder) return;
    const std::optional<engine::Image> image = engine::Rasterise(rig.engine.BuildDrawList());
    ASSERT_TRUE(image);
    // The language is part of the name, as in "widgets-EN.png", so the three runs do not overwrite
    // one another.
    EXPECT_EQ(engine::SavePng(*image, std::filesystem::path(folder) / (std::string("widgets-") + GetParam() + ".png")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudWidgetsPicture, ::testing::Values("SC", "EN", "DE"));

// A batch-tools button with the windows of the tools that are in the game.
class BatchButtonTest : public HudWidgetsTest {
protected:
    // The windows are added before the button is built, because a tool whose window is missing
    // gets no visible button. The frame at the end gives the button its place, which the pointer
    // helpers need.
    void Make(std::initializer_list<const char*> windows) {
        for (const char* window : windows) rig.AddWindow(window);
        batch = &BuildBatchButton(rig.engine, rig.context, *hud, {-100, 500});
        rig.Frames(1);
    }
    void Hover(const std::string& path) { rig.Frame({engine::MouseMoveEvent{rig.CentreOf(path)}}); }
    // Moves the pointer to a corner of the screen far from the button, which starts the hiding
    // delay.
    void Away() { rig.Frame({engine::MouseMoveEvent{{5, 1070}}}); }
    // An empty string means that no event is listed, so a test can expect "" for a tool that
    // raised no alert.
    std::string LastAlert() {
        const auto& events = *City().ListEventData;
        return events.empty() ? std::string() : std::string(events.back()->Content.view());
    }
    BatchButtonClass* batch = nullptr;
};

TEST_F(BatchButtonTest, WithoutAnyToolsWindowTheHudPlacesNoButton) {
    // The fixture adds no tool window, so the HUD built in its constructor is the case under test
    // here.
    EXPECT_EQ(widgets.batch, nullptr);
    EXPECT_FALSE(BatchButtonClass::AnyToolInGame(rig.context));
}

TEST_F(BatchButtonTest, HoverShowsTheToolsAndLeavingHidesThemHalfASecondLater) {
    Make({"BatchBuildWindow", "AllDestoryWindow"});
    EXPECT_FALSE(batch->buttonsVisible);
    Hover("HUD/BatchButton");
    EXPECT_TRUE(batch->buttonsVisible);
    EXPECT_TRUE(Shown("BatchButton/BatchBuildButton"));
    EXPECT_FALSE(Shown("BatchButton/BatchMoveButton")) << "a tool whose window is not in the game";
    Hover("HUD/BatchButton/BatchBuildButton");
    // A full second is twice the hiding delay, so the tools would be gone if the pointer over a
    // tool did not keep them open.
    rig.Frames(60);
    EXPECT_TRUE(batch->buttonsVisible) << "the pointer stays over a tool";
    Away();
    // Moving away takes one frame and 28 more follow, 29 in all or about 0.48 s. Two more make 31,
    // just past the half second.
    rig.Frames(28);
    EXPECT_TRUE(batch->buttonsVisible);
    rig.Frames(2);
    EXPECT_FALSE(batch->buttonsVisible) << "hidden once the timer reaches 0.5 s";
}

TEST_F(BatchButtonTest, ARightClickPinsTheToolsUntilTheNextRightClickOrAToolsClick) {
    Make({"BatchBuildWindow", "BatchDestoryWindow", "BatchMoveWindow", "AllDestoryWindow"});
    const engine::Vec2 main = rig.CentreOf("HUD/BatchButton");
    // The left click is followed by moving away and 40 frames, longer than the hiding delay, so
    // the hover has ended before the right click is tried.
    rig.Click(main, engine::MouseButton::Left);
    Away();
    rig.Frames(40);
    EXPECT_FALSE(batch->isClickedOpen) << "a left click does nothing on the desktop";
    rig.Click(main, engine::MouseButton::Right);
    EXPECT_TRUE(batch->isClickedOpen);
    Away();
    rig.Frames(60);
    EXPECT_TRUE(batch->buttonsVisible) << "pinned";
    rig.Click(main, engine::MouseButton::Right);
    EXPECT_FALSE(batch->buttonsVisible);
    EXPECT_FALSE(batch->isClickedOpen);

    // Pinned once more, this time to be closed by a tool. City level 2 is enough for that tool to
    // open its window.
    rig.Click(main, engine::MouseButton::Right);
    City().NowCityLevel = 2;
    rig.Click(rig.CentreOf("HUD/BatchButton/BatchDestoryButton"));
    EXPECT_FALSE(batch->buttonsVisible);
    EXPECT_FALSE(batch->isClickedOpen);
    EXPECT_TRUE(ui::WindowTool::IsOpen(rig.context, kit::kBatchDestroyWindow));
}

TEST_F(BatchButtonTest, TheToolsRefuseBelowTheUnlockLevelAndWithoutTheExchangeResearch) {
    Make({"BatchBuildWindow", "BatchDestoryWindow", "BatchMoveWindow", "AllDestoryWindow"});
    localisation::LanguageData& texts = localisation::LanguageOf(rig.context);
    // The full alert for a city below the unlock level, with the level's name taken from the
    // language data.
    const std::string level = "Unlocks when the city reaches " + texts.trans("大型村庄");
    BatchButtonClass& tools = *batch;
    struct Case {
        std::function<void()> tool;
        int cityLevel;
        const char* window;
        std::string alert;
    };
    // For the build tool level 1 is refused and level 2 accepted. Moving is refused even at level
    // 5, because it waits for a research and not for the level, and the tool for destroying
    // everything opens at level 0.
    const Case cases[] = {
        {[&tools] { tools.OnBuildButtonClick(); }, 1, "BatchBuildWindow", level},
        {[&tools] { tools.OnDestoryButtonClick(); }, 1, "BatchDestoryWindow", level},
        {[&tools] { tools.OpenBatchMoveWindow(); }, 5, "BatchMoveWindow", texts.trans("您还没有完成交换地块研究")},
        {[&tools] { tools.OnBuildButtonClick(); }, 2, "BatchBuildWindow", ""},
        {[&tools] { tools.OpenAllDestoryWindow(); }, 0, "AllDestoryWindow", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Alerts and windows of the previous case are cleared first, so the last alert and the
        // open window belong to this case alone.
        City().ListEventData->clear();
        ui::WindowTool::CloseButtonFuncStatic(rig.context, true);
        City().NowCityLevel = c.cityLevel;
        c.tool();
        EXPECT_EQ(LastAlert(), c.alert);
        // A tool either raises an alert or opens its window: with a level alert the window must
        // stay shut, and with an empty alert it must be open.
        EXPECT_EQ(ui::WindowTool::IsOpen(rig.context, c.window), c.alert.empty());
    }
}

}  // namespace
}  // namespace veltrane::windows
