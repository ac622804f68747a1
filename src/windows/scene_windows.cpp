/*
 * Puts together the windows of each scene and fills in the hooks through which other code opens,
 * closes and confirms without knowing the window classes. InstallSceneWindows has to run before
 * those hooks are used; its BuildInterface hook then builds the windows for the scene it is given.
 * Requests by name end in WindowTool, and confirmations pass through ConfirmKind to the confirm
 * window.
 */
#include "windows/scene_windows.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "kit/window_ids.h"
#include "startup/game_scene_hooks.h"
#include "startup/platform_manager.h"
#include "startup/scene_names.h"
#include "startup/scene_window_hooks.h"
#include "ui/confirm_window.h"
#include "ui/event_manager.h"
#include "ui/framework_windows.h"
#include "ui/game_texts.h"
#include "ui/ui_hooks.h"
#include "ui/ui_manager.h"
#include "ui/window_tool.h"
#include "economy/city_level_up.h"
#include "windows/different_window.h"
#include "windows/help_windows.h"
#include "windows/rename_window.h"
#include "windows/save_list.h"
#include "windows/save_window.h"
#include "windows/setting_window.h"

#include <functional>

namespace veltrane::windows {
namespace {

using engine::Object;

// Which windows exist depends on the scene: the title screen and the game share the save, rename,
// help and game setting windows, and other scenes get only what BuildUiScene makes.
startup::SceneInterface BuildInterface(engine::Engine& engine, game::GameContext& context, std::string_view scene) {
    const bool game = scene == startup::kGameScene;
    // The game scene's own input loop reads the back keys there.
    // The map editor's right button drops the brush instead.
    const bool backKeys = !game && scene != startup::kMapEditScene;
    const ui::UiScene built = ui::BuildUiScene(engine, context, {.waitForGameScene = game, .backKeys = backKeys});
    if (scene == startup::kCoverScene || game) {
        BuildSaveWindow(engine, context, *built.windowRoot);
        BuildRenameWindow(engine, context, *built.windowRoot);
        BuildHelpWindows(engine, context, *built.windowRoot);
        BuildGameSettingWindow(engine, context, *built.windowRoot);
    }
    // The title screen's version notes, opened by their window's name.
    if (scene == startup::kCoverScene) BuildDifferentWindow(engine, context, *built.windowRoot);
    if (game) BuildSettingWindow(engine, context, *built.windowRoot);
    // A mobile build's system menu is a window of its own.
    if (game && context.Get<startup::PlatformManager>().IsMobile) ui::BuildMobileMenuWindow(engine, *built.windowRoot);
    // The framework's dialogs stay above every window of the scene.
    for (std::string_view dialog : {kit::kAlertWindow, kit::kConfirmWindow, kit::kTipsWindow}) {
        // Each dialog found is moved to the end in turn, so the tips window finishes last, after
        // the confirm and alert windows.
        if (Object* node = built.windowRoot->Find(dialog)) node->SetAsLastSibling();
    }
    return {built.canvas, built.windowRoot};
}

// The confirmation kind of a name, or none.
std::optional<ui::NeedConfirmEnum> ConfirmKind(std::string_view name) {
    for (std::size_t i = 0; i < ui::kConfirmKinds; ++i) {
        const auto kind = static_cast<ui::NeedConfirmEnum>(i);
        if (ui::ConfirmKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

}  // namespace

// Off and on again makes the window's components run their enabling code, which is how the save
// window reloads its list. A closed window is left closed.
void RefreshWindow(game::GameContext& context, std::string_view name) {
    if (!ui::WindowTool::IsOpen(context, name)) return;
    Object* window = ui::WindowTool::FindWindow(context, name);
    window->SetActive(false);
    window->SetActive(true);
}

// Every hook holds `context` by reference, so the context must outlive any call to them.
void InstallSceneWindows(game::GameContext& context) {
    startup::SceneWindowHooks& hooks = context.Get<startup::SceneWindowHooks>();
    hooks.BuildInterface = [&context](engine::Engine& engine, std::string_view scene) {
        return BuildInterface(engine, context, scene);
    };
    hooks.OpenWindow = [&context](std::string_view name) { ui::WindowTool::OpenWindow(context, name); };
    hooks.CloseWindow = [&context](std::string_view name) { ui::WindowTool::CloseWindow(context, name); };
    hooks.CloseAllWindows = [&context] { ui::WindowTool::CloseButtonFuncStatic(context, true); };
    hooks.OpenSaveWindow = [&context](bool load) { OpenSaveWindow(context, load); };
    hooks.Notice = [&context](std::string_view key) { ui::EventManager::AddAlert(context, key); };
    hooks.Confirm = [&context](std::string_view kind, std::function<void()> ok) {
        const std::optional<ui::NeedConfirmEnum> found = ConfirmKind(kind);
        // For an unknown kind nothing is asked and `ok` never runs.
        if (!found) return;
        // The action is stored before the question is shown, so that an answer finds it. An empty
        // `ok` leaves the stored action as it was.
        if (ok) ui::SetConfirmAction(context, *found, std::move(ok));
        ui::ConfirmWindowClass::Ask(context, *found);
    };
    hooks.ApplyLanguage = [&context](engine::Engine& engine) { ui::InstallGameTexts(engine, context); };
    context.Get<startup::GameSceneHooks>().CityLevelWindow.RecordPassLevel = [&context] { economy::RecordPassLevel(context); };
    ui::UiHooks& framework = context.Get<ui::UiHooks>();
    framework.UIClass.OpenSettingWindow = [&context] { ui::WindowTool::OpenWindow(context, kit::kSettingWindow); };
    // Sets only the mode and opens nothing, so it must come before the window is opened to have
    // effect on its list.
    framework.SaveAndLoadWindow.SetIsLoadGame = [&context](bool load) { context.Get<SaveAndLoadState>().IsLoadGame = load; };
}

}  // namespace veltrane::windows
