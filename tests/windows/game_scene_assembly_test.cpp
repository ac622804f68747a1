/*
 * Builds the game scene as the game does and checks that its parts are joined: hooks set, buttons,
 * keys and windows reaching the city, and the city's events reaching the screen. Input is fed as
 * events frame by frame, or a hook is called directly, and the tests then read the nodes, the save
 * folder or the city's marks. Queued alerts, saves and animations need frames to take effect, so
 * the number of frames between an act and its check matters. The later tests share a fixture that
 * starts the town at level 0.
 */
#include "../../bench/zoned_city.h"
#include "construction/ui_hooks.h"
#include "economy/money_tool.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "map/map_hooks.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/game_scene_manager.h"
#include "startup/headless_city_run.h"
#include "state/save_slots.h"
#include "support/scratch_folder.h"
#include "ui/event_manager.h"
#include "ui/game_texts.h"
#include "windows/windows_parts.h"
#include "ui/money_pop_ups.h"
#include "ui/ui_hooks.h"
#include "ui/ui_manager.h"
#include "ui/ui_services.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "view/map_cells.h"
#include "view/two_d_map.h"
#include "windows/city_level_window.h"
#include "windows/debug_window.h"
#include "windows/game_scene_assembly.h"
#include "windows/no_quit_game.h"
#include "windows/tile_window_state.h"
#include "game_scene_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::windows {
namespace {

namespace fs = std::filesystem;
using testing::Failure;
using testing::GameSceneRun;
using testing::kFrame;

TEST(GameSceneAssembly, TheGameSceneAsTheGameBuildsItLeavesNoRequiredHookUnset) {
    GameSceneRun run;
    EXPECT_EQ(run.Build(), std::nullopt);
    // Compared with an empty list rather than tested for emptiness, so a failure prints the names
    // of the hooks left unset.
    EXPECT_EQ(run.context.UnsetHooks(true), std::vector<std::string>{});
}

// Every part any library lists is in the context once the game scene is built as the game builds
// it: those the lists make and those the assembly puts in itself.
TEST(GameSceneAssembly, TheGameSceneAsTheGameBuildsItHoldsEveryListedPart) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    EXPECT_EQ(WindowsParts().MissingFrom(run.context), std::vector<std::string>{});
}

TEST(GameSceneAssembly, TheDeveloperPanelWritesTheKeysWithoutTextIntoTheDataFolder) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    // The result is dropped; the look-up is made because a key without a text is noted, and that
    // note is what the panel writes out.
    localisation::LanguageOf(run.context).trans("没有这个文本");
    engine::Object* panel = run.engine.Find("UICanvas/WindowFatherNode/DebugWindow");
    ASSERT_TRUE(panel);
    panel->GetComponent<DebugWindowClass>()->Click(8);
    const auto bytes = engine::ReadFileBytes(run.folder.Path() / std::string(kUnTransTextFile));
    ASSERT_TRUE(bytes);
    EXPECT_NE(std::string(bytes->begin(), bytes->end()).find("没有这个文本"), std::string::npos);
}

