/*
 * Flips the flat-map setting by a command built from the opposite of its current value, and
 * redraws the tiles unless the command is refused.
 */
#include "startup/flat_map_switch.h"

#include "game/setting_commands.h"
#include "game/game_manager.h"
#include "map/map_hooks.h"
#include "startup/game_scene_input.h"

namespace veltrane::startup {

void Switch2DMap(game::GameContext& context) {
    const std::unique_ptr<game::Command> command = game::SettingCommand("Is2DMap", !game::SettingsOf(context).Is2DMap);
    if (game::RunCommand(context, *command).Refused()) return;
    map::CallHook(context.Get<GameSceneInputHooks>().RedrawAllTiles);
}

}  // namespace veltrane::startup
