/*
 * Builds the tooltip tables for effects on the map, one for zones, large buildings and districts
 * and one for facilities. GeneraEffectText turns the effect columns of a record into a coloured
 * line, the two Build functions collect such lines with fixed entries under a name and an icon,
 * and the GeneraEffectData methods store the finished tables in the game context. Composed texts
 * are translated while a table is built, so a change of language or rules calls for
 * RebuildEffectTooltips. Within a table the first entry of a name stays, which makes the order of
 * the additions matter.
 */
#include "localisation/effect_texts.h"

#include "localisation/language_data.h"
#include "localisation/text_markup.h"
#include "tables/big_build_static_data.h"
#include "tables/facilities_static_data.h"

#include <cstdio>

namespace veltrane::localisation {
namespace {

constexpr std::string_view kGreen = "<Color=#6BDA7C>";
constexpr std::string_view kRed = "<Color=#DA7B6B>";
constexpr std::string_view kClose = "</Color>";

// Only a positive value gets a sign added here; zero and negative values are left to FigureText.
std::string Signed(float value) {
    std::string text = value > 0 ? "+" : "";
    text += FigureText(value);
    return text;
}

// Null means that the list has no bonus for the district. The pointer leads into `bonuses` and
// must not outlive it.
const ComposedTextRules::Bonus* FindBonus(const std::vector<ComposedTextRules::Bonus>& bonuses,
                                          std::string_view district) {
    for (const auto& bonus : bonuses) {
        if (bonus.district == district) {
            return &bonus;
        }
    }
    return nullptr;
}

// Chinese and Japanese lists take the ideographic comma; the other languages a comma and a blank.
std::string_view ListSeparator(const TextContext& texts) {
    const std::string_view language = texts.Language();
    return language == "SC" || language == "TC" || language == "JP" || language == "General" ? "，" : ", ";
}

}  // namespace

// A repeated name is refused and reported on stderr, and the table stays as it was. The builders
// lean on this order, so an entry meant to win has to be added first.
bool EffectTooltipTable::Add(std::string name, EffectTooltip tooltip) {
    if (Find(name) != nullptr) {
        std::fprintf(stderr, "effect tooltips: %s added twice, the first entry stays\n", name.c_str());
        return false;
    }
    entries_.emplace_back(std::move(name), std::move(tooltip));
    return true;
}

// A linear search by exact name. The pointer leads into the table's own entries, so a caller must
// keep the table alive while using it.
const EffectTooltip* EffectTooltipTable::Find(std::string_view name) const {
    for (const auto& [key, tooltip] : entries_) {
        if (key == name) {
            return &tooltip;
        }
    }
    return nullptr;
}

// Writes the non-zero effects in a fixed order: the record's own effect, land price, pollution
// and, for facilities, commute time. A record whose effects are all 0 gives an empty string, which
// both table builders take as a sign to add no entry.
std::string GeneraEffectText(const tables::TableRecord& data, bool isFacility, const TextContext& texts) {
    const float effect = data.Float32("Effect");
    const float landValue = data.Float32("LandValueEffect");
    const float pollution = data.Float32("PollutionEffect");
    const std::string blank(texts.Blank());
    std::string line;
    // Empty until a part has been written, so the line never starts with a blank. With Effect 0,
    // LandValueEffect 5 and PollutionEffect 3, the land price comes first without a blank and the
    // pollution follows with one.
    std::string_view separator;
    if (effect != 0) {
        line += std::string(kGreen) + texts.T(data.Text("EffectName")) + blank + Signed(effect) + std::string(kClose);
        separator = " ";
    }
    if (landValue != 0) {
        line += std::string(kGreen) + std::string(separator) + texts.T("地价") + blank + Signed(landValue) +
                std::string(kClose);
        separator = " ";
    }
    if (pollution != 0) {
        // The colour goes with the kind of effect and not with its sign: pollution is red, the
        // record's effect and the land price green.
        line += std::string(kRed) + std::string(separator) + texts.T("污染") + blank + Signed(pollution) +
                std::string(kClose);
        separator = " ";
    }
    // "TrafficTime" is read only here, so records that are not facilities need not have the
    // column. This part carries no colour tag.
    if (isFacility) {
        const float trafficTime = data.Float32("TrafficTime");
        if (trafficTime != 0) {
            line += std::string(separator) + texts.T("通勤时间") + blank + Signed(trafficTime);
        }
    }
    return line;
}

// The effect line is appended as it is, since GeneraEffectText has already translated and coloured
// it.
std::string ComposedEffectLine(std::string_view name, std::string_view effectLine, const TextContext& texts) {
    return ReplaceAll(texts.T("{BuildingName}影响: "), "{BuildingName}", texts.T(name)) + std::string(effectLine);
}

std::string_view NameOf(GuihuaSpecialEffectEnum effect) {
    constexpr std::string_view kNames[] = {"NearRes", "NearCom", "NearMan", "NearOffice", "NearFarm", "BigPark", "Gov"};
    // The value of the enumerator is the index, so the names must stand in the order of
    // GuihuaSpecialEffectEnum, and a new enumerator needs its name at the same place.
    return kNames[static_cast<std::size_t>(effect)];
}

std::string TerrainBonusText(std::string_view terrain, const TextContext& texts) {
    return ReplaceAll(texts.T(kTerrainBonusKey), "{NeedTerrianType}", texts.T(terrain));
}

EffectTooltipTable BuildZoneEffectTable(const ComposedTextRules& rules, const TextContext& texts) {
    EffectTooltipTable table;
    tables::BigBuildStaticData::ForEachRecord([&](const tables::TableRecord& building) {
        const std::string name(building.Text("Name"));
        // The research lab and the trade centre have fixed entries of their own below.
        if (name == "ResearchLab" || name == "TradeCenter") {
            // Without this skip a generated entry would come first, and Add would refuse the fixed
            // one.
            return;
        }
        const std::string line = GeneraEffectText(building, false, texts);
        if (!line.empty()) {
            table.Add(name, {"Building/" + name, ComposedEffectLine(name, line, texts)});
        }
    });
    const std::pair<const char*, float> industrialZones[] = {
        {"LowMan", rules.lowTechManPollution},
        {"MidMan", rules.midTechManPollution},
    };
    for (const auto& [zone, pollution] : industrialZones) {
        std::string text = texts.T("{ZoneName}影响，污染+{Value}(地价-{Value2})");
        text = ReplaceAll(std::move(text), "{ZoneName}", texts.T(zone));
        text = ReplaceAll(std::move(text), "{Value}", FigureText(pollution));
        // With the game's rules "LowMan" shows pollution 60 and a land price loss of 60 * 1 = 60.
        text = ReplaceAll(std::move(text), "{Value2}", FigureText(pollution * rules.minusLandPricePerPollution));
        // The zone is a plain character pointer here; the string_view makes the comparison go by
        // its text and not by its address.
        table.Add(zone, {std::string("Building/") + (std::string_view(zone) == "LowMan" ? "Man1_1" : "Man2_1"), text});
    }
    for (const auto& [type, points] : rules.competitionAwards) {
        std::string text = ReplaceAll(texts.T("赢取过{RaceType}第一名，通勤点数+{Points}"), "{RaceType}", texts.T(type));
        // "ResRace3" carries 3 commute points in the game's rules and shows them as +3.
        table.Add(type, {"Icon/BigMap/Star", ReplaceAll(std::move(text), "{Points}", std::to_string(points))});
    }
    // The fixed entries are stored as written, without a call to T, and placeholders such as
    // "{GovNum}" further down stay open in the table.
    table.Add("BesideSea", {"Map/Sea", "一线海景，地价+50%"});
    table.Add("BesideMountain", {"Map/Mountain", "天然氧吧，健康+5(受到污染后失效)"});
    for (const auto& [industry, terrain] : rules.terrainIndustries) {
        // The suffix keeps the terrain bonus apart from an entry under the building's own name:
        // "FishingPier" becomes "FishingPierBonus" with the icon "Map/Seaside".
        table.Add(industry + "Bonus", {"Map/" + terrain, TerrainBonusText(terrain, texts)});
    }
    table.Add("CommunityStreet", {"Icon/BigMap/Star", "社区商业街: 税收+200"});
    table.Add("CreativePark", {"Icon/BigMap/Star", "创意园区: 税收+600"});
    for (const std::string& kind : rules.districtKinds) {
        // The community street and the creative park have their fixed entries from just above;
        // composing them again would only be refused by Add with a message.
        if (table.Find(kind) != nullptr) {
            continue;
        }
        std::string parts;
        const std::pair<const std::vector<ComposedTextRules::Bonus>*, const char*> bonuses[] = {
            {&rules.districtIncome, "税收"},
            {&rules.districtJobs, "工作岗位"},
            {&rules.districtProduction, "产量"},
        };
        for (const auto& [list, label] : bonuses) {
            if (const auto* bonus = FindBonus(*list, kind)) {
                // "CBD" is in the income and the job lists, so it reads tax +40%, separator, jobs
                // +40%. "FisheryArea" is only in the production list and gets a single part
                // without a separator.
                parts += (parts.empty() ? "" : std::string(ListSeparator(texts))) + texts.T(label) + "+" +
                         FigureText(bonus->percent) + "%";
            }
        }
        table.Add(kind, {"Icon/BigMap/Star", texts.T(kind) + ": " + parts});
    }
    table.Add("FarmPollution", {"Icon/BigMap/Star", "受到污染减产，收入-{Value}%(1点污染降低1%收入)"});
    table.Add("Gov", {"Building/Gov", "市政厅影响，地价+{GovNum}，最低市长评分不低于{MayorScore}"});
    table.Add("ResearchLab", {"Building/ResearchLab", "研究所影响，地价+{LabNum}"});
    table.Add("TradeCenter", {"Building/TradeCenter", "贸易中心影响，地价+{TradeNum}"});
    table.Add("MonumentTowerAll",
              {"Building/MonumentTower", "纪念碑塔全局影响，<Color=#6BDA7C>地价+{MonumentTowerNum}</Color>"});
    return table;
}

// Works like the zone table, but over the facility categories and with the commute time included.
EffectTooltipTable BuildFacilityEffectTable(const TextContext& texts) {
    EffectTooltipTable table;
    for (const tables::TableCategory& category : tables::FacilitiesStaticData::AllData()) {
        for (const tables::TableRecord& facility : category.records) {
            const std::string name(facility.Text("Name"));
            const std::string line = GeneraEffectText(facility, true, texts);
            if (!line.empty()) {
                // The bureaux of the city hall share the star icon.
                const std::string icon =
                    facility.Text("Type") == "Administration" ? "Icon/BigMap/Star" : "Icon/BigMap/" + name;
                table.Add(name, {icon, ComposedEffectLine(name, line, texts)});
            }
        }
    }
    // Added last, so a tunnel entry generated from a record with effects would stay in its place.
    table.Add("Tunnel", {"Icon/BigMap/Tunnel", "可通过山体"});
    return table;
}

// Hands out shared ownership: a caller that holds the table keeps its old texts intact when a
// rebuild puts a new table in the context.
std::shared_ptr<const EffectTooltipTable> GuihuaEffectData::Data(game::GameContext& context) {
    return context.Get<EffectTooltips>().zones;
}

// Builds a new table in the current language and swaps the pointer; the table already in use is
// not altered.
void GuihuaEffectData::GeneraEffectData(game::GameContext& context, const ComposedTextRules& rules) {
    context.Get<EffectTooltips>().zones =
        std::make_shared<EffectTooltipTable>(BuildZoneEffectTable(rules, LanguageOf(context).Current()));
}

std::shared_ptr<const EffectTooltipTable> FacilitiesEffectData::Data(game::GameContext& context) {
    return context.Get<EffectTooltips>().facilities;
}

void FacilitiesEffectData::GeneraEffectData(game::GameContext& context) {
    context.Get<EffectTooltips>().facilities =
        std::make_shared<EffectTooltipTable>(BuildFacilityEffectTable(LanguageOf(context).Current()));
}

// Renews both tables, so that zones and facilities do not end up in different languages.
void RebuildEffectTooltips(game::GameContext& context, const ComposedTextRules& rules) {
    GuihuaEffectData::GeneraEffectData(context, rules);
    FacilitiesEffectData::GeneraEffectData(context);
}

}  // namespace veltrane::localisation
