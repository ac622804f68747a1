/*
 * Builds the HUD and the game's windows under the canvas and connects them to the rest of the game
 * through hook tables kept in the context. InstallGameWindows is the entry for the scene: it finds
 * the canvas, has BuildGameWindows create the objects, then fills the hooks for input, clock, view
 * and interface. The input hooks reach the HUD and the tile window through weak references, while
 * selection and preview state is read from the context. Refusals travel the other way, from the
 * command listener to ReportRefusal. Creation order matters, because sibling order decides what
 * covers what.
 */
#include "windows/game_windows.h"
#include "kit/window_ids.h"
#include "windows/platform_windows.h"

#include "construction/building_running.h"
#include "construction/tile_commands.h"
#include "construction/ui_hooks.h"
#include "construction/worksite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_shaper.h"
#include "engine/ui/ui_system.h"
#include "engine/weak_ref.h"
#include "game/game_manager.h"
#include "game/game_services.h"
#include "game/scene_context.h"
#include "localisation/game_fonts.h"
#include "localisation/language_data.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_input.h"
#include "ui/event_manager.h"
#include "ui/small_behaviours.h"
#include "ui/ui_hooks.h"
#include "ui/ui_manager.h"
#include "ui/ui_state.h"
#include "view/city_view.h"
#include "view/view_hooks.h"
#include "windows/all_destory_window.h"
#include "windows/batch_build_window.h"
#include "windows/batch_windows.h"
#include "windows/build_page_model.h"
#include "windows/citizen_say.h"
#include "windows/city_level_window.h"
#include "windows/city_statistics_windows.h"
#include "windows/debug_window.h"
#include "windows/economy_windows.h"
#include "windows/detail_window.h"
#include "windows/effect_filter_window.h"
#include "windows/move_window.h"
#include "windows/placement_preview.h"
#include "windows/quick_build_buttons.h"
#include "windows/quick_level_up_window.h"
#include "windows/grid_window_class.h"
#include "windows/industry_overview_window.h"
#include "windows/layer_father_node.h"
#include "windows/red_edge.h"
#include "windows/watch_mode.h"
#include "windows/news_ticker.h"
#include "windows/people_say_window.h"
#include "windows/task_list.h"
#include "windows/tutorial_window.h"
#include "windows/slider_window.h"
#include "windows/ui_class.h"
#include "windows/unlock_bubble.h"
#include "windows/warning_button.h"

