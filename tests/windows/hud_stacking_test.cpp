/*
 * Builds the whole game scene at 1280 by 720 and checks how the interface's pieces share the
 * screen. Two kinds of evidence are used: screen rectangles that must not meet, and the sibling
 * order of branches under a common parent, where a later branch lies over an earlier one. Raycasts
 * and real clicks then confirm that the piece on top is also the one that gets the pointer. Each
 * test first brings the pieces into view and lets frames run, since positions and visibility are
 * read from the live scene.
 */
#include "game_scene_run.h"

#include "economy/achievements.h"
#include "engine/ui/ui_system.h"
#include "kit/window_ids.h"
#include "startup/game_scene_input.h"
#include "windows/achieve_window.h"
#include "windows/grid_window_class.h"
#include "windows/layer_father_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// What lies over what at the smallest screen the game is played on: the HUD's pieces beside one
// another, the notices and the achievement card under the windows.
class HudStacking : public ::testing::Test {
protected:
    // The achievement data is initialised before the scene is built, and the screen size is set
    // after it. Clearing the event list removes messages left from the build, and two frames let
    // the new size take effect. EXPECT is used because the fatal ASSERT macros return from the
    // function, which a constructor does not allow.
    HudStacking() {
        economy::AchieveManager::Init(game::SettingsOf(run.context), false);
        EXPECT_EQ(run.Build(), std::nullopt);
        run.engine.SetScreenSize({1280, 720});
        run.City().ListEventData->clear();
        run.Frames(2);
    }
    // A missing or hidden node is reported as a failure with its path, but the test goes on. A
    // missing node gives an empty rectangle, a hidden one its real rectangle.
    engine::Rect RectOf(const std::string& path) {
        engine::Object* node = probe.Find(path);
        EXPECT_TRUE(node && node->ActiveInHierarchy()) << path;
        return node ? node->GetComponent<engine::ui::RectTransform>()->ScreenRect() : engine::Rect{};
    }
    // The comparisons are strict, so rectangles that just touch do not meet: one from x 0 with
    // width 10 and one from x 10 give 10 < 10, which is false.
    static bool Meet(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // The interface object a click at the centre of the path lands on, and whether it is the
    // path's own object or one inside it.
    bool TakesItsClick(const std::string& path) {
        const engine::Rect rect = RectOf(path);
        std::vector<engine::Object*> hits;
        run.engine.Ui().Raycast({rect.x + rect.width / 2, rect.y + rect.height / 2}, hits);
        if (hits.empty()) return false;
        // The front hit is the one that counts as clicked. Climbing from it through the parents
        // accepts a label or icon inside the wanted object, while a hit on anything else ends at
        // the root and gives false.
        for (const engine::Object* at = hits.front(); at; at = at->Parent()) {
            if (at == probe.Find(path)) return true;
        }
        return false;
    }
    // The index among the canvas's or the window root's children of the child that holds `node`.
    static int LayerOf(const engine::Object& node, const engine::Object& parent) {
        for (const engine::Object* at = &node; at; at = at->Parent()) {
            if (at->Parent() == &parent) return at->SiblingIndex();
        }
        return -1;
    }
    // Queues a report and waits 60 frames for the ticker to appear. The ASSERT ends this helper
    // and not the calling test, which carries on with a recorded failure.
    void NewsUnderWay() {
        run.City().ListNewsReport->emplace_back("A long line of news that scrolls under the top bar for a while");
        run.Frames(60);
        ASSERT_TRUE(probe.Shown(kTicker));
    }

    static constexpr const char* kTicker = "HUD/CityReportV2/Content";
    testing::GameSceneRun run;
    // Takes the run at construction, so it must stay declared after it.
    testing::SceneProbe probe{run};
};

TEST_F(HudStacking, TheNewsTickerLeavesTheDataViewsTitleAndItsHelpInSight) {
    NewsUnderWay();
    // Switches the data view on through the scene's input hook while the ticker is already
    // running, so both are on screen when they are measured.
    run.context.Get<startup::GameSceneInputHooks>().SwitchDisplayLayerInfo("LandPrice");
    run.Frames(30);
    const engine::Rect ticker = RectOf(kTicker);
    for (const char* part : {"TitleBg", "TitleBg/Wenhao", "ButtonGroup"}) {
        EXPECT_FALSE(Meet(ticker, RectOf(std::string("HUD/LayerFatherNode/") + part))) << part;
    }
    // The land-price help of the tutorial's step is a click away.
    EXPECT_TRUE(TakesItsClick("HUD/LayerFatherNode/TitleBg/Wenhao"));
    // The raycast above shows who would get the click; this one is carried out, to show that the
    // help window opens with the land-price text.
    probe.ClickOn("HUD/LayerFatherNode/TitleBg/Wenhao");
    ASSERT_TRUE(probe.IsOpen(kit::kLayerHelpWindow));
    EXPECT_EQ(probe.TextOf("WindowFatherNode/LayerHelpWindow/Bg/ContentText"), localisation::LanguageOf(run.context).trans("LandPriceHelp"));
    probe.Screenshot("stacking-data-view");
}

TEST_F(HudStacking, TheTradeWidgetsProductsLieClearOfTheWarningButtonAndTheTicker) {
    game::SettingsOf(run.context).AlwaysShowTradeUI = true;
    NewsUnderWay();
    run.Frames(30);
    ASSERT_TRUE(probe.Shown("HUD/WarnningButton")) << "the town has a warning to show";
    const engine::Rect warning = RectOf("HUD/WarnningButton");
    const engine::Rect ticker = RectOf(kTicker);
    const std::string row = "HUD/TradeUIInfo/Bg/MoreButton/IndustryContainer";
    // Fixes the number of products first, so that an empty or half-built row cannot pass the loop
    // below without checking anything.
    ASSERT_EQ(probe.Find(row)->Children().size(), 16u);
    for (const engine::Object* icon : probe.Find(row)->Children()) {
        const std::string path = row + "/" + icon->Name();
        EXPECT_FALSE(Meet(RectOf(path), warning)) << icon->Name();
        EXPECT_FALSE(Meet(RectOf(path), ticker)) << icon->Name();
        // Beyond lying clear of two known neighbours, each icon must receive its own click, which
        // also catches a cover that is not named here.
        EXPECT_TRUE(TakesItsClick(path)) << icon->Name();
    }
    // The detail panel is measured after a product has been chosen, because RectOf fails on a node
    // that is not active.
    probe.ClickOn(row + "/Car");
    const engine::Rect detail = RectOf("HUD/TradeUIInfo/Bg/MoreButton/IndustryTradeInfo");
    EXPECT_FALSE(Meet(detail, ticker));
    EXPECT_FALSE(Meet(detail, warning));
    probe.Screenshot("stacking-trade-row");
}

TEST_F(HudStacking, TheNoticeLinesStandUnderTheWindows) {
    // The window is opened before the notice is raised, so the notice cannot end up underneath
    // merely by being older.
    ui::WindowTool::OpenWindow(run.context, kit::kAchieveWindow);
    run.City().AddListOneTimeEventData("A notice that would cover the window's title");
    run.Frames(10);
    ASSERT_TRUE(probe.IsOpen(kit::kAchieveWindow));
    engine::Object* line = probe.Find("OneTimeMessage/OneTimeMessageLine");
    ASSERT_TRUE(line && line->ActiveInHierarchy());
    engine::Object& canvas = *run.engine.Find("UICanvas");
    // The notices' branch must lie between the HUD and the window root among the canvas's
    // children: above the first index, below the second.
    EXPECT_LT(LayerOf(*line, canvas), LayerOf(*probe.Find("WindowFatherNode"), canvas));
    EXPECT_GT(LayerOf(*line, canvas), LayerOf(*probe.Find("HUD"), canvas)) << "over the HUD and the map";
    ASSERT_TRUE(probe.Shown("HUD/WarnningButton"));
    // Being over the HUD is not enough: the notice's background must also leave the warning button
    // uncovered.
    EXPECT_FALSE(Meet(RectOf("OneTimeMessage/OneTimeMessageLine/Content/Bg"), RectOf("HUD/WarnningButton")));
    probe.Screenshot("stacking-notice-under-window");
}

TEST_F(HudStacking, TheAchievementCardShowsUnderTheWindowsClearOfTheHudAndOverTheAchievementList) {
    const state::AchieveData& achievement = *game::SettingsOf(run.context).AchieveDataList->front();
    engine::Object& root = *probe.Find("WindowFatherNode");
    const std::string card = "WindowFatherNode/" + std::string(kAchieveDisplay);
    // The card is a child of the window root itself, so its place is compared with the windows
    // beside it and not with the canvas's branches.
    ui::WindowTool::OpenWindow(run.context, kit::kDemandWindow);
    AchieveDisplayClass::Show(run.context, achievement);
    run.Frames(2);
    ASSERT_TRUE(probe.IsOpen(kit::kDemandWindow));
    ASSERT_TRUE(probe.Shown(card));
    EXPECT_LT(LayerOf(*probe.Find(card), root), LayerOf(*probe.Find("WindowFatherNode/DemandWindow"), root));

    ui::WindowTool::CloseWindow(run.context, kit::kDemandWindow);
    NewsUnderWay();
    // The rectangle is taken while the card is still up. The window is closed by now and the news
    // is running, so the HUD pieces are seen as they stand in normal play.
    const engine::Rect shown = RectOf(card + "/Achievement");
    for (const char* piece : {kTicker, "HUD/TradeUIInfo", "HUD/WarnningButton", "HUD/TaskFatherNode", "HUD/Bottom/BottomLine1",
                              "HUD/NoQuitGameNode"}) {
        // Pieces that are not on screen at this moment are passed over, since RectOf would report
        // them as failures.
        if (probe.Shown(piece)) {
            EXPECT_FALSE(Meet(shown, RectOf(piece))) << piece;
        }
    }
    probe.Screenshot("stacking-achievement-card");

    // Played again from the achievement window, the card shows over the list it was clicked in.
    run.Frames(static_cast<int>(AchieveDisplayClass::kShownSeconds * 60) + 5);
    ASSERT_FALSE(probe.Shown(card));
    ui::WindowTool::OpenWindow(run.context, kit::kAchieveWindow);
    AchieveDisplayClass::Show(run.context, achievement);
    run.Frames(2);
    // The order is the reverse of the one with the demand window: over the achievement window the
    // card has the higher index.
    EXPECT_GT(LayerOf(*probe.Find(card), root), LayerOf(*probe.Find("WindowFatherNode/" + std::string(kit::kAchieveWindow)), root));
    // It takes none of the list's clicks.
    const engine::Rect over = RectOf(card + "/Achievement");
    std::vector<engine::Object*> hits;
    run.engine.Ui().Raycast({over.x + over.width / 2, over.y + over.height / 2}, hits);
    ASSERT_FALSE(hits.empty());
    // The card is drawn over this point, yet the front hit must belong to the achievement window's
    // branch, so the pointer passes through the card.
    EXPECT_EQ(LayerOf(*hits.front(), root), LayerOf(*probe.Find("WindowFatherNode/" + std::string(kit::kAchieveWindow)), root))
        << hits.front()->Name();
}

TEST_F(HudStacking, TheInformationRowOfTheBuildPagesLayerGoesWithThePageAndThePlayersStays) {
    state::SystemData& settings = game::SettingsOf(run.context);
    settings.ShowBuildInfo = true;
    const std::string row = "HUD/LayerFatherNode";
    // An empty tile's build page with a factory chosen shows the pollution layer by itself.
    int32_t empty = -1;
    // Takes the first tile that is both unbuilt and plain. If the map has none, the index stays at
    // -1 and the assertion after the loop stops the test before the window is used.
    for (const auto& tile : *run.City().mapData->TileDataList) {
        if (tile->BlockType == "none" && tile->TerrainType == "Plain") {
            empty = tile->ID;
            break;
        }
    }
    ASSERT_GE(empty, 0);
    GridWindowClass& window = *probe.Find("WindowFatherNode/GridWindow")->GetComponent<GridWindowClass>();
    window.ShowFor(empty);
    run.Frames(2);
    // Choosing this row on the build page is what brings up the data view; the player has not
    // touched the view button yet.
    window.ClickRow("Man");
    run.Frames(2);
    ASSERT_TRUE(probe.Shown(row));
    probe.Screenshot("stacking-build-page-layer");
    // The key goes down in one frame and up in the next, as a real key press would reach the game.
    run.Frame({engine::KeyEvent{engine::Key::Escape, true}});
    run.Frame({engine::KeyEvent{engine::Key::Escape, false}});
    run.Frames(2);
    EXPECT_FALSE(probe.IsOpen(kit::kGridWindow));
    EXPECT_FALSE(probe.Shown(row)) << "the row the build page opened";

    // The row the player opened with the HUD's button stays when a window closes.
    probe.ClickOn("HUD/Top/Left/ViewButton");
    ASSERT_TRUE(probe.Shown(row));
    ui::WindowTool::OpenWindow(run.context, kit::kDemandWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kDemandWindow));
    ui::WindowTool::CloseWindow(run.context, kit::kDemandWindow);
    run.Frames(2);
    EXPECT_TRUE(probe.Shown(row));
}

