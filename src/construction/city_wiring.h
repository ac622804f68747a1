#pragma once

#include "state/game_context.h"

namespace veltrane::construction {

// Fills the tile actions' services with the economy and the growth passes of the context's city,
// and gives those the districts of this library: the economy's lab upgrade finds the districts
// again, and the growth passes read their recipes and production bonuses. The city must have
// been opened into the context (economy::OpenCity) and its parts given (CityParts). The services
// of the simulation clock (building effects, land price, density) stay as they were.
void InstallCityServices(state::GameContext& context);

}  // namespace veltrane::construction
