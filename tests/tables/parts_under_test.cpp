#include "support/parts_under_test.h"

#include "tables/tables_parts.h"

namespace veltrane::testing {

// The tables library's parts and those below.
game::PartList PartsUnderTest() { return tables::TablesParts(); }

}  // namespace veltrane::testing
