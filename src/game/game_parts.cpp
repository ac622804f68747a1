#include "game/game_parts.h"

#include "game/command.h"
#include "game/game_manager.h"
#include "game/trace.h"
#include "state/game_scene_flags.h"
#include "state/system_data.h"

namespace veltrane::game {

PartList GameParts() {
    PartList parts;
    parts.Add<TraceSink, state::SystemData, state::GameSceneFlags, PlatformSwitches, CommandListeners, CommandPurse>();
    return parts;
}

}  // namespace veltrane::game
