#pragma once

#include "localisation/text_context.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::localisation {

// The effect columns of a building catalogue or facility record.
struct EffectFigures {
    float effect = 0;
    std::string effectName;  // the service the effect gives ("Safe"); read only when effect is not 0
    float landValueEffect = 0;
    float pollutionEffect = 0;
    float trafficTime = 0;  // facilities only
};

// One line of the tile window's effect page: an icon and its text. The text is either composed
// already, in the language of the moment it was built, or a text key that the page translates
// and fills when it shows the line.
struct EffectTooltip {
    std::string iconPath;
    std::string effectText;
};

// Effect name -> tooltip, in the order the entries were added.
class EffectTooltipTable {
public:
    // Adding a name twice is a fault of the sources; the table keeps the first entry and says so.
    bool Add(std::string name, EffectTooltip tooltip);
    const EffectTooltip* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, EffectTooltip>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, EffectTooltip>> entries_;
};

// What the effect tables are built from: the building catalogue and the facility table in their
// order, and the figures of the simulation and the economy that the lines quote.
struct EffectTableSources {
    struct Building {
        std::string name;
        EffectFigures figures;
    };
    struct Facility {
        std::string type;  // its category; "Administration" bureaux share the star icon
        std::string name;
        EffectFigures figures;
    };
    struct Bonus {
        std::string district;
        float percent = 0;
    };

    std::vector<Building> catalogue;  // every category in order, every record in list order
    std::vector<Facility> facilities;
    float lowTechManPollution = 60;
    float midTechManPollution = 30;
    float minusLandPricePerPollution = 1;
    std::vector<std::pair<std::string, int>> competitionAwards;        // type, commute points
    std::vector<std::pair<std::string, std::string>> terrainIndustries;  // industry, the terrain it needs
    std::vector<std::string> districtKinds;                            // district kinds in table order
    std::vector<Bonus> districtIncome;
    std::vector<Bonus> districtJobs;
    std::vector<Bonus> districtProduction;
};

// The coloured line of one record's effect figures; empty when it has none. Facilities add their
// commute time, uncoloured.
std::string GeneraEffectText(const EffectFigures& figures, bool isFacility, const TextContext& texts);

// "<building> effects: " followed by the effect line.
std::string ComposedEffectLine(std::string_view name, std::string_view effectLine, const TextContext& texts);

// The terrain bonus line of an industry that needs a terrain, with "{Value}" left for the effect
// page to fill with the tile's bonus.
std::string TerrainBonusText(std::string_view terrain, const TextContext& texts);
inline constexpr std::string_view kTerrainBonusKey = "邻接{NeedTerrianType}，产量+{Value}%";

// The tables of buildings, zones, terrain, districts, competitions and special effects, and of
// facilities, composed in the language of `texts`.
EffectTooltipTable BuildZoneEffectTable(const EffectTableSources& sources, const TextContext& texts);
EffectTooltipTable BuildFacilityEffectTable(const EffectTableSources& sources, const TextContext& texts);

// The game's current tables. A rebuild puts new tables in place; a reader holding the old ones
// keeps them intact.
class GuihuaEffectData {
public:
    static std::shared_ptr<const EffectTooltipTable> Data();
    static void GeneraEffectData(const EffectTableSources& sources);
};

class FacilitiesEffectData {
public:
    static std::shared_ptr<const EffectTooltipTable> Data();
    static void GeneraEffectData(const EffectTableSources& sources);
};

// Rebuilds both tables in the current language. The game-scene build calls it, and so does the
// language switch, so that facility lines follow the new language as building lines do.
void RebuildEffectTooltips(const EffectTableSources& sources);

}  // namespace veltrane::localisation
