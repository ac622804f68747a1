#include "support/parts_under_test.h"

#include "view/view_parts.h"

namespace veltrane::testing {

// The view library's parts and those below.
game::PartList PartsUnderTest() { return view::ViewParts(); }

}  // namespace veltrane::testing