// One required hook of each layer, left unset after the scene's objects were made.
TEST(GameSceneAssembly, AnUnsetRequiredHookStopsTheBuildWithItsName) {
    // `name` has to match the hook's reported name letter for letter, because the expected message
    // is put together from it.
    struct Case {
        std::string name;
        std::function<void(game::GameContext&)> unset;
    };
    const std::vector<Case> cases = {
        {"ClockHooks.LoanWindowClass.CalLoanSettlement",
         [](game::GameContext& c) { c.Get<simulation::ClockHooks>().LoanWindowClass.CalLoanSettlement = nullptr; }},
        {"ClockHooks.EventManager.AutoSave", [](game::GameContext& c) { c.Get<simulation::ClockHooks>().EventManager.AutoSave = nullptr; }},
        {"LandPriceHooks.EventManager.AddAlert",
         [](game::GameContext& c) { c.Get<map::LandPriceHooks>().EventManager.AddAlert = nullptr; }},
        {"GameSceneHooks.UIClass.ShowCityName", [](game::GameContext& c) { c.Get<startup::GameSceneHooks>().UIClass.ShowCityName = nullptr; }},
        {"UiHooks.ShowNoQuitNotice", [](game::GameContext& c) { c.Get<ui::UiHooks>().ShowNoQuitNotice = nullptr; }},
        {"construction::UiHooks.QueueAlert", [](game::GameContext& c) { c.Get<construction::UiHooks>().QueueAlert = nullptr; }},
        {"construction::UiHooks.RecordTimeMachine",
         [](game::GameContext& c) { c.Get<construction::UiHooks>().RecordTimeMachine = nullptr; }},
    };
    // Each case needs its own scene, since the build is stopped half-way and the hook stays unset
    // in its context.
    for (const Case& c : cases) {
        GameSceneRun run;
        // The hook is cleared in a callback during the build: cleared beforehand it would be
        // filled in again by the assembly, cleared afterwards it would be too late for the check.
        const Failure failure = run.Build([&] { c.unset(run.context); });
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->first, game::save_texts::kLoadFailed);
        EXPECT_EQ(failure->second, "the hook " + c.name + " is not set");
        // The flag has to stay false as well, so that code asking whether the scene was built
        // agrees with the failure returned.
        EXPECT_FALSE(run.context.Get<startup::GameSceneResult>().built) << c.name;
    }
}

