/*
 * Gathers a city's running totals into one plain value for reporting. Most figures are copied from
 * the city or its map; workers and unemployed are summed over the "Res" tiles.
 */
#include "simulation/growth_figures.h"

#include <algorithm>

namespace veltrane::simulation {

GrowthFigures FiguresOf(const state::GameData& city) {
    GrowthFigures figures;
    // The city must have its map data, since the pointer is dereferenced without a test.
    const state::MapData& map = *city.mapData;
    figures.population = map.Population;
    for (const state::Ref<state::TileData>& tile : map.TileDataList.Get()) {
        if (!tile || tile->BlockType != "Res") continue;
        figures.workers += tile->OutForWork;
        // Clamped per tile, so a negative figure cannot hide unemployment elsewhere: tiles with -5
        // and 8 add up to 8, not 3.
        figures.unemployed += std::max(tile->FreeWorkPeople(), 0.0f);
    }
    figures.jobs = city.TotalLowWork + city.TotalMidWork + city.TotalHighWork;
    figures.residentialDemand = {city.LowPopAttr, city.MidPopAttr, city.HighPopAttr};
    figures.commercialDemand = {city.LowComDemand, city.MidComDemand, city.HighComDemand};
    figures.goodsDemand = city.TotalGoodsDemandUnMet;
    figures.officeDemand = {city.TotalLowOfficeDemandUnmet, city.TotalMidOfficeDemandUnmet, city.TotalHighOfficeDemandUnmet};
    figures.electricity = {city.GetTotalProduce("Eletric"), city.GetTotalDemand("Eletric")};
    figures.water = {city.GetTotalProduce("Water"), city.GetTotalDemand("Water")};
    figures.students = city.AllStudingPrimaryStudent + city.AllStudingMiddleStudent + city.AllStudingUniversityStudent;
    figures.satisfaction = city.AverageMayorScore;
    figures.gdp = city.TotalGDP;
    return figures;
}

}  // namespace veltrane::simulation
