#include "support/parts_under_test.h"

#include "localisation/localisation_parts.h"

namespace veltrane::testing {

// The localisation library's parts and those below.
game::PartList PartsUnderTest() { return localisation::LocalisationParts(); }

}  // namespace veltrane::testing