TEST(GameSceneAssembly, TheQuickSaveButtonSavesIntoTheFirstFreeSlotAndTheNoticeShows) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    engine::Object* button = run.engine.Find("UICanvas/HUD/Top/Left/QuickSaveButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    run.Frames(2);
    const engine::Rect rect = button->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Vec2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
    using Events = std::vector<engine::InputEvent>;
    // The move comes before the press in the same frame, so the pointer is already on the button
    // when the press arrives; the release follows in a frame of its own, which completes the
    // click.
    run.Frame(Events{engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
    run.Frame(Events{engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
    // Two seconds at sixty frames a second leave time for the notice, the picture and the writing
    // of the slot.
    run.Frames(120);
    const fs::path saves = run.Manager().PlayerSaveDataPath();
    EXPECT_TRUE(fs::exists(saves / state::SaveFileName("Save1")));
    EXPECT_TRUE(run.Manager().SysData().SaveDataDics->contains("Save1_msgpack.gz"));
    // The no-quit notice stood while the save was written, and the save's picture leaves it out.
    EXPECT_TRUE(run.screen.noticeEverLit);
    // One entry means one picture was taken, and false means the notice was dark at that moment,
    // although it was lit at some other.
    EXPECT_EQ(run.screen.noticeLitInCaptures, std::vector<bool>{false});
    EXPECT_TRUE(fs::exists(saves / state::ScreenshotFileName("Save1")));
    // The notice line took the "saved" notice from the city's list.
    bool shown = false;
    std::vector<engine::ui::Text*> texts;
    run.engine.Find("UICanvas")->GetComponentsInChildren(texts);
    // The text is looked for anywhere under the canvas and by its beginning, so what follows those
    // words may vary.
    for (const engine::ui::Text* text : texts) shown = shown || text->Shown().starts_with("保存完毕");
    EXPECT_TRUE(shown);
}

// The event queue holds still while the automatic save is written, and goes on after it.
TEST(GameSceneAssembly, TheAutomaticSaveEventWritesItsSlotAndTheQueueGoesOnAfterIt) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    // The save is queued ahead of the alert; were the queue not released after the save, the alert
    // would stay in `ListEventData` and its window would not open.
    run.context.Get<simulation::ClockHooks>().EventManager.AutoSave();
    run.context.Get<simulation::ClockHooks>().EventManager.AddAlert("after the save");
    run.Frames(120);
    EXPECT_TRUE(fs::exists(run.Manager().PlayerSaveDataPath() / state::SaveFileName(state::kAutoSaveBase)));
    EXPECT_TRUE(run.Manager().SysData().SaveDataDics->contains("AutoSave_msgpack.gz"));
    EXPECT_TRUE(run.City().ListEventData->empty()) << "the alert queued behind the save is shown";
    EXPECT_TRUE(ui::WindowTool::IsOpen(run.context, kit::kAlertWindow));
}

// Space answers an alert on the screen instead of pausing the game behind it.
TEST(GameSceneAssembly, SpaceConfirmsAnAlertThatIsShownAndPausesOnlyWithoutOne) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    // Press and release go in separate frames, then two more let the answer take effect before the
    // state is read.
    const auto space = [&run] {
        using Events = std::vector<engine::InputEvent>;
        run.Frame(Events{engine::KeyEvent{engine::Key::Space, true}});
        run.Frame(Events{engine::KeyEvent{engine::Key::Space, false}});
        run.Frames(2);
    };
    run.context.Get<simulation::ClockHooks>().EventManager.AddAlert("an alert");
    run.Frames(3);
    ASSERT_TRUE(ui::WindowTool::IsOpen(run.context, kit::kAlertWindow));
    // Kept from before the press, so the test compares against the state it found and does not
    // depend on whether the clock was held.
    const bool paused = run.City().GamePause;
    space();
    EXPECT_FALSE(ui::WindowTool::IsOpen(run.context, kit::kAlertWindow));
    EXPECT_EQ(run.City().GamePause, paused);
    // With the alert gone the same press reaches the game and flips the pause.
    space();
    EXPECT_NE(run.City().GamePause, paused);
}

// X turns the flat map over and every built tile takes its flat colour at once; X again gives
// the ground art back. The settings keep the choice.
TEST(GameSceneAssembly, KeyXDrawsEveryTileFlatAndTheNextPressDrawsThemBack) {
    GameSceneRun run;
    // A zone of each kind beside the city hall.
    const std::array<const char*, 4> kinds{"Res", "Com", "Man", "Office"};
    // The zones go into the map data before the build, at positions 20, 23, 26 and 29, so the map
    // is drawn with them from the start.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        state::TileData& zone = *(*run.City().mapData->TileDataList)[20 + 3 * k];
        zone.BlockType = kinds[k];
        zone.WealthLevel = "Low";
        zone.NowLevel = 1;
    }
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    using Events = std::vector<engine::InputEvent>;
    const auto pressX = [&run] {
        run.Frame(Events{engine::KeyEvent{engine::Key::X, true}});
        run.Frame(Events{engine::KeyEvent{engine::Key::X, false}});
    };
    view::CityView* map = view::CityView::Of(run.context);
    ASSERT_NE(map, nullptr);
    // Counts the built tiles and, among them, those whose ground shows the plain white sprite.
    // Cells without a tile or with type `none` are left out of both numbers.
    const auto flatCells = [map] {
        int flat = 0, built = 0;
        for (const view::MapCell& cell : map->Cells().All()) {
            if (!cell.tile || cell.tile->BlockType == "none") continue;
            ++built;
            const view::SpritePart& ground = cell[view::Part::Ground];
            if (ground.sprite && ground.sprite->name == "Map/WhiteMask") ++flat;
        }
        return std::pair{flat, built};
    };
    // Four zones and the city hall. The fixed number matters: with no built tile at all, the later
    // comparison of flat with built would hold as 0 equals 0.
    ASSERT_EQ(flatCells().second, 5);
    EXPECT_EQ(flatCells().first, 0);
    pressX();
    EXPECT_TRUE(run.Manager().SysData().Is2DMap);
    EXPECT_EQ(flatCells().first, flatCells().second);
    // The white sprite takes its colour from the tint, so the tint is compared tile by tile with
    // the flat map's own colour rule.
    for (const view::MapCell& cell : map->Cells().All()) {
        if (cell.tile && cell.tile->BlockType != "none") {
            EXPECT_EQ(cell[view::Part::Ground].color, view::TwoDMap::GetTileColor(run.Manager().SysData(), *cell.tile));
        }
    }
    pressX();
    EXPECT_FALSE(run.Manager().SysData().Is2DMap);
    EXPECT_EQ(flatCells().first, 0);
}

// The camera takes no click through the HUD's bottom bar, and takes them again over the map.
TEST(GameSceneAssembly, TheCameraHearsWhatLiesUnderThePointer) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    using Events = std::vector<engine::InputEvent>;
    const engine::Object* bar = run.engine.Find("UICanvas/HUD/Bottom/BottomLine1");
    ASSERT_NE(bar, nullptr);
    const engine::Rect rect = bar->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // The pointer is put on the middle of the bar, without a press; one more frame passes before
    // the flag is read.
    run.Frame(Events{engine::MouseMoveEvent{{rect.x + rect.width / 2, rect.y + rect.height / 2}}});
    run.Frames(1);
    EXPECT_FALSE(run.context.Get<view::CameraState>().CanClickMap);
    run.Frame(Events{engine::MouseMoveEvent{{960, 540}}});
    run.Frames(1);
    EXPECT_TRUE(run.context.Get<view::CameraState>().CanClickMap);
}

