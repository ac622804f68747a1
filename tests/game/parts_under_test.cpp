#include "support/parts_under_test.h"

#include "game/game_parts.h"

namespace veltrane::testing {

// The game library's parts and those below.
game::PartList PartsUnderTest() { return game::GameParts(); }

}  // namespace veltrane::testing
