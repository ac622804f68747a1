#include "support/parts_under_test.h"

#include "construction/construction_parts.h"

namespace veltrane::testing {

// The construction library's parts and those below.
game::PartList PartsUnderTest() { return construction::ConstructionParts(); }

}  // namespace veltrane::testing
