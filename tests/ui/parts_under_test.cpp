#include "support/parts_under_test.h"

#include "ui/ui_parts.h"

namespace veltrane::testing {

// The ui library's parts and those below.
game::PartList PartsUnderTest() { return ui::UiParts(); }

}  // namespace veltrane::testing
