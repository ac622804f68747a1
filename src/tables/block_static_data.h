#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"
#include "tables/name_map.h"
#include "tables/table_value.h"
#include "tables/text_lookup.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace veltrane::tables {

// The base kinds of block; their names are the type texts tiles hold.
enum class BlockTypeEnum { Res, Com, Man, Office, Gov, Farm, BigPark };

std::string_view BlockTypeName(BlockTypeEnum type);

// What the registry derives from the building catalogue and the facility table. It is a part of
// the game context (BlockStaticData::Registry), made from the catalogue at once so that every
// reader (the repair of old saves among them) sees the same content whichever scene ran first.
struct BlockRegistry {
    BlockRegistry();

    std::vector<std::string_view> FacilitiesTypeList;
    // Read by the zoning window outside zone mode; nothing fills it.
    std::vector<std::string_view> BigBuildingTypeList;
    // Every catalogue building (not the zones), in catalogue order.
    NameList AllBuildingList;
    // Every catalogue name, zones included, in catalogue order.
    std::vector<std::string_view> AllBlockType;
    // Buildings with an income, in catalogue order.
    NameList UniqueBuildingList;
    std::vector<std::string_view> EduBuildingList;
    NameMap<float> BuildingEletricCache;
    NameMap<float> BuildingWaterCache;
    // Building -> its first product, and product -> the first building that makes it.
    NameMap<std::string_view> BuildingProductRecord;
    NameMap<std::string_view> ProduceFromBuildingDict;
};

// What the unlock test needs of the research rules and the development-point shop.
class ResearchProgress {
public:
    virtual ~ResearchProgress() = default;
    // Whether the city's research item of that name is finished.
    virtual bool ResearchFinishCheck(std::string_view name) const = 0;
    // Whether the city bought the building of that name in the development-point shop.
    virtual bool HaveExchange(std::string_view /*name*/) const { return false; }
};

// The registry of block types: the fixed classifying lists, the registry derived from
// the catalogue, and the lookup of catalogue records by name.
struct BlockStaticData {
    static constexpr std::string_view ResString = "Res";
    static constexpr std::string_view ComString = "Com";
    static constexpr std::string_view ManString = "Man";
    static constexpr std::string_view OfficeString = "Office";

    static constexpr std::array<std::string_view, 4> FuncAreaList{"Res", "Com", "Man", "Office"};
    static constexpr std::array<std::string_view, 10> CanReachList{
        "Res", "LowRes", "MidRes", "HighRes", "Man", "SmallHotel", "MidHotel", "BigHotel", "Matou", "Buoy"};
    static constexpr std::array<std::string_view, 2> TransportList{"Matou", "Tunnel"};
    static constexpr std::array<std::string_view, 1> MountainType{"Traffic"};
    static constexpr std::array<std::string_view, 1> MountainBuildingList{"Tunnel"};
    static constexpr std::array<std::string_view, 2> SeasideType{"Industry", "Traffic"};
    static constexpr std::array<std::string_view, 2> SeasideBuildingList{"Matou", "OilWell"};
    static constexpr std::array<std::string_view, 2> SeaType{"Industry", "Traffic"};
    static constexpr std::array<std::string_view, 2> SeaBuildingList{"Buoy", "OilWell"};
    static constexpr std::array<std::string_view, 3> IconBuildingList{"Matou", "Buoy", "Tunnel"};

    // Whether `name` is one of `list`. Inline: the passes ask it of every tile, most often of the
    // short fixed lists above, whose names the compiler then compares in place.
    static bool Contains(std::span<const std::string_view> list, std::string_view name) {
        for (const std::string_view item : list) {
            if (item == name) return true;
        }
        return false;
    }
    static bool IsFuncArea(std::string_view type) { return Contains(FuncAreaList, type); }

    // Rebuilds a registry (each game context's, a part listed above this library, which knows no
    // context) from the catalogue and the facility table; each game scene does this at its
    // start. The content is the same every time.
    static void GeneraList(BlockRegistry& registry);

