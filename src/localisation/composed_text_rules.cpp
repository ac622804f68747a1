/*
 * Fills in the figures that the building descriptions and effect tooltips quote. Build assembles
 * the value, with AwardPoints deriving the points of a competition from its name, and
 * GameTextRules hands out one shared read-only copy. The names are compared exactly with those in
 * the tables and in the text code, so a name spelled differently here finds nothing and its
 * sentence is dropped.
 */
#include "localisation/composed_text_rules.h"

#include <string_view>

namespace veltrane::localisation {
namespace {

// 1 to 4 by the level in the type's name.
int AwardPoints(std::string_view type) {
    for (int level = 1; level <= 4; ++level) {
        // "ResRace3" contains "Race3" and gives 3; a name without a level falls through to 1.
        if (type.find("Race" + std::to_string(level)) != std::string_view::npos) {
            return level;
        }
    }
    return 1;
}

ComposedTextRules Build() {
    ComposedTextRules rules;
    rules.terrainIndustries = {{"FishingPier", "Seaside"}, {"Sawmill", "Mountain"}};
    rules.resourcesNeeded = {"Silicon", "Iron", "Oil"};
    // Building, zone, output per further building. GetBuildingInfo prints a line only for positive
    // values, so the -1 entries add no text there.
    rules.buildLimits = {
        {"FlourMill", "LowMan", 3000},        {"FurnitureFactory", "LowMan", 3000}, {"CanningFactory", "LowMan", 3000},
        {"Refinery", "MidMan", 5000},         {"SteelWorks", "MidMan", 5000},       {"ChipFactory", "HighMan", 5000},
        {"CellphoneFactory", "HighMan", 6000}, {"CarFatory", "HighMan", 8000},      {"SmallBank", "LowCom", 30000},
        {"JewelryFirm", "HighRes", 25000},    {"MediaCenter", "MidOffice", 30000},  {"HighTechTower", "MidOffice", 60000},
        {"QuillmoorBank", "MidCom", -1},      {"FinancialCenter", "HighCom", -1},   {"TechBuilding", "HighOffice", -1},
        {"GlobalCenter", "HighOffice", -1},   {"CloudTower", "HighOffice", -1},     {"MonumentTower", "HighOffice", -1},
        {"FirmamentTower", "HighOffice", -1}, {"DiamondTower", "HighOffice", -1},   {"SpiralTower", "HighOffice", -1},
    };
    rules.nuclearLandPriceShare = 0.75f;
    rules.lowTechManPollution = 60;
    rules.midTechManPollution = 30;
    // The land price lost per point of pollution; at 1, the 60 points of "LowMan" are quoted as a
    // loss of 60.
    rules.minusLandPricePerPollution = 1;
    // The level is the outer loop, so the list runs through the four zones of level 1 before level
    // 2 starts, sixteen entries in all.
    for (const char* level : {"1", "2", "3", "4"}) {
        for (const char* zone : {"Res", "Com", "Man", "Office"}) {
            const std::string type = std::string(zone) + "Race" + level;
            rules.competitionAwards.emplace_back(type, AwardPoints(type));
        }
    }
    rules.districtKinds = {"CommunityStreet", "CreativePark", "TradeArea",     "LuxuryCom",       "LuxuryRes",
                           "FisheryArea",     "ForestryArea", "AgricultureArea", "MineArea",      "SiMineArea",
                           "OilArea",         "CellPhoneArea", "CarArea",        "InnovationValley", "CBD"};
    // Percentages, not shares: 20 is shown as "+20%". A district may stand in several lists, as
    // "CBD" does with 40 here and 40 under jobs, and its tooltip then names both.
    rules.districtIncome = {{"CommunityStreet", 20}, {"CreativePark", 20}, {"TradeArea", 25},
                            {"LuxuryCom", 30},       {"LuxuryRes", 25},    {"InnovationValley", 25},
                            {"SmallCBD", 30},        {"CBD", 40},          {"SuperCBD", 50}};
    // These eight share one figure, 20 percent more production.
    for (const char* district : {"FisheryArea", "ForestryArea", "AgricultureArea", "MineArea", "SiMineArea", "OilArea",
                                 "CellPhoneArea", "CarArea"}) {
        rules.districtProduction.push_back({district, 20});
    }
    rules.districtJobs = {{"InnovationValley", 25}, {"SmallCBD", 30}, {"CBD", 40}, {"SuperCBD", 50}};
    return rules;
}

}  // namespace

const ComposedTextRules& GameTextRules() {
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // the initialisation of a local static is thread-safe.
    static const ComposedTextRules rules = Build();
    return rules;
}

}  // namespace veltrane::localisation
