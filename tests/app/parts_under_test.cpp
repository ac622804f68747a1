#include "support/parts_under_test.h"

#include "windows/windows_parts.h"

namespace veltrane::testing {

// The game's whole list, as the game assembles its context.
game::PartList PartsUnderTest() { return windows::WindowsParts(); }

}  // namespace veltrane::testing
