#include "support/parts_under_test.h"

#include "map/map_parts.h"

namespace veltrane::testing {

// The map library's parts and those below.
game::PartList PartsUnderTest() { return map::MapParts(); }

}  // namespace veltrane::testing
