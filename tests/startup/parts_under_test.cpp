#include "support/parts_under_test.h"

#include "startup/startup_parts.h"

namespace veltrane::testing {

// The startup library's parts and those below.
game::PartList PartsUnderTest() { return startup::StartupParts(); }

}  // namespace veltrane::testing