// Pinned open by a right click, the batch tools close with any tool's click, and stand beside
// none of their windows.
TEST_F(HudStacking, APinnedBatchToolsColumnClosesWithTheToolClicked) {
    // High enough for the tools' city level, so a click opens the tool's window instead of being
    // refused.
    run.City().NowCityLevel = 6;
    const std::string column = "HUD/Bottom/BottomLine1/BatchButton/";
    // Pairs each button with the window its click should open. The empty name marks the tool for
    // which no window is expected.
    const std::vector<std::pair<std::string, std::string>> tools{{"BatchBuildButton", "BatchBuildWindow"},
                                                                 {"BatchDestoryButton", "BatchDestoryWindow"},
                                                                 {"AllDestoryButton", "AllDestoryWindow"},
                                                                 {"QuickLevelUpButton", "QuickLevelUpWindow"},
                                                                 {"BatchMoveButton", ""}};
    for (const auto& [tool, window] : tools) {
        // Clears away the window opened by the previous round before the main button is
        // right-clicked again.
        ui::WindowTool::CloseButtonFuncStatic(run.context, true);
        run.Frames(2);
        const engine::Rect main = RectOf("HUD/Bottom/BottomLine1/BatchButton");
        const engine::Vec2 at{main.x + main.width / 2, main.y + main.height / 2};
        // The pointer moves onto the button and presses in one frame, and the release follows in
        // the next, so the click begins and ends on the same object.
        run.Frame({engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Right, true, at}});
        run.Frame({engine::MouseButtonEvent{engine::MouseButton::Right, false, at}});
        run.Frames(40);
        ASSERT_TRUE(probe.Shown(column + tool)) << tool << ": pinned open";
        probe.ClickOn(column + tool);
        run.Frames(2);
        // Moving waits for the exchange research: its refusal closes the column too.
        if (!window.empty()) {
            EXPECT_TRUE(probe.IsOpen(window)) << tool;
        }
        // Checked for every tool, with or without a window, since the column has to close even
        // when the click is refused.
        EXPECT_FALSE(probe.Shown(column + tool)) << tool;
    }
}

}  // namespace
}  // namespace veltrane::windows
