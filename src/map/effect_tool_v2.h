#pragma once

#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/map_hooks.h"
#include "map/map_view.h"
#include "state/game_data.h"
#include "state/tile_data.h"
#include "tables/table_value.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace veltrane::map {

// Industries whose output depends on a terrain beside them, and that terrain.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> NeedTerrianIndustry{{
    {"FishingPier", "Seaside"},
    {"Sawmill", "Mountain"},
}};

// What every built tile spreads over the tiles around it. Each tile keeps the names of whatever
// covers it (GuihuaSpecialEffectList, one entry per source) and derives its service levels and
// industrial pollution from the distinct names. A change of what a tile spreads is wrapped by its
// caller: CalEffect(tile, false) on the old state, the change, CalEffect(tile, true) on the new.
class EffectTool_V2 {
public:
    static constexpr int32_t GovEffectRange = 3;
    static constexpr std::array<std::string_view, 8> PublicServiceUpgradeList{
        "Patrols", "PoliceTraining", "FireTraining", "LargeFireCar",
        "EmergencyMedical", "InternationalEquipment", "DoubleDeckBus", "HighSpeedSubway"};

    EffectTool_V2(state::GameData& city, const CityMap& map, const EffectRangeIDData& ranges, MapView& view,
                  const EconomyQueries& economy)
        : city_(city), map_(map), ranges_(ranges), view_(view), economy_(economy) {}

    // Whether the tile's content spreads its effects now: something built, open and not a
    // blueprint, not under construction, and not a zone still waiting for its first building. A
    // built zone whose density was raised waits with AllowBuild as well, while its building still
    // stands; its raised ceiling (MaxLevel above NowLevel) tells it from a zone never built.
    // Every push and withdrawal asks this, so a source pushed n times is withdrawn n times.
    static bool Spreads(const state::TileData& tile);

    // Rebuilds every tile's effects from what stands on the map, then re-derives every tile. The
    // names a tile held before keep their order, so a city opened again holds the lists of the
    // city played on.
    void UpdateAllEffect();
    // Pushes (IsAdd) or withdraws everything the tile spreads over its range.
    void CalEffect(state::TileData& tile, bool IsAdd);
    // Re-derives one tile's distinct names, service levels and industrial pollution from its list.
    void TileEffectUpdate(state::TileData& tile);

    // The rings a block type covers: the city hall's, or the catalogue's "EffectRange". Throws
    // tables::TableReadError for a type outside the catalogue.
    static int32_t ReturnEffectRange(std::string_view BlockType);
    // Appends the name until the tile's list holds Count copies; the distinct list is left alone.
    static void AddEffect(state::TileData& tile, int32_t Count, std::string_view EffectName);

private:
    static void RecordEffectValue(state::TileData& tile, const tables::TableRecord& record);
    int32_t UpgradeEffect(state::TileData& tile, std::vector<std::string_view>& names, int32_t range) const;
    float ResearchEffect(std::string_view name) const { return CallHook(economy_.ResearchEffect, name); }

    state::GameData& city_;
    const CityMap& map_;
    const EffectRangeIDData& ranges_;
    MapView& view_;
    const EconomyQueries& economy_;
};

// The facility helpers of the tile pages and the map objects.
struct FacilitiesTool {
    // The facility's record, or null for a name that is no facility.
    static const tables::TableRecord* FindFacilities(std::string_view FacilitiesName);
    // Refreshes the small facility icon of the tile's object.
    static void GeneraSmallIcon(const state::TileData& tile, MapView& view) { view.GeneraSmallIcon(tile); }
    // A facility's icon bears the facility's name.
    static std::string_view ReturnSmallIconName(std::string_view FacilityName) { return FacilityName; }
};

}  // namespace veltrane::map
