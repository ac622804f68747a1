#include "support/parts_under_test.h"

#include "economy/economy_parts.h"

namespace veltrane::testing {

// The economy library's parts and those below.
game::PartList PartsUnderTest() { return economy::EconomyParts(); }

}  // namespace veltrane::testing
