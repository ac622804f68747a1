#pragma once

#include "game/game_context.h"

namespace veltrane::construction {

// Construction's part of opening a city in a game scene, once the scene has made the city's map
// tools (simulation::CityServices with its map) and opened its economy: the tile actions work on
// that city; their services are the clock's building effects, land price and density, and those
// of InstallCityServices; the day clock and the land-price step reach the districts, reminder
// tasks, demolish-all and the first-build record through their hooks; what construction kept of
// an earlier city is dropped (the ticked demolish-all types stay).
void OpenCity(game::GameContext& context);

// Fills the tile actions' services with the economy and the growth passes of the context's city,
// and gives those the districts of this library: the economy's lab upgrade finds the districts
// again, the growth passes read their recipes and production bonuses, and the level-up takes the
// time machine's snapshot through this library's hook. The city must have
// been opened into the context (economy::OpenCity) and its parts given (CityParts). The services
// of the simulation clock (building effects, land price, density) stay as they were.
void InstallCityServices(game::GameContext& context);

}  // namespace veltrane::construction