// The demand window tells the tutorial of its opening and of its closing, and the district
// dictionary of its closing, each as the city's mark.
TEST(GameSceneAssembly, TheDemandWindowAndTheDistrictDictionaryTellTheTutorialAsTheyCloseAndOpen) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    const state::GameData& city = run.City();
    ui::WindowTool::OpenWindow(run.context, kit::kDemandWindow, true);
    run.Frames(1);
    EXPECT_TRUE(city.OpenDemandWindow);
    EXPECT_FALSE(city.CloseDemandWindow);
    // Going back closes the window on top, which here is the demand window; its closing mark must
    // come from that path too.
    ui::WindowTool::backButtonStatic(run.context, true, false);
    run.Frames(1);
    EXPECT_TRUE(city.CloseDemandWindow);
    ui::WindowTool::OpenWindow(run.context, kit::kRangeDictWindow, true);
    run.Frames(1);
    // Despite its name the mark is set on closing, so it is still false while the window is open.
    EXPECT_FALSE(city.OpenAreaDict) << "read, not yet closed";
    ui::WindowTool::backButtonStatic(run.context, true, false);
    run.Frames(1);
    EXPECT_TRUE(city.OpenAreaDict);
}

// The end of the fade back from the time machine tells the tutorial, as the city's mark.
TEST(GameSceneAssembly, TheReturnFromTheTimeMachineTellsTheTutorialOnceItsFadeEnds) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    ui::UIManager* roots = run.engine.Find("UIManager")->GetComponent<ui::UIManager>();
    ASSERT_NE(roots, nullptr);
    (*run.City().SimpleTileDataDict)[1];
    // Opening and closing the clean mode on the UI manager plays the way into the time machine and
    // back; the closing starts the fade.
    roots->OpenCleanMode(true);
    run.Frames(1);
    roots->CloseCleanMode();
    // Ten frames in, the mark must still be missing; the 140 frames that follow bring it to 150,
    // past the end of the fade.
    run.Frames(10);
    EXPECT_FALSE(run.City().CloseTimeMachine) << "still fading";
    // A wait a step, each at least a frame: 125 steps and a quarter of a second.
    run.Frames(125 + 15);
    EXPECT_TRUE(run.City().CloseTimeMachine);
}

// The pointer over the tile window counts as over a special panel; going back from the window
// under the pointer forgets both and takes the tooltip with it.
TEST(GameSceneAssembly, GoingBackFromTheTileWindowUnderThePointerForgetsThePointerAndItsTooltip) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    using Events = std::vector<engine::InputEvent>;
    const TileWindowState& window = run.context.Get<TileWindowState>();
    const ui::WindowStackState& stack = run.context.Get<ui::WindowStackState>();
    run.context.Get<startup::GameSceneInputHooks>().ShowGridWindow(*(*run.City().mapData->TileDataList)[7]);
    run.Frames(2);
    const engine::Object* main = run.engine.Find("UICanvas/WindowFatherNode/GridWindow/Main");
    ASSERT_NE(main, nullptr);
    const engine::Rect rect = main->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Vec2 over{rect.x + rect.width / 2, rect.y + rect.height / 2};
    run.Frame(Events{engine::MouseMoveEvent{over}});
    EXPECT_TRUE(window.MouseInGridWindow);
    EXPECT_TRUE(stack.InSomeSpecialUI);
    // Same height, but 5 pixels from the left edge, which lies outside the window's main panel.
    run.Frame(Events{engine::MouseMoveEvent{{5, rect.y + rect.height / 2}}});
    EXPECT_FALSE(window.MouseInGridWindow) << "the pointer left it";
    EXPECT_FALSE(stack.InSomeSpecialUI);
    run.Frame(Events{engine::MouseMoveEvent{over}});
    ASSERT_TRUE(window.MouseInGridWindow);
    engine::Object* tips = run.engine.Find("UICanvas/WindowFatherNode/TipsWindow");
    ASSERT_NE(tips, nullptr);
    // The tooltip is switched on by hand, so there is something for the back action to take away.
    tips->SetActive(true);
    // The pointer does not move here, so no leave event can clear the two flags; the closing
    // itself has to do it.
    ui::WindowTool::backButtonStatic(run.context, true, false);
    EXPECT_FALSE(ui::WindowTool::IsOpen(run.context, kit::kGridWindow));
    EXPECT_FALSE(window.MouseInGridWindow);
    EXPECT_FALSE(stack.InSomeSpecialUI);
    EXPECT_FALSE(tips->ActiveSelf());
}