    // The catalogue record named `name`, or an empty record for a name the catalogue
    // lacks ("none", "Gov", "Res", "Com", "Office"). Records are the catalogue's own.
    static const TableRecord& FindBigBuildingData(std::string_view name);

    // What the registry holds, asked of the catalogue itself by the rules that take no game
    // context (code that has one reads the context's registry).
    // Whether `name` is a building of the catalogue (a record whose Type is not "FuncArea"):
    // what the registry's AllBuildingList holds.
    static bool IsCatalogueBuilding(std::string_view name);
    // Whether `name` is a catalogue building with an income (UniqueBuildingList).
    static bool IsUniqueBuilding(std::string_view name);
    // The first of the record's Products, or "" when it has none: the product that the
    // registry's BuildingProductRecord gives its name.
    static std::string_view FirstProduct(const TableRecord& record);
    // The first catalogue name, in catalogue order, whose first product is `product`, or ""
    // (ProduceFromBuildingDict).
    static std::string_view FirstProducer(std::string_view product);

    // Whether a type may be built on a terrain: plain land takes every type except the
    // mountain, seaside and sea buildings ("OilWell" excepted), a terrain whose name holds
    // "Mountain" only the mountain buildings, "Sea" and "Seaside" only their own.
    static bool IsAllowedOnTerrain(std::string_view type, std::string_view terrain);

    // Whether the city may build the type: always with the developer switch "all buildings
    // unlocked" (SystemData.BuildingUnlock_V2) or once the city bought it with development
    // points; a type unlocked by research when its item is finished; any other from its unlock
    // level on. Throws TableReadError for a name outside the catalogue.
    static bool IsUnLock(std::string_view type, const state::GameData& city, bool allUnlocked,
                         const ResearchProgress& research);

    // The build price of a type in the city, by its difficulty.
    static float GetBuildingCost(std::string_view type, const state::GameData& city) {
        return GetBuildingCost(type, city.GameDifficulty);
    }
    // The build price of a type on a difficulty (-1 easy, 0 normal, 1 hard). Any type whose
    // name holds "Man" costs what the industrial zone costs. Throws TableReadError for a
    // name outside the catalogue.
    static float GetBuildingCost(std::string_view type, std::int32_t difficulty);

    // The capacity of a zone tile at a density level: 500, 1500, 3000, 6000 for levels 1
    // to 4, 0 for any other level; the wealth level plays no part.
    static float ReturnDensityByWealthLevel(std::int32_t densityLevel, std::string_view wealthLevel);

    // A zone tile's capacity at its maximum density level plus `bonusLevel`.
    static float BlockLimitValue(const state::TileData& tile, std::int32_t bonusLevel);
    // How much of its capacity a tile holds: residents, shopping, goods or office size by
    // zone; 1 for the city hall and every catalogue building; 0 otherwise.
    static float BlockProgressValue(const state::TileData& tile);
    // What a zone tile actually uses: twice its commuters, its shoppers or its goods.
    static float BlockRealUseValue(const state::TileData& tile);

    // The text key of a zone base type's unit word ("Res" -> "人口", ...), "" for others.
    static std::string_view BlockTypeProgressKey(std::string_view type);
    // The unit word in the player's language; "" for types other than the zone types.
    static std::string BlockTypeProgressString(std::string_view type, const TextLookup& texts);
    // `text` followed directly by the unit word of `blockName`.
    static std::string BlockTextSuffix(std::string_view blockName, std::string_view text, const TextLookup& texts);
    // The tile's progress as a whole number followed by its unit word ("123人口").
    static std::string BlockProgressString(const state::TileData& tile, const TextLookup& texts);

    // Facility slots of a tile: 4 on the city hall, 3 elsewhere.
    static std::int32_t FacilitiesNumMax(std::string_view blockType);
    static std::int32_t FacilitiesNumMax(const state::TileData& tile) { return FacilitiesNumMax(tile.BlockType.view()); }
};

}  // namespace veltrane::tables
