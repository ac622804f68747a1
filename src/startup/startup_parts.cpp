/*
 * Puts together the list of part types for start-up by taking construction's list and appending
 * the state, settings and hook types of the scenes to it. Code here fetches such types from the
 * game context by type, as with SceneWindowHooks and HudState, so a new one has to join this list.
 */
#include "startup/startup_parts.h"

#include "construction/construction_parts.h"
#include "startup/author_manager.h"
#include "startup/difficulty_window.h"
#include "startup/game_scene_hooks.h"
#include "startup/game_scene_input.h"
#include "startup/game_scene_manager.h"
#include "startup/hud_state.h"
#include "startup/load_map_manager.h"
#include "startup/loading_scene_manager.h"
#include "startup/map_choose.h"
#include "startup/map_edit.h"
#include "startup/platform_manager.h"
#include "startup/scene_window_hooks.h"
#include "startup/store_login.h"

namespace veltrane::startup {

game::PartList StartupParts() {
    game::PartList parts = construction::ConstructionParts();
    parts.Add<PlatformManager, PlatformServiceSettings, StartupRoute, SceneWindowHooks, LoadingSceneHooks, LoadMapManager>();
    parts.Add<MapChooseState, MapSizeState, DifficultyWindowState, MapEditState>();
    parts.Add<GameSceneSetup, GameSceneResult, GameSceneHooks, GameSceneInputHooks, GameSceneInputState, HudState>();
    return parts;
}

}  // namespace veltrane::startup