namespace veltrane::windows {

void ReportRefusal(game::GameContext& context, const game::Refusal& refusal) {
    if (refusal.alertKey.empty()) return;
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    // Without an open worksite RefusalText cannot be used, so the key is translated directly.
    const std::string text = site ? RefusalText(*site, refusal) : localisation::LanguageOf(context).trans(refusal.alertKey);
    // Terrain and neighbour refusals are the short line on screen, queued once while it waits.
    if (refusal.notice) {
        // With no GameNotices in the context the notice is dropped; the return below keeps it from
        // turning into an alert.
        if (game::GameNotices* notices = context.Find<game::GameNotices>()) notices->OneTimeNotice(text);
        return;
    }
    ui::EventManager::AddAlert(context, text, -1, -1, -1, "确定", false);
}

GameWindows BuildGameWindows(engine::Engine& engine, game::GameContext& context, engine::Object& canvas) {
    // The faces of the player's language, unless the interface has chosen its own.
    if (engine.Ui().Fonts().regular.empty()) {
        engine::ui::FontSet fonts;
        for (const localisation::FontFace& face : localisation::GameFontFaces(localisation::LanguageOf(context).Language())) {
            fonts.regular.push_back({face.path, face.faceIndex});
        }
        // Bold takes the same faces in the same order, so a character found in the regular list is
        // found in the bold one as well.
        fonts.bold = fonts.regular;
        engine.Ui().SetFonts(std::move(fonts));
    }
    GameWindows windows;
    // The batch tools are in the scene before the HUD, which shows their button only then.
    if (engine::Object* root = canvas.Find("WindowFatherNode")) {
        BuildBatchPickWindows(engine, context, *root);
        BuildAllDestoryWindow(engine, context, *root);
        BuildMoveWindow(engine, context, *root);
        BuildBatchBuildWindow(engine, context, *root);
        BuildQuickLevelUpWindow(engine, context, *root);
    }
    engine::Object& hud = engine.CreateObject("HUD", &canvas);
    hud.AddComponent<engine::ui::RectTransform>().Stretch();
    windows.hud = &hud.AddComponent<UIClass>(context);
    windows.hud->Build();
    windows.widgets = BuildHudWidgets(engine, context, hud);
    BuildDataLayers(engine, context, hud);
    BuildNewsTicker(engine, hud);
    BuildUnlockBubble(engine, hud);
    BuildCitizenSay(engine, hud);
    BuildTaskList(engine, hud);

    engine::Object* father = canvas.Find("WindowFatherNode");
    // Without WindowFatherNode the tile window hangs from the canvas itself, and the steps below
    // that need the root are skipped.
    engine::Object& grid = engine.CreateObject(std::string(kit::kGridWindow), father ? father : &canvas);
    // The tile window lies under the dialogs and windows of the stack, so an alert it raises shows.
    if (father) grid.SetAsFirstSibling();
    GridWindowClass::Place(grid.AddComponent<engine::ui::RectTransform>());
    windows.gridWindow = &grid.AddComponent<GridWindowClass>(context);
    // The preview's marks are drawn by an object of their own, whatever window is shown.
    windows.gridWindow->SetPreviewTool(&engine.CreateObject("ShowPreviewTileTool").AddComponent<ShowPreviewTileTool>(context));
    // The pointer leads into the state's own optional, so it holds only until the copy is reset or
    // replaced; callers should ask again rather than keep it.
    context.Get<view::ViewHooks>().NoneGuihuaWindowClass.PreviewCopyTile = [&context]() -> const state::TileData* {
        const std::optional<state::TileData>& copy = context.Get<PlacementPreviewState>().PreviewCopyTile;
        return copy ? &*copy : nullptr;
    };
    if (father) {
        GridWindowClass* window = windows.gridWindow;
        windows.effectFilter = &BuildEffectFliterWindow(engine, context, *father, [window] { window->UpdateWindow(); });
        // Just over the tile window, under the dialogs.
        windows.effectFilter->Owner().SetSiblingIndex(grid.SiblingIndex() + 1);
        BuildCityStatisticsWindows(engine, context, *father);
        BuildIndustryOverviewWindow(engine, context, *father);
        BuildDebugWindow(engine, context, *father);
        BuildPeopleSayWindow(engine, context, *father);
        BuildWarnings(engine, context, hud, *father);
        BuildTutorial(engine, context, hud, *father);
        BuildCityLevelWindows(engine, context, *father);
        BuildPlatformWindows(engine, context, *father);
        BuildEconomyWindows(engine, context, *father);
        BuildSliderWindow(engine, context, *father);
        BuildTileDetailWindows(engine, context, *father);
    }

    // The last window closed: the selection goes and the map is no longer darkened.
    const engine::WeakRef<GridWindowClass> tileWindow(windows.gridWindow);
    ui::UiHooks& framework = context.Get<ui::UiHooks>();
    framework.Selection.ClearSelection = [tileWindow, &context] {
        if (GridWindowClass* window = tileWindow.Get()) window->DropSelection();
        // The preview copy belongs to the context's state, so it is cleared even when the window
        // is gone. PreviewCopyTile then answers null.
        context.Get<PlacementPreviewState>().PreviewCopyTile.reset();
    };
    framework.GridWindowClass.CloseTrafficLinePage = [tileWindow] {
        if (GridWindowClass* window = tileWindow.Get()) window->CloseTrafficLinePage();
    };
    // These two work on the shared state directly and need no window.
    framework.GridWindowClass.MouseInGridWindow = [&context] { return context.Get<TileWindowState>().MouseInGridWindow; };
    framework.GridWindowClass.ClearMouseInGridWindow = [&context] { context.Get<TileWindowState>().MouseInGridWindow = false; };
    // The rebuild-or-demolish question's "rebuild": the build page of the built tile.
    framework.NoneGuihuaWindowClass.SetIsInGuihua = [tileWindow](bool on) {
        GridWindowClass* window = tileWindow.Get();
        // Only a true value acts; false leaves the page as it is.
        if (window && on) window->ShowRebuildPage();
    };
    if (auto* watcher = father ? father->GetComponent<ui::WindowFatherNodeClass>() : nullptr) watcher->GridWindow = grid;
    // The quick-build buttons stand under the windows, over the map, beside the selected tile.
    if (father) BuildQuickBuildButtons(engine, context, *father, *windows.gridWindow);

    construction::UiHooks& hooks = context.Get<construction::UiHooks>();
    // A hook that was set earlier stays in force; the tile window's own close is only the
    // fallback.
    if (!hooks.CloseAllWindows) {
        GridWindowClass* window = windows.gridWindow;
        hooks.CloseAllWindows = [window] { window->CloseWindow(); };
    }
    return windows;
}

void InstallGameWindows(engine::Engine& engine, game::GameContext& context) {
    engine::Object* canvas = engine.Find("UICanvas");
    // Without the canvas nothing is built and no hook is set here, so the hooks keep whatever they
    // held.
    if (!canvas) return;
    const GameWindows windows = BuildGameWindows(engine, context, *canvas);
    windows.hud->Owner().SetAsFirstSibling();
    // The interface roots: the one HUD stands in the slot of the platform it runs on.
    engine::Object& roots = engine.CreateObject("UIManager");
    // The object stays inactive until one platform slot is filled, so UIManager is never active
    // here with both slots empty.
    roots.SetActive(false);
    ui::UIManager& manager = roots.AddComponent<ui::UIManager>();
    if (context.Get<game::PlatformSwitches>().IsMobile) {
        manager.UIFatherNode_Mobile = windows.hud->Owner();
        // The player's margin holds from the city's first frame.
        context.Get<ui::WindowStackState>().IsUIMarginChanged = true;
    } else {
        manager.UIFatherNode = windows.hud->Owner();
    }
    roots.SetActive(true);
    // Watch mode receives the HUD's owner and the roots, so it comes after both exist and the
    // roots are active.
    BuildWatchMode(engine, context, *canvas, windows.hud->Owner(), roots);
    BuildRedEdge(engine, context, *canvas);
    // The command itself is not needed, since the refusal carries the text key and the kind of
    // message.
    context.Get<game::CommandListeners>().refused = [&context](const game::Command&, const game::Refusal& refusal) {
        ReportRefusal(context, refusal);
    };
    const engine::WeakRef<UIClass> hud(windows.hud);
    const engine::WeakRef<GridWindowClass> grid(windows.gridWindow);
    startup::GameSceneInputHooks& hooks = context.Get<startup::GameSceneInputHooks>();
    hooks.AddGameSpeed = [hud] {
        if (UIClass* shown = hud.Get()) shown->AddGameSpeed();
    };
    hooks.MinusGameSpeed = [hud] {
        if (UIClass* shown = hud.Get()) shown->MinusGameSpeed();
    };
    hooks.PauseGame = [hud] {
        if (UIClass* shown = hud.Get()) shown->PauseGame();
    };
    hooks.SwitchGridBoard = [hud] {
        if (UIClass* shown = hud.Get()) shown->SwitchGridBoard();
    };
    hooks.MoveToGovLocation = [hud] {
        if (UIClass* shown = hud.Get()) shown->MoveToGovLoacation();
    };
    // The window gets the tile's ID rather than the reference, so nothing here ties it to that
    // object.
    hooks.ShowGridWindow = [grid](const state::TileData& tile) {
        if (GridWindowClass* window = grid.Get()) window->ShowFor(tile.ID);
    };
    // A page counts as shown only when the window exists, is active together with its parents and
    // stands on that page. The current page alone would not do, since a hidden window still has
    // one: with Build current on a hidden window the answer is false.
    const auto pageShown = [grid](TilePage page) {
        GridWindowClass* window = grid.Get();
        return window && window->Owner().ActiveInHierarchy() && window->CurrentPage() == page;
    };
    hooks.IsInGuihua = [pageShown] { return pageShown(TilePage::Build); };
    hooks.InfoPageCurrent = [pageShown] { return pageShown(TilePage::Info); };
    hooks.ClickConfirmGuihua = [grid] {
        if (GridWindowClass* window = grid.Get()) window->ClickConfirmGuihua();
    };
    hooks.MoveTile = [grid] {
        if (GridWindowClass* window = grid.Get()) window->MoveTile();
    };
    hooks.RebuildTile = [grid] {
        if (GridWindowClass* window = grid.Get()) window->RebuildButtonClick();
    };
    hooks.DestoryTile = [grid] {
        if (GridWindowClass* window = grid.Get()) window->DestoryButtonClick();
    };
    simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    clock.GridWindowClass.UpdateWindow = [grid] {
        if (GridWindowClass* window = grid.Get()) window->UpdateWindow();
    };
    // The clock, the view and the input loop share one test for the build page, so they cannot
    // disagree about it.
    clock.NoneGuihuaWindowClass.InNoneGuihuaWindow = [pageShown] { return pageShown(TilePage::Build); };
    // The build page's copy of the selected tile shows the chosen type, which a new lift keeps.
    context.Get<view::ViewHooks>().NoneGuihuaWindowClass.InNoneGuihuaWindow = [pageShown] { return pageShown(TilePage::Build); };
    // AssembleGameScene later sets this hook again to ask the input loop's IsInGuihua, which runs
    // the same test.
    context.Get<view::ViewHooks>().NoneGuihuaWindowClass.IsInGuihua = [pageShown] { return pageShown(TilePage::Build); };
    context.Get<view::ViewHooks>().GridWindowClass.NewSelectTileData = [&context]() -> const state::TileData* {
        // The tile is looked up on each call, so the answer follows the selection and a change of
        // city.
        return context.Get<TileWindowState>().SelectedTile(game::CityOf(context).mapData.get());
    };
    context.Get<ui::UiHooks>().CopyNodeManager.SetUnActiveAllNode = [&context](bool ExcludeSelf) {
        // No city view means no copies to switch off, so the call is then ignored.
        if (view::CityView* shown = view::CityView::Of(context)) shown->Copies().SetUnActiveAllNode(ExcludeSelf);
    };
    context.Get<view::ViewHooks>().GlobalInputFocus.IsTyping = [&context] { return ui::GlobalInputFocus::IsTyping(context); };
    // Ctrl and a click on the map: a blueprint is built, any other tile raises its density.
    hooks.ActiveBluePrint = [grid](const state::TileData& tile) {
        // Whatever Send returns is ignored here; a refusal is reported by the listener set above.
        if (GridWindowClass* window = grid.Get()) window->Send(construction::BuildBlueprintCommand(tile.ID));
    };
    hooks.CtrlDensityUp = [grid](const state::TileData& tile) {
        if (GridWindowClass* window = grid.Get()) window->Send(construction::RaiseDensityCommand(tile.ID));
    };
}

}  // namespace veltrane::windows
