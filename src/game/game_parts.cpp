#include "game/game_parts.h"

#include "game/block_type_registry.h"
#include "game/city_name_command.h"
#include "game/tutorial_step_commands.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/game_services.h"
#include "game/save_hand_over.h"
#include "game/trace.h"
#include "state/game_scene_flags.h"
#include "state/system_data.h"

namespace veltrane::game {

PartList GameParts() {
    PartList parts;
    parts.Add<TraceSink, state::SystemData, state::GameSceneFlags, PlatformSwitches, CommandListeners, CommandPurse,
              NamingHooks, TutorialStepHooks>();
    // The platform's services, the game manager the start-up makes over them, and the cover
    // recalculation of the game scene's build.
    parts.AddFromAssembly<GameNotices, SceneLoader, ScreenCapture, GameManager, SaveHandOver, CoverRecalculation>();
    return parts;
}

}  // namespace veltrane::game