TEST(GameSceneAssembly, EveryMoneyChangeShowsItsPopUpHalfASecondApartAndLeavesTheList) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    // Forty frames pass before the list is emptied, so changes made while the scene starts do not
    // mix with the three below.
    run.Frames(40);
    auto& waiting = run.context.Get<economy::MoneyState>().WaitPushAnimationList;
    waiting.clear();
    for (float amount : {12.9f, -0.5f, 0.0f}) run.context.Get<simulation::ClockHooks>().MoneyTool.MoneyChange(amount);
    ASSERT_EQ(waiting.size(), 3u);
    engine::Object* tool = run.engine.Find("UICanvas/HUD/Top/Right/MoneyBg/MoneyTool");
    ASSERT_NE(tool, nullptr);
    std::vector<std::string> seen;
    // Pop-ups come and go, so the children are read after every frame and a text is noted the
    // first time it appears. The loop ends at three texts or after 120 frames.
    for (int frame = 0; frame < 120 && seen.size() < 3; ++frame) {
        run.Frames(1);
        for (engine::Object* child : tool->Children()) {
            const engine::Object* text = child->Find("Text");
            const std::string shown = text ? text->GetComponent<engine::ui::Text>()->Shown() : "";
            if (!child->IsDestroyed() && std::find(seen.begin(), seen.end(), shown) == seen.end()) seen.push_back(shown);
        }
    }
    // Amounts are rounded down to whole numbers: 12.9 gives 12 and -0.5 gives -1. Zero is shown
    // too, with a plus sign.
    EXPECT_EQ(seen, (std::vector<std::string>{"+12", "-1", "+0"}));
    EXPECT_TRUE(waiting.empty());
    // Each pop-up goes again once shown.
    run.Frames(120);
    EXPECT_TRUE(tool->Children().empty());
}

constexpr const char* kLevel = "WindowFatherNode/CityLevelWindow/Bg/";
constexpr const char* kAward = "WindowFatherNode/CityLevelAwardWindow/Bg/";

// The game scene as the game builds it, over a town at level 0 whose money changes are counted.
class CityLevelWindows : public ::testing::Test {
protected:
    CityLevelWindows() {
        EXPECT_EQ(run.Build(), std::nullopt);
        // Takes the place of the ledger hook, so the amounts passed to it are recorded in order
        // and a payment made twice would show as two entries.
        run.context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        // Level 0 with 400 people lies below the 1000 the first upgrade asks for, so the tests
        // begin with the upgrade refused.
        run.City().NowCityLevel = 0;
        run.City().mapData->Population = 400;
        run.Frames(2);
    }
    engine::Object* Find(const std::string& path) { return probe.Find(path); }
    std::string Path(const char* window, const std::string& rest) { return std::string(window) + rest; }
    void ClickOn(const std::string& path) { probe.ClickOn(path); }
    std::string TextOf(const std::string& path) { return probe.TextOf(path); }
    bool Shown(const std::string& path) { return probe.Shown(path); }
    bool IsOpen(std::string_view window) { return probe.IsOpen(window); }
    // Confirms the dialogue lines as they come, up to the first frame none is shown; their count.
    int ConfirmLines() {
        int confirmed = 0;
        // Twenty rounds at most, so a line that keeps returning ends the loop instead of hanging
        // the test. Two frames per round give the next line time to appear; a return of 0 means
        // none came.
        for (int i = 0; i < 20; ++i) {
            run.Frames(2);
            if (!Shown("WindowFatherNode/PeopleSayWindow")) return confirmed;
            ClickOn("WindowFatherNode/PeopleSayWindow/Bg/OKButton");
            ++confirmed;
        }
        return confirmed;
    }
    bool UpgradeEnabled() { return Find(Path(kLevel, "UpgradeButton"))->GetComponent<engine::ui::Selectable>()->Interactable(); }
    engine::Object* PopulationLine() { return Find(Path(kLevel, "Need/Viewport/Content/Population/Row")); }
    engine::Color MarkColour() { return PopulationLine()->Find("Mark")->GetComponent<engine::ui::Text>()->GetColor(); }
    int AwardLines() { return static_cast<int>(Find(Path(kAward, "Content/Viewport/Content"))->Children().size()); }
    // Asked through the input hook, so the tests see what the back action is told and not just the
    // window's own state.
    bool RewardPending() { return run.context.Get<startup::GameSceneInputHooks>().LevelRewardPending(); }
    std::size_t Snapshots() { return run.City().SimpleTileDataDict->size(); }

