/*
 * Appends BlockRegistry to the list from GameParts, keeping the game parts first.
 */
#include "tables/tables_parts.h"

#include "game/game_parts.h"
#include "tables/block_static_data.h"

namespace veltrane::tables {

game::PartList TablesParts() {
    game::PartList parts = game::GameParts();
    parts.Add<BlockRegistry>();
    return parts;
}

}  // namespace veltrane::tables
