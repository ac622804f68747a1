/*
 * Works out how many copies of a special building a city may hold. A type is looked up in a fixed
 * table: without a row it is unlimited, a row with -1 gives one copy, and for the rest the city
 * measure chosen by the type's name is divided by the row's need. No limit is stored between
 * calls, so it rises and falls with the city's current figures.
 */
#include "construction/build_limits.h"

#include <cmath>

namespace veltrane::construction {
namespace {

// The city measure that raises a type's limit, by the type's own name: the zone kind shown
// beside it does not choose it ("JewelryFirm" shows "HighRes" yet counts met mid commerce).
float Measure(std::string_view type, const state::GameData& city) {
    const float all = city.LowTechIndustryGoodsProduce + city.MidTechIndustryGoodsProduce + city.HighTechIndustryGoodsProduce;
    const float midAndHigh = city.MidTechIndustryGoodsProduce + city.HighTechIndustryGoodsProduce;
    if (type == "FlourMill" || type == "FurnitureFactory" || type == "CanningFactory") return all;
    if (type == "Refinery" || type == "SteelWorks") return midAndHigh;
    if (type == "ChipFactory" || type == "CellphoneFactory" || type == "CarFatory") return city.HighTechIndustryGoodsProduce;
    if (type == "SmallBank") return city.TotalLowComDemandMet;
    if (type == "JewelryFirm") return city.TotalMidComDemandMet;
    if (type == "MediaCenter") return city.TotalLowOfficeDemandMet;
    if (type == "HighTechTower") return city.TotalMidOfficeDemandMet;
    // Reached by a type no branch above names. A table row with a positive need but no branch here
    // would stay at one copy for good, since 0 / need floors to 0 and then 1 is added.
    return 0.0f;
}

}  // namespace

const std::array<BuildLimitManager::Limit, 21> BuildLimitManager::BuildLimits{{
    {"FlourMill", "LowMan", 3000},
    {"FurnitureFactory", "LowMan", 3000},
    {"CanningFactory", "LowMan", 3000},
    {"Refinery", "MidMan", 5000},
    {"SteelWorks", "MidMan", 5000},
    {"ChipFactory", "HighMan", 5000},
    {"CellphoneFactory", "HighMan", 6000},
    {"CarFatory", "HighMan", 8000},
    {"SmallBank", "LowCom", 30000},
    {"JewelryFirm", "HighRes", 25000},
    {"MediaCenter", "MidOffice", 30000},
    {"HighTechTower", "MidOffice", 60000},
    {"QuillmoorBank", "MidCom", -1},
    {"FinancialCenter", "HighCom", -1},
    {"TechBuilding", "HighOffice", -1},
    {"GlobalCenter", "HighOffice", -1},
    {"CloudTower", "HighOffice", -1},
    {"MonumentTower", "HighOffice", -1},
    {"FirmamentTower", "HighOffice", -1},
    {"DiamondTower", "HighOffice", -1},
    {"SpiralTower", "HighOffice", -1},
}};

const BuildLimitManager::Limit* BuildLimitManager::Find(std::string_view type) {
    for (const Limit& limit : BuildLimits) {
        if (limit.type == type) return &limit;
    }
    return nullptr;
}

float BuildLimitManager::GetBuildLimit(std::string_view BlockType, const state::GameData& city) {
    const Limit* limit = Find(BlockType);
    if (!limit) return 99999.0f;
    if (limit->needValue == -1.0f) return 1.0f;
    // With goods of 2000 low, 1500 mid and 3000 high tech, "FlourMill" gets 6500 / 3000, floored
    // to 2, so 3 copies; "Refinery" gets 4500 / 5000, floored to 0, so 1.
    return std::floor(Measure(BlockType, city) / limit->needValue) + 1.0f;
}

}  // namespace veltrane::construction