    GameSceneRun run;
    testing::SceneProbe probe{run};
    std::vector<float> ledger;
};

TEST_F(CityLevelWindows, TheHudButtonOpensTheLinesWhichFollowTheCityEveryHalfSecond) {
    ClickOn("HUD/Bottom/BottomLine1/CityLevelButton");
    ASSERT_TRUE(IsOpen(kit::kCityLevelWindow));
    ASSERT_TRUE(PopulationLine());
    EXPECT_EQ(TextOf(Path(kLevel, "Need/Viewport/Content/Population/Row/Text")), "400/1000");
    EXPECT_EQ(TextOf(Path(kLevel, "Need/Viewport/Content/Population/Row/Mark")), "(X)");
    EXPECT_EQ(MarkColour().r, 1);
    EXPECT_FALSE(UpgradeEnabled());
    EXPECT_FALSE(Shown(Path(kLevel, "LevelMax")));

    // Written straight into the data without telling the window, so the line can change just
    // through its own timed redraw.
    run.City().mapData->Population = 1000;
    // Ten frames are a sixth of a second and the thirty after them bring the total to two thirds,
    // so a half-second redraw falls between the two checks.
    run.Frames(10);
    EXPECT_EQ(TextOf(Path(kLevel, "Need/Viewport/Content/Population/Row/Mark")), "(X)") << "redrawn only every half second";
    run.Frames(30);
    EXPECT_EQ(TextOf(Path(kLevel, "Need/Viewport/Content/Population/Row/Mark")), "(✓)");
    EXPECT_EQ(MarkColour().g, 1);
    EXPECT_TRUE(UpgradeEnabled());
    // One line again after the redraw; without clearing, the old and the new population line would
    // stand together.
    EXPECT_EQ(Find(Path(kLevel, "Need/Viewport/Content"))->Children().size(), 1u) << "the old lines go";
    EXPECT_GT(ConfirmLines(), 0) << "the secretary asks for the submission";
    EXPECT_TRUE(IsOpen(kit::kCityLevelWindow));

    ClickOn(Path(kLevel, "CloseButton"));
    EXPECT_FALSE(IsOpen(kit::kCityLevelWindow));
}

TEST_F(CityLevelWindows, ThePreviewListsTheNextLevelWithItsCloseButton) {
    ClickOn("HUD/Bottom/BottomLine1/CityLevelButton");
    ClickOn(Path(kLevel, "PreviewButton"));
    ASSERT_TRUE(IsOpen(kit::kCityLevelAwardWindow));
    EXPECT_TRUE(Shown(Path(kAward, "CloseButton")));
    EXPECT_FALSE(Shown(Path(kAward, "ConfirmButton")));
    EXPECT_FALSE(Shown(Path(kAward, "Header")));
    // The window is held against the model's list for the next level, asked with `true`, so the
    // count follows the data tables.
    EXPECT_EQ(AwardLines(), static_cast<int>(AwardList(run.context, true).lines.size()));
    EXPECT_FALSE(RewardPending());
    ClickOn(Path(kAward, "CloseButton"));
    EXPECT_FALSE(IsOpen(kit::kCityLevelAwardWindow));
    EXPECT_TRUE(IsOpen(kit::kCityLevelWindow));
    EXPECT_EQ(run.City().NowCityLevel, 0);
}

