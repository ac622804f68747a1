#include "support/parts_under_test.h"

#include "windows/windows_parts.h"

namespace veltrane::testing {

// The windows library's parts and those below.
game::PartList PartsUnderTest() { return windows::WindowsParts(); }

}  // namespace veltrane::testing
