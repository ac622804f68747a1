#include "../../bench/zoned_city.h"
#include "construction/ui_hooks.h"
#include "economy/money_tool.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/required_hooks.h"
#include "localisation/language_data.h"
#include "map/map_hooks.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_manager.h"
#include "startup/headless_city_run.h"
#include "state/save_slots.h"
#include "support/scratch_folder.h"
#include "ui/game_texts.h"
#include "ui/money_pop_ups.h"
#include "ui/ui_hooks.h"
#include "ui/ui_services.h"
#include "ui/window_tool.h"
#include "view/camera_manager.h"
#include "windows/game_scene_assembly.h"
#include "windows/no_quit_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::windows {
namespace {

namespace fs = std::filesystem;
using Failure = std::optional<std::pair<std::string, std::string>>;

constexpr double kFrame = 1.0 / 60.0;

// A small town with its city hall.
state::GameData Town() {
    state::GameData city = bench::ZonedCity(1, 0, 4);
    state::TileData& hall = *(*city.mapData->TileDataList)[7];
    hall.BlockType = "Gov";
    city.mapData->HaveGov = true;
    city.mapData->GeneraQuickData();
    return city;
}

// The screen as the game's platform captures it: the last frame shown, which is the frame drawn
// at the end of the frame before.
struct ShownScreen final : game::ScreenCapture {
    bool noticeLitInLastFrame = false;
    bool noticeLitInFrameNow = false;
    bool noticeEverLit = false;
    std::vector<bool> noticeLitInCaptures;
    std::optional<engine::Image> Capture() override {
        noticeLitInCaptures.push_back(noticeLitInLastFrame);
        return engine::Image(58, 34);
    }
};

// The game scene built as a game run builds it: the run's hooks installed once, the scene
// assembled by the game's own assembly, the notices going to the city's notice lines; a scratch
// data folder stands for the player's.
struct GameSceneRun {
    testing::ScratchFolder folder;
    startup::QuietServices quiet;
    ShownScreen screen;
    game::GameContext context;
    ui::UiNotices notices{context};
    // Last, so that it goes first: the scene's components refer to the context.
    engine::Engine engine;

    GameSceneRun() {
        engine.SetHosted(&context);
        engine.SetScreenSize({1920, 1080});
        context.Attach<game::GameNotices>(notices);
        context.Attach<game::SceneLoader>(quiet);
        context.Attach<game::ScreenCapture>(screen);
        game::GameManagerSetup setup;
        setup.dataFolder = folder.Path();
        setup.translate = [this](std::string_view key) { return localisation::LanguageOf(context).trans(key); };
        game::GameManager& manager = game::StartGameManager(context, setup);
        manager.OnSceneCreated("Author");
        game::SettingsOf(context).Language = "SC";
        ui::InstallGameTexts(engine, context);
        InstallRunHooks(context);
        manager.PlayerGameData() = Town();
        context.Get<startup::GameSceneSetup>().cityAlreadyOpen = true;
        engine.Scenes().Register("GameScene", [this](engine::Engine& e) { AssembleGameScene(e, context); });
    }

    game::GameManager& Manager() { return game::GameManagerOf(context); }
    state::GameData& City() { return Manager().PlayerGameData(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame({});
    }
    void Frame(const std::vector<engine::InputEvent>& events) {
        screen.noticeLitInLastFrame = screen.noticeLitInFrameNow;
        engine.RunFrame(events, kFrame);
        const engine::Object* notice = engine.Find("UICanvas/HUD/NoQuitGameNode");
        const NoQuitGameClass* shown = notice ? notice->GetComponent<NoQuitGameClass>() : nullptr;
        screen.noticeLitInFrameNow = shown && shown->Lit();
        screen.noticeEverLit = screen.noticeEverLit || screen.noticeLitInFrameNow;
    }

    // Builds the scene; `meanwhile` runs once the scene's objects are made, before the city opens.
    Failure Build(const std::function<void()>& meanwhile = {}) {
        engine.Scenes().LoadNow("GameScene");
        if (meanwhile) meanwhile();
        for (int frame = 0; frame < 600; ++frame) {
            const startup::GameSceneResult& result = context.Get<startup::GameSceneResult>();
            if (result.failure) return result.failure;
            if (result.built) return std::nullopt;
            Frames(1);
        }
        return std::pair<std::string, std::string>{"", "not built"};
    }
};

TEST(GameSceneAssembly, TheGameSceneAsTheGameBuildsItLeavesNoRequiredHookUnset) {
    GameSceneRun run;
    EXPECT_EQ(run.Build(), std::nullopt);
    EXPECT_EQ(run.context.Get<game::RequiredHooks>().FirstUnset(), std::nullopt);
}

// One required hook of each layer, left unset after the scene's objects were made.
TEST(GameSceneAssembly, AnUnsetRequiredHookStopsTheBuildWithItsName) {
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
    };
    for (const Case& c : cases) {
        GameSceneRun run;
        const Failure failure = run.Build([&] { c.unset(run.context); });
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->first, game::save_texts::kLoadFailed);
        EXPECT_EQ(failure->second, "the hook " + c.name + " is not set");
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
    run.Frame(Events{engine::MouseMoveEvent{at}, engine::MouseButtonEvent{engine::MouseButton::Left, true, at}});
    run.Frame(Events{engine::MouseButtonEvent{engine::MouseButton::Left, false, at}});
    run.Frames(120);
    const fs::path saves = run.Manager().PlayerSaveDataPath();
    EXPECT_TRUE(fs::exists(saves / state::SaveFileName("Save1")));
    EXPECT_TRUE(run.Manager().SysData().SaveDataDics->contains("Save1_msgpack.gz"));
    // The no-quit notice stood while the save was written, and the save's picture leaves it out.
    EXPECT_TRUE(run.screen.noticeEverLit);
    EXPECT_EQ(run.screen.noticeLitInCaptures, std::vector<bool>{false});
    EXPECT_TRUE(fs::exists(saves / state::ScreenshotFileName("Save1")));
    // The notice line took the "saved" notice from the city's list.
    bool shown = false;
    std::vector<engine::ui::Text*> texts;
    run.engine.Find("UICanvas")->GetComponentsInChildren(texts);
    for (const engine::ui::Text* text : texts) shown = shown || text->Shown().starts_with("保存完毕");
    EXPECT_TRUE(shown);
}

// The event queue holds still while the automatic save is written, and goes on after it.
TEST(GameSceneAssembly, TheAutomaticSaveEventWritesItsSlotAndTheQueueGoesOnAfterIt) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.context.Get<simulation::ClockHooks>().EventManager.AutoSave();
    run.context.Get<simulation::ClockHooks>().EventManager.AddAlert("after the save");
    run.Frames(120);
    EXPECT_TRUE(fs::exists(run.Manager().PlayerSaveDataPath() / state::SaveFileName(state::kAutoSaveBase)));
    EXPECT_TRUE(run.Manager().SysData().SaveDataDics->contains("AutoSave_msgpack.gz"));
    EXPECT_TRUE(run.City().ListEventData->empty()) << "the alert queued behind the save is shown";
    EXPECT_TRUE(ui::WindowTool::IsOpen(run.context, "AlertWindow"));
}

