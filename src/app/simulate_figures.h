#pragma once

#include "game/game_context.h"
#include "simulation/growth_figures.h"
#include "state/game_data.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace veltrane::app {

// What a month line reads: the city, the game context it plays in, and its growth figures.
struct MonthSource {
    const state::GameData& city;
    game::GameContext& context;
    simulation::GrowthFigures growth;
};

// One figure of the month line of `veltrane simulate`: its name and how it is read off the city.
struct MonthFigure {
    std::string_view name;
    std::function<nlohmann::ordered_json(const MonthSource& source)> read;
};

// The figures of every month line, in their order: the date first, then the city's figures.
const std::vector<MonthFigure>& MonthFigures();

// The month line's figures of the city now.
nlohmann::ordered_json MonthLine(const state::GameData& city, game::GameContext& context);

}  // namespace veltrane::app
