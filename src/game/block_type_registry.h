#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_context.h"
#include "state/game_data.h"
#include "state/game_scene_flags.h"

namespace veltrane::game {

// The map's recomputation of one cover set when a building that feeds it comes or goes. The map
// library implements it; the game installs it in its context before the game scene is ready.
class CoverRecalculation {
public:
    virtual ~CoverRecalculation() = default;
    virtual void Recalculate(state::GameData& city, state::CoverKind kind) = 0;
};

// Records (IsAdd) or removes tile ID under block type KeyName in the city's registry; once the
// context's game scene is initialised it then recomputes the cover set that the type feeds,
// through the context's CoverRecalculation, which must be installed by then (MissingPart if
// not). Before that, as in the repair of an opened city, it is the registry's bookkeeping alone.
void ChangeBlockTypeRecordDict(GameContext& context, state::GameData& city, std::string_view KeyName, int32_t ID, bool IsAdd);

}  // namespace veltrane::game
