#pragma once

#include "game/game_context.h"
#include "localisation/composed_text_rules.h"
#include "localisation/text_context.h"
#include "tables/table_value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::localisation {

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

// The coloured line of the effect figures of a building catalogue or facility record; empty
// when it has none. Facilities add their commute time, uncoloured. A record without
// "Effect", "LandValueEffect" and "PollutionEffect" (and "EffectName" when "Effect" is not 0,
// "TrafficTime" for a facility) throws tables::TableReadError.
std::string GeneraEffectText(const tables::TableRecord& data, bool isFacility, const TextContext& texts);

// "<building> effects: " followed by the effect line.
std::string ComposedEffectLine(std::string_view name, std::string_view effectLine, const TextContext& texts);

// The terrain bonus line of an industry that needs a terrain, with "{Value}" left for the effect
// page to fill with the tile's bonus.
std::string TerrainBonusText(std::string_view terrain, const TextContext& texts);
inline constexpr std::string_view kTerrainBonusKey = "邻接{NeedTerrianType}，产量+{Value}%";

// The table of the catalogue's buildings, the zones, terrain, districts, competitions and
// special effects, and the table of the facilities, composed in the language of `texts`.
EffectTooltipTable BuildZoneEffectTable(const ComposedTextRules& rules, const TextContext& texts);
EffectTooltipTable BuildFacilityEffectTable(const TextContext& texts);

// The tables of one game context, composed in its language at the last rebuild; empty before
// the first. A rebuild puts new tables in place; a reader holding the old ones keeps them intact.
struct EffectTooltips {
    std::shared_ptr<const EffectTooltipTable> zones = std::make_shared<EffectTooltipTable>();
    std::shared_ptr<const EffectTooltipTable> facilities = std::make_shared<EffectTooltipTable>();
};

// The special effects that the effect rules cast by kind rather than by a building's name; a
// tile's effect list holds each by its name ("Gov" on the tiles around the city hall).
enum class GuihuaSpecialEffectEnum : int32_t { NearRes, NearCom, NearMan, NearOffice, NearFarm, BigPark, Gov };
std::string_view NameOf(GuihuaSpecialEffectEnum effect);

class GuihuaEffectData {
public:
    // The figure of one near effect (NearRes to NearFarm).
    static constexpr float NearValueAdd = 5.0f;
    static std::shared_ptr<const EffectTooltipTable> Data(game::GameContext& context);
    static void GeneraEffectData(game::GameContext& context, const ComposedTextRules& rules = GameTextRules());
};

class FacilitiesEffectData {
public:
    static std::shared_ptr<const EffectTooltipTable> Data(game::GameContext& context);
    static void GeneraEffectData(game::GameContext& context);
};

// Rebuilds both tables of the context in its language. The game-scene build calls it, and so does
// the language switch, so that facility lines follow the new language as building lines do.
void RebuildEffectTooltips(game::GameContext& context, const ComposedTextRules& rules = GameTextRules());

}  // namespace veltrane::localisation