TEST_F(CityLevelWindows, TheUpgradeClimbsOnceThenTheAnimationOpensTheRewardsWhichHoldTheBackAction) {
    // Set before the window opens, so the first drawing already allows the upgrade and no redraw
    // has to be awaited.
    run.City().mapData->Population = 1000;
    const float money = run.City().Money;
    const std::size_t snapshots = Snapshots();
    ClickOn("HUD/Bottom/BottomLine1/CityLevelButton");
    ASSERT_TRUE(UpgradeEnabled());
    EXPECT_GT(ConfirmLines(), 0) << "the secretary asks for the submission";
    ClickOn(Path(kLevel, "UpgradeButton"));
    EXPECT_EQ(run.City().NowCityLevel, 1);
    EXPECT_EQ(ledger, std::vector<float>{100000});
    EXPECT_EQ(run.City().Money, money + 100000);
    // Snapshots are keyed from 0, so with n present before the upgrade the new one is found under
    // key n, and position 7 in it is the city hall.
    ASSERT_EQ(Snapshots(), snapshots + 1);
    // The game's snapshot keeps what the map cells showed: the city hall's plate and building.
    const auto& hall = *(**run.City().SimpleTileDataDict->find(static_cast<int32_t>(snapshots)))[7];
    EXPECT_EQ(hall.BlockType.str(), "Gov");
    EXPECT_NE(hall.GridImage.str(), "None");
    EXPECT_NE(hall.BuildingImage.str(), "None");
    EXPECT_EQ(TextOf(Path(kLevel, "Need/Viewport/Content/Population/Row/Text")), "1000/5000") << "shown afresh at once";
    EXPECT_FALSE(UpgradeEnabled());
    ClickOn(Path(kLevel, "UpgradeButton"));
    EXPECT_EQ(run.City().NowCityLevel, 1) << "a refused press climbs nothing";
    EXPECT_EQ(ledger.size(), 1u);

    // The association's lines, each confirmed, then the overlay plays.
    EXPECT_GT(ConfirmLines(), 0);
    engine::Object* overlay = Find("WindowFatherNode/CityLevelUpWindow");
    ASSERT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(run.context.Get<CityLevelUpAniState>().IsInCityLevelUpAni);
    EXPECT_TRUE(run.context.Get<startup::GameSceneInputHooks>().IsInCityLevelUpAni());
    // The overlay's length at sixty frames a second, plus five frames for the step that hides it
    // and opens the rewards.
    run.Frames(static_cast<int>(CityLevelUpAniClass::kShownSeconds * 60) + 5);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(run.context.Get<CityLevelUpAniState>().IsInCityLevelUpAni);

    ASSERT_TRUE(IsOpen(kit::kCityLevelAwardWindow));
    EXPECT_TRUE(Shown(Path(kAward, "Header")));
    EXPECT_TRUE(Shown(Path(kAward, "ConfirmButton")));
    EXPECT_FALSE(Shown(Path(kAward, "CloseButton")));
    const AwardListView rewards = AwardList(run.context, false);
    EXPECT_EQ(rewards.level, 1);
    EXPECT_EQ(AwardLines(), static_cast<int>(rewards.lines.size()));
    EXPECT_GT(rewards.lines.size(), 1u) << "the award and the level's buildings";
    EXPECT_EQ(TextOf(Path(kAward, "Content/Viewport/Content/Line0/Row/Text")), rewards.lines[0].text);
    EXPECT_TRUE(RewardPending());
    // The secretary's lines over the rewards leave them as they were.
    EXPECT_GT(ConfirmLines(), 0);
    EXPECT_TRUE(RewardPending());
    EXPECT_TRUE(Shown(Path(kAward, "Header")));

    // The confirm button takes the rewards away and releases the back action; the payment was made
    // at the upgrade, so the ledger keeps its one entry.
    ClickOn(Path(kAward, "ConfirmButton"));
    EXPECT_FALSE(IsOpen(kit::kCityLevelAwardWindow));
    EXPECT_FALSE(RewardPending());
    EXPECT_TRUE(IsOpen(kit::kCityLevelWindow));
    EXPECT_EQ(ledger.size(), 1u) << "the award is paid once";
}

