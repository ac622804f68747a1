#pragma once

#include "localisation/effect_texts.h"
#include "localisation/text_context.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::localisation {

// The columns of a building catalogue record that its description reads.
struct BuildingRecord {
    std::string name;
    std::string type;         // its category in the catalogue
    std::string description;  // a text key; may hold {ProduceValue}, {SourceName} and {Num}
    std::vector<std::string> products;
    std::vector<float> productsValue;
    float income = 0;
    int effectRange = 0;
    EffectFigures figures;
};

// What the description needs to know beyond the record, from the trade, build-limit and
// land-price rules of the game.
struct BuildingDescriptionFacts {
    struct BuildLimit {
        std::string building;
        std::string zone;   // the zone kind whose output allows one more ("LowCom", "MidMan")
        float value = 0;    // output per further building; -1 allows a single one
    };

    std::vector<std::pair<std::string, std::string>> terrainIndustries;    // industry, the terrain it needs
    std::vector<std::string> resourcesNeeded;                              // "Silicon", "Iron", "Oil"
    std::vector<std::pair<std::string, std::string>> producerOfResource;   // resource, the building that mines it
    std::vector<BuildLimit> buildLimits;
    std::vector<std::string> uniqueBuildings;
    std::function<float(std::string_view building)> minimumLandPrice;      // land price at density level 1
    float nuclearLandPriceFactor = 0.75f;
    // The short number form of the number formatter, no decimals and no plus sign.
    std::function<std::string(float value, const TextContext& texts)> shortNumber;
};

// The full description of a zone or building for the build menu's information panel, in the
// language of `texts`. `pageCategory` is the category the build page shows: it decides whether
// "{Num}" is the building's income.
std::string GetBuildingInfo(const BuildingRecord& record, std::string_view pageCategory,
                            const BuildingDescriptionFacts& facts, const TextContext& texts);

}  // namespace veltrane::localisation