// Space answers an alert on the screen instead of pausing the game behind it.
TEST(GameSceneAssembly, SpaceConfirmsAnAlertThatIsShownAndPausesOnlyWithoutOne) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(2);
    const auto space = [&run] {
        using Events = std::vector<engine::InputEvent>;
        run.Frame(Events{engine::KeyEvent{engine::Key::Space, true}});
        run.Frame(Events{engine::KeyEvent{engine::Key::Space, false}});
        run.Frames(2);
    };
    run.context.Get<simulation::ClockHooks>().EventManager.AddAlert("an alert");
    run.Frames(3);
    ASSERT_TRUE(ui::WindowTool::IsOpen(run.context, "AlertWindow"));
    const bool paused = run.City().GamePause;
    space();
    EXPECT_FALSE(ui::WindowTool::IsOpen(run.context, "AlertWindow"));
    EXPECT_EQ(run.City().GamePause, paused);
    space();
    EXPECT_NE(run.City().GamePause, paused);
}

// The camera takes no click through the HUD's bottom bar, and takes them again over the map.
TEST(GameSceneAssembly, TheCameraHearsWhatLiesUnderThePointer) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    using Events = std::vector<engine::InputEvent>;
    const engine::Object* bar = run.engine.Find("UICanvas/HUD/Bottom/BottomLine1");
    ASSERT_NE(bar, nullptr);
    const engine::Rect rect = bar->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    run.Frame(Events{engine::MouseMoveEvent{{rect.x + rect.width / 2, rect.y + rect.height / 2}}});
    run.Frames(1);
    EXPECT_FALSE(run.context.Get<view::CameraState>().CanClickMap);
    run.Frame(Events{engine::MouseMoveEvent{{960, 540}}});
    run.Frames(1);
    EXPECT_TRUE(run.context.Get<view::CameraState>().CanClickMap);
}

TEST(GameSceneAssembly, EveryMoneyChangeShowsItsPopUpHalfASecondApartAndLeavesTheList) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.Frames(40);
    auto& waiting = run.context.Get<economy::MoneyState>().WaitPushAnimationList;
    waiting.clear();
    for (float amount : {12.9f, -0.5f, 0.0f}) run.context.Get<simulation::ClockHooks>().MoneyTool.MoneyChange(amount);
    ASSERT_EQ(waiting.size(), 3u);
    engine::Object* tool = run.engine.Find("UICanvas/HUD/Top/Right/MoneyBg/MoneyTool");
    ASSERT_NE(tool, nullptr);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 120 && seen.size() < 3; ++frame) {
        run.Frames(1);
        for (engine::Object* child : tool->Children()) {
            const engine::Object* text = child->Find("Text");
            const std::string shown = text ? text->GetComponent<engine::ui::Text>()->Shown() : "";
            if (!child->IsDestroyed() && std::find(seen.begin(), seen.end(), shown) == seen.end()) seen.push_back(shown);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"+12", "-1", "+0"}));
    EXPECT_TRUE(waiting.empty());
    // Each pop-up goes again once shown.
    run.Frames(120);
    EXPECT_TRUE(tool->Children().empty());
}

}  // namespace
}  // namespace veltrane::windows