TEST_F(CityLevelWindows, AFinishedTaskPlaysTheOverlayWithoutOpeningTheRewards) {
    // The same overlay serves a finished task; `ImageType` tells the two apart, and for
    // `TaskFinish` no rewards window follows.
    ui::EventManager::AddTaskFinishAnimation(run.context);
    run.Frames(2);
    engine::Object* overlay = Find("WindowFatherNode/CityLevelUpWindow");
    ASSERT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(run.context.Get<CityLevelUpAniState>().ImageType, "TaskFinish");
    run.Frames(static_cast<int>(CityLevelUpAniClass::kShownSeconds * 60) + 5);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(IsOpen(kit::kCityLevelAwardWindow));
    EXPECT_FALSE(ui::EventManager::IsEventing(run.context)) << "the queue goes on";
}

// A met request of the citizens, kept from an old save, plays the task overlay when the day's
// check pays it, then thanks the player in an alert.
TEST_F(CityLevelWindows, AMetRequestOfTheCitizensPlaysTheTaskOverlayThenThanksThePlayer) {
    state::TileData& tile = *(*run.City().mapData->TileDataList)[7];
    // This effect on the tile is what the request below asks for, which makes it met at the first
    // check.
    tile.GuihuaSpecialEffectList->emplace_back("Park");
    auto request = std::make_shared<state::TaskData>();
    request->TileID = tile.ID;
    request->NeedBlockTypeName = "Park";
    request->NeedValue = 0;
    request->RewardDict->insert_or_assign("Money", 50000);
    run.City().TaskDataList->push_back(request);
    // The check is called directly instead of waiting for a day to pass; it removes the request
    // and pays it at once, while the overlay and the thanks wait for frames.
    run.context.Get<simulation::ClockHooks>().TaskManager.GeneraTaskCheck(false);
    EXPECT_TRUE(run.City().TaskDataList->empty());
    EXPECT_EQ(ledger, std::vector<float>{50000});
    run.Frames(2);
    ASSERT_TRUE(Find("WindowFatherNode/CityLevelUpWindow")->ActiveSelf());
    EXPECT_EQ(run.context.Get<CityLevelUpAniState>().ImageType, "TaskFinish");
    run.Frames(static_cast<int>(CityLevelUpAniClass::kShownSeconds * 60) + 5);
    EXPECT_TRUE(IsOpen(kit::kAlertWindow)) << "the thanks follow the overlay";
}

TEST_F(CityLevelWindows, RewardsClosedOtherwiseThanByTheirButtonFreeTheBackAction) {
    ui::WindowTool::OpenWindow(run.context, kit::kCityLevelWindow);
    // False makes the window show rewards already earned rather than the preview, and it is the
    // rewards that hold the back action.
    run.context.Get<CityLevelAwardState>().IsNextLevel = false;
    ui::WindowTool::OpenWindow(run.context, kit::kCityLevelAwardWindow);
    EXPECT_TRUE(RewardPending());
    ui::WindowTool::CloseWindow(run.context, kit::kCityLevelAwardWindow);
    EXPECT_FALSE(RewardPending());
}

TEST_F(CityLevelWindows, AtTheLastLevelOnlyTheHighestLevelShows) {
    // At 11 there is no next level to list, so the needs are empty and the upgrade button stays
    // disabled.
    run.City().NowCityLevel = 11;
    ui::WindowTool::OpenWindow(run.context, kit::kCityLevelWindow);
    run.Frames(1);
    EXPECT_TRUE(Shown(Path(kLevel, "LevelMax")));
    EXPECT_FALSE(Shown(Path(kLevel, "PreviewButton")));
    EXPECT_FALSE(Shown(Path(kLevel, "NextLevel")));
    EXPECT_FALSE(UpgradeEnabled());
    EXPECT_EQ(Find(Path(kLevel, "Need/Viewport/Content"))->Children().size(), 0u);
}

}  // namespace
}  // namespace veltrane::windows
