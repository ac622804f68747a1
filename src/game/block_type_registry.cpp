/*
 * Keeps the cover sets in step with the tile registry: the record changes first, so the
 * recomputation is handed a city that already holds it.
 */
#include "game/block_type_registry.h"

namespace veltrane::game {

void ChangeBlockTypeRecordDict(GameContext& context, state::GameData& city, std::string_view KeyName, int32_t ID, bool IsAdd) {
    city.ChangeBlockTypeRecordDict(KeyName, ID, IsAdd);
    const state::GameSceneFlags* scene = context.Find<state::GameSceneFlags>();
    if (scene == nullptr || !scene->GameSceneInit) return;
    // A type that yields no cover kind ends here and needs no CoverRecalculation.
    if (std::optional<state::CoverKind> kind = state::CoverKindOfBlockType(KeyName)) {
        context.Get<CoverRecalculation>().Recalculate(city, *kind);
    }
}

}  // namespace veltrane::game
