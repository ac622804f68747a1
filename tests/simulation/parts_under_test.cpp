#include "support/parts_under_test.h"

#include "simulation/simulation_parts.h"

namespace veltrane::testing {

// The simulation library's parts and those below.
game::PartList PartsUnderTest() { return simulation::SimulationParts(); }

}  // namespace veltrane::testing
