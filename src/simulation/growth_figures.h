#pragma once

#include "state/game_data.h"

namespace veltrane::simulation {

struct WealthFigures {
    float low = 0;
    float mid = 0;
    float high = 0;
};

struct SupplyFigures {
    float supply = 0;
    float use = 0;
};

// The growth figures of a city as a month's report shows them.
struct GrowthFigures {
    float population = 0;
    float jobs = 0;
    float workers = 0;     // residents commuting to a job
    float unemployed = 0;  // working-age residents without one
    // Unmet demand by zone kind and wealth; goods are one figure for every wealth.
    WealthFigures residentialDemand;
    WealthFigures commercialDemand;
    float goodsDemand = 0;
    WealthFigures officeDemand;
    SupplyFigures electricity;
    SupplyFigures water;
    float students = 0;      // pupils seated in schools of every level
    float satisfaction = 0;  // the average mayor score
    float gdp = 0;
};

GrowthFigures FiguresOf(const state::GameData& city);

}  // namespace veltrane::simulation
