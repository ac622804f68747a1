#include "windows/game_scene_assembly.h"

#include "construction/simple_tile_tool.h"
#include "construction/ui_hooks.h"
#include "economy/economy_services.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/required_hooks.h"
#include "localisation/language_data.h"
#include "map/land_price_tool.h"
#include "map/map_hooks.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/growth_hooks.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/game_scene_manager.h"
#include "startup/loading_scene_manager.h"
#include "startup/title_scenes.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "ui/ui_services.h"
#include "ui/window_tool.h"
#include "view/city_view.h"
#include "view/view_hooks.h"
#include "windows/city_statistics_windows.h"
#include "windows/game_windows.h"
#include "windows/scene_windows.h"
#include "windows/tile_window_state.h"

namespace veltrane::windows {
namespace {

// What the clock, the land price, the tools, the input loop and the scene's build ask of the
// interface in the game. Optional, and unset today: the hooks of the windows and views not in the
// game yet (the windows the game does not build yet), the newspaper that nothing opens, and the
// developer's status labels; unset, each answers as a window that is never open.
void RequireInterfaceHooks(game::GameContext& context) {
    game::RequiredHooks& required = context.Get<game::RequiredHooks>();
    const simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    required.Need("ClockHooks.UIClass.RefreshUI", clock.UIClass.RefreshUI);
    required.Need("ClockHooks.UIClass.PauseGame", clock.UIClass.PauseGame);
    required.Need("ClockHooks.CityLevelStaticData.UpgradeCheck", clock.CityLevelStaticData.UpgradeCheck);
    required.Need("ClockHooks.GridWindowClass.UpdateWindow", clock.GridWindowClass.UpdateWindow);
    required.Need("ClockHooks.CityBalanceWindow.UpdataInfo", clock.CityBalanceWindow.UpdataInfo);
    required.Need("ClockHooks.GlobalDataWindowClass.UpdateInfo", clock.GlobalDataWindowClass.UpdateInfo);
    required.Need("ClockHooks.NoneGuihuaWindowClass.InNoneGuihuaWindow", clock.NoneGuihuaWindowClass.InNoneGuihuaWindow);
    required.Need("ClockHooks.WindowTool.CloseButtonFuncStatic", clock.WindowTool.CloseButtonFuncStatic);
    required.Need("ClockHooks.EventManager.AutoSave", clock.EventManager.AutoSave);
    required.Need("ClockHooks.EventManager.AddAlert", clock.EventManager.AddAlert);
    required.Need("ClockHooks.AlertWindowClass.LackOfMoney", clock.AlertWindowClass.LackOfMoney);
    required.Need("ClockHooks.SliderWindowClass.OpenRaiseMaxLevel", clock.SliderWindowClass.OpenRaiseMaxLevel);
    required.Need("LandPriceHooks.EventManager.AddAlert", context.Get<map::LandPriceHooks>().EventManager.AddAlert);
    const startup::GameSceneHooks& scene = context.Get<startup::GameSceneHooks>();
    required.Need("GameSceneHooks.LoadingSceneManager.ReturnLoadingText", scene.LoadingSceneManager.ReturnLoadingText);
    required.Need("GameSceneHooks.WindowTool.ResetWindowList", scene.WindowTool.ResetWindowList);
    required.Need("GameSceneHooks.WindowTool.CacheWindow", scene.WindowTool.CacheWindow);
    required.Need("GameSceneHooks.EventManager.AddSecretarySay", scene.EventManager.AddSecretarySay);
    required.Need("GameSceneHooks.EventManager.AddCityNameWindow", scene.EventManager.AddCityNameWindow);
    required.Need("GameSceneHooks.EventManager.AddAlert", scene.EventManager.AddAlert);
    required.Need("GameSceneHooks.UIClass.ShowCityName", scene.UIClass.ShowCityName);
    required.Need("GameSceneHooks.UIClass.ChangeButtonColor", scene.UIClass.ChangeButtonColor);
    required.Need("GameSceneHooks.TutorialManager.ReturnIsTutorialMap", scene.TutorialManager.ReturnIsTutorialMap);
    required.Need("GameSceneHooks.LoadingScreen.LoadingBarChange", scene.LoadingScreen.LoadingBarChange);
    required.Need("GameSceneHooks.LoadingScreen.ShowLoadingBg", scene.LoadingScreen.ShowLoadingBg);
    required.Need("ClockHooks.BlockManager.EndFirstLoad", clock.BlockManager.EndFirstLoad);
    required.Need("ClockHooks.DrawTrafficFlowLine.HideTileCopy", clock.DrawTrafficFlowLine.HideTileCopy);
    required.Need("ClockHooks.DateManagerScene.RedEdge", clock.DateManagerScene.RedEdge);
    required.Need("ClockHooks.PlatformManager.OpenDayPause", clock.PlatformManager.OpenDayPause);
    required.Need("GameSceneHooks.WatchModeFatherNodeClass.CopyRealMap", scene.WatchModeFatherNodeClass.CopyRealMap);
    required.Need("UiHooks.BlockManager.Update", context.Get<ui::UiHooks>().BlockManager.Update);
    const simulation::GrowthHooks& growth = context.Get<simulation::GrowthHooks>();
    required.Need("GrowthHooks.GeneraVehicleData", growth.GeneraVehicleData);
    required.Need("GrowthHooks.Update_UpgradeIconShowTimeDic", growth.Update_UpgradeIconShowTimeDic);
    required.Need("GameSceneHooks.AudioManager.BgmStart", scene.AudioManager.BgmStart);
    required.Need("GameSceneHooks.MapFatherNodeClass.GeneraGridMap", scene.MapFatherNodeClass.GeneraGridMap);
    required.Need("GameSceneHooks.UIClass.DisplayGrid", scene.UIClass.DisplayGrid);
    const construction::UiHooks& tools = context.Get<construction::UiHooks>();
    required.Need("construction::UiHooks.CloseAllWindows", tools.CloseAllWindows);
    required.Need("construction::UiHooks.QueueAlert", tools.QueueAlert);
    required.Need("construction::UiHooks.FocusTile", tools.FocusTile);
    required.Need("construction::UiHooks.AddSplashIcon", tools.AddSplashIcon);
    required.Need("construction::UiHooks.RemoveSplashIcon", tools.RemoveSplashIcon);
    required.Need("construction::UiHooks.BuildTargetHeight", tools.BuildTargetHeight);
    required.Need("construction::UiHooks.RecordTimeMachine", tools.RecordTimeMachine);
    required.Need("ViewHooks.GridWindowClass.NewSelectTileData",
                  context.Get<view::ViewHooks>().GridWindowClass.NewSelectTileData);
    required.Need("ViewHooks.NoneGuihuaWindowClass.IsInGuihua", context.Get<view::ViewHooks>().NoneGuihuaWindowClass.IsInGuihua);
    required.Need("ViewHooks.NoneGuihuaWindowClass.PreviewCopyTile",
                  context.Get<view::ViewHooks>().NoneGuihuaWindowClass.PreviewCopyTile);
    const startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    required.Need("GameSceneInputHooks.SetMapFlags", input.SetMapFlags);
    required.Need("GameSceneInputHooks.AlertOpen", input.AlertOpen);
    required.Need("GameSceneInputHooks.AlertConfirm", input.AlertConfirm);
    required.Need("GameSceneInputHooks.AddGameSpeed", input.AddGameSpeed);
    required.Need("GameSceneInputHooks.MinusGameSpeed", input.MinusGameSpeed);
    required.Need("GameSceneInputHooks.PauseGame", input.PauseGame);
    required.Need("GameSceneInputHooks.SwitchGridBoard", input.SwitchGridBoard);
    required.Need("GameSceneInputHooks.RedrawAllTiles", input.RedrawAllTiles);
    required.Need("GameSceneInputHooks.MoveToGovLocation", input.MoveToGovLocation);
    required.Need("GameSceneInputHooks.ShowGridWindow", input.ShowGridWindow);
    required.Need("GameSceneInputHooks.InfoPageCurrent", input.InfoPageCurrent);
    required.Need("GameSceneInputHooks.MoveTile", input.MoveTile);
    required.Need("GameSceneInputHooks.RebuildTile", input.RebuildTile);
    required.Need("GameSceneInputHooks.DestoryTile", input.DestoryTile);
    required.Need("GameSceneInputHooks.IsInGuihua", input.IsInGuihua);
    required.Need("GameSceneInputHooks.ClickConfirmGuihua", input.ClickConfirmGuihua);
    required.Need("GameSceneInputHooks.ActiveBluePrint", input.ActiveBluePrint);
    required.Need("GameSceneInputHooks.CtrlDensityUp", input.CtrlDensityUp);
    required.Need("GameSceneInputHooks.IndustryOverviewOpen", input.IndustryOverviewOpen);
    const ui::UiHooks& framework = context.Get<ui::UiHooks>();
    required.Need("UiHooks.SelectedTile", framework.SelectedTile);
    required.Need("UiHooks.LandPriceTipText", framework.LandPriceTipText);
    required.Need("UiHooks.NoneGuihuaWindowClass.SetIsInGuihua", framework.NoneGuihuaWindowClass.SetIsInGuihua);
    required.Need("UiHooks.ShowNoQuitNotice", framework.ShowNoQuitNotice);
    required.Need("UiHooks.UIClass.OpenSettingWindow", framework.UIClass.OpenSettingWindow);
    required.Need("UiHooks.CopyNodeManager.SetUnActiveAllNode", framework.CopyNodeManager.SetUnActiveAllNode);
    required.Need("UiHooks.SaveAndLoadWindow.SetIsLoadGame", framework.SaveAndLoadWindow.SetIsLoadGame);
    required.Need("EconomyHooks.showAchievement", context.Get<economy::EconomyServices>().hooks.showAchievement);
    required.Need("ClockHooks.DateManagerScene.ShowReportWindow_Small", clock.DateManagerScene.ShowReportWindow_Small);
    required.Need("UiHooks.RenameWindowClass.IsCurrentPage", framework.RenameWindowClass.IsCurrentPage);
    required.Need("UiHooks.PeopleSayWindowClass.OpenPeopleSayWindow", framework.PeopleSayWindowClass.OpenPeopleSayWindow);
    required.Need("UiHooks.TutorialManager.Switch_CloseTimeMachine", framework.TutorialManager.Switch_CloseTimeMachine);
    required.Need("UiHooks.GridWindowClass.MouseInGridWindow", framework.GridWindowClass.MouseInGridWindow);
    required.Need("UiHooks.GridWindowClass.ClearMouseInGridWindow", framework.GridWindowClass.ClearMouseInGridWindow);
    required.Need("construction::UiHooks.TaskFinishAnimation", tools.TaskFinishAnimation);
    required.Need("StatisticsTutorialHooks.Switch_OpenDemandWindow",
                  context.Get<StatisticsTutorialHooks>().Switch_OpenDemandWindow);
}

// What the game's windows tell the tools, the tooltips and the keys beside them: the citizens'
// thanks for a finished task as an alert after its animation, the tile window's selected tile, and
// Space on an alert.
void InstallWindowServices(game::GameContext& context) {
    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    input.AlertOpen = [&context] { return ui::WindowTool::IsOpen(context, "AlertWindow"); };
    input.AlertConfirm = [&context] { ui::AlertWindowClass::ClickComfirmButton(context); };
    context.Get<construction::UiHooks>().QueueAlert = [&context](std::string_view text) {
        ui::EventManager::AddAlert(context, text);
    };
    context.Get<construction::UiHooks>().TaskFinishAnimation = [&context] { ui::EventManager::AddTaskFinishAnimation(context); };
    // The time machine paints a snapshot again with the sprites the map cells showed.
    context.Get<construction::UiHooks>().RecordTimeMachine = [&context] {
        view::CityView* shown = view::CityView::Of(context);
        construction::SimpleTileTool::Record(game::CityOf(context), [shown](const state::TileData& tile) {
            construction::CellPicture picture;
            const view::MapCell* cell = shown ? shown->Cells().Of(tile) : nullptr;
            if (!cell) return picture;
            // Saved by the name within its folder ("Map/", "Building/"), as the replay looks it up.
            const auto within = [](const std::string& name) { return name.substr(name.find('/') + 1); };
            if (const engine::Sprite* ground = (*cell)[view::Part::Ground].sprite) picture.GridImage = within(ground->name);
            const view::SpritePart& building = (*cell)[view::Part::Building];
            if (building.sprite && building.active) picture.BuildingImage = within(building.sprite->name);
            picture.BuildingLayer = cell->buildingOrder;
            return picture;
        }, context.Get<game::TraceSink>());
    };
    context.Get<ui::UiHooks>().SelectedTile = [&context] {
        return context.Get<TileWindowState>().SelectedTile(game::CityOf(context).mapData.get());
    };
    // The land price's parts, for the tooltip of the selected tile's price.
    context.Get<ui::UiHooks>().LandPriceTipText = [&context] {
        const state::TileData* tile = context.Get<TileWindowState>().SelectedTile(game::CityOf(context).mapData.get());
        simulation::CityServices* services = context.Find<simulation::CityServices>();
        if (!tile || !services || !services->HasMap()) return std::string();
        return services->LandPrice().GeneraTipText(*tile, localisation::LanguageOf(context).Current());
    };
}

}  // namespace

void InstallRunHooks(game::GameContext& context) {
    startup::GameSceneHooks& scene = context.Get<startup::GameSceneHooks>();
    scene.LoadingSceneManager.ReturnLoadingText = [&context] { return startup::ReturnLoadingText(context); };
    // The tutorial's map is the first built-in map; its first game marks the tutorial entered.
    scene.TutorialManager.ReturnIsTutorialMap = [&context] {
        const state::GameData& city = game::CityOf(context);
        return city.mapData && city.mapData->MapFileName == "System_Map1";
    };
    InstallSceneWindows(context);
}

void AssembleGameScene(engine::Engine& engine, game::GameContext& context) {
    ui::InstallUiHooks(context);
    view::BuildCityView(engine, context);
    startup::BuildGameScene(engine, context, game::GameManagerOf(context));
    startup::BuildGameSceneInterface(engine, context);
    InstallGameWindows(engine, context);
    InstallWindowServices(context);
    RequireInterfaceHooks(context);
}

}  // namespace veltrane::windows
