#include "windows/game_scene_assembly.h"

#include "construction/simple_tile_tool.h"
#include "construction/ui_hooks.h"
#include "economy/economy_services.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "kit/window_ids.h"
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

// What the game's windows tell the tools, the tooltips and the keys beside them: the citizens'
// thanks for a finished task as an alert after its animation, the tile window's selected tile, and
// Space on an alert.
void InstallWindowServices(game::GameContext& context) {
    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    input.AlertOpen = [&context] { return ui::WindowTool::IsOpen(context, kit::kAlertWindow); };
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
    // The view's zoning is the tile window's build page, as the input loop reads it.
    context.Get<view::ViewHooks>().NoneGuihuaWindowClass.IsInGuihua = [&context] {
        return ui::CallHook(context.Get<startup::GameSceneInputHooks>().IsInGuihua);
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
}

}  // namespace veltrane::windows
