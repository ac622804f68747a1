/*
 * Changes a city's block type record, then refreshes the cover that depends on that type.
 */
#include "state/block_type_registry.h"

namespace veltrane::state {

void ChangeBlockTypeRecordDict(GameContext& context, GameData& city, std::string_view KeyName, int32_t ID, bool IsAdd) {
    city.ChangeBlockTypeRecordDict(KeyName, ID, IsAdd);
    const GameSceneFlags* scene = context.Find<GameSceneFlags>();
    // Until the game scene is initialised, only the record changes.
    if (scene == nullptr || !scene->GameSceneInit) return;
    if (std::optional<CoverKind> kind = CoverKindOfBlockType(KeyName)) {
        context.Need<CoverRecalculation>().Recalculate(city, *kind);
    }
}

}  // namespace veltrane::state
