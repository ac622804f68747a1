/*
 * Connects the simulation, map and start-up code to the window framework without those parts
 * including it. InstallUiHooks stores callbacks in the hook records of the context, and each
 * callback passes its call on to EventManager, WindowTool or AlertWindowClass. UiNotices does the
 * same behind the game manager's notice interface.
 */
#include "ui/ui_services.h"

#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "map/map_hooks.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "state/game_data.h"
#include "ui/event_manager.h"
#include "ui/ui_hooks.h"
#include "ui/window_tool.h"

namespace veltrane::ui {

// Only the key is translated. The reason is added as given on a second line, so it must already be
// readable text; an empty reason adds no line break.
void UiNotices::Alert(std::string_view key, std::string_view reason) {
    std::string text = localisation::LanguageOf(context_).trans(key);
    if (!reason.empty()) {
        text += "\n";
        text += reason;
    }
    EventManager::AddAlert(context_, text);
}

void UiNotices::OneTimeNotice(std::string text) { game::CityOf(context_).AddListOneTimeEventData(text); }

void UiNotices::AutoSaveEventEnded() { EventManager::SetIsEventing(context_, false); }

void UiNotices::ShowNoQuitNotice(bool shown) { CallHook(context_.Get<UiHooks>().ShowNoQuitNotice, shown); }

// The callbacks keep a pointer to the context, so it must stay at the same address for as long as
// they can be called. Calling this again replaces the callbacks.
void InstallUiHooks(game::GameContext& context) {
    game::GameContext* c = &context;
    auto alert = [c](const std::string& text) { EventManager::AddAlert(*c, text); };

    simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    clock.EventManager.AddAlert = alert;
    clock.EventManager.AutoSave = [c] { EventManager::AutoSave(*c); };
    clock.AlertWindowClass.LackOfMoney = [c] { AlertWindowClass::LackOfMoney(*c); };
    clock.WindowTool.CloseButtonFuncStatic = [c](bool closeInfoLayer) { WindowTool::CloseButtonFuncStatic(*c, closeInfoLayer); };

    context.Get<map::LandPriceHooks>().EventManager.AddAlert = alert;

    startup::GameSceneHooks& scene = context.Get<startup::GameSceneHooks>();
    scene.WindowTool.ResetWindowList = [c] { WindowTool::ResetWindowList(*c); };
    scene.WindowTool.CacheWindow = [c] { WindowTool::CacheWindow(*c); };
    scene.EventManager.AddSecretarySay = [c](const std::string& text) {
        EventManager::AddPeopleSay(*c, text, -1, -1, -1, "确定", "Secretary", false);
    };
    scene.EventManager.AddCityNameWindow = [c] { EventManager::AddCityNameWindow(*c); };
    // A temporary UiNotices is enough, as it holds nothing but the context reference; this way
    // both routes build the alert text alike.
    scene.EventManager.AddAlert = [c](std::string_view key, std::string_view reason) { UiNotices(*c).Alert(key, reason); };
}

}  // namespace veltrane::ui
