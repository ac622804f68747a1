#pragma once

#include <string>
#include <utility>
#include <vector>

namespace veltrane::localisation {

// What the building descriptions and effect lines quote from the rules of trade, building
// limits, districts, competitions, pollution and land price. Those rules belong to code that
// comes after the texts in the build order, so the texts take them as a value and the
// callers hand them in; GameTextRules() holds the game's own.
struct ComposedTextRules {
    struct BuildLimit {
        std::string building;
        std::string zone;  // the zone kind whose output allows one more ("LowCom", "MidMan")
        float value = 0;   // output per further building; -1 allows a single one
    };
    struct Bonus {
        std::string district;
        float percent = 0;
    };

    std::vector<std::pair<std::string, std::string>> terrainIndustries;  // industry, the terrain it must adjoin
    std::vector<std::string> resourcesNeeded;                           // resources a producer must stand on
    std::vector<BuildLimit> buildLimits;
    float nuclearLandPriceShare = 0;  // share of land price lost around a nuclear plant
    float lowTechManPollution = 0;
    float midTechManPollution = 0;
    float minusLandPricePerPollution = 0;
    std::vector<std::pair<std::string, int>> competitionAwards;  // competition type, commute points for a win
    std::vector<std::string> districtKinds;                      // in the order the district search tries them
    std::vector<Bonus> districtIncome;
    std::vector<Bonus> districtJobs;
    std::vector<Bonus> districtProduction;
};

const ComposedTextRules& GameTextRules();

}  // namespace veltrane::localisation
