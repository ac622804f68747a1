/*
 * Derives building lists and lookups from the catalogue and answers questions about block types
 * and tiles. The same record tests feed two stores: Fill writes a registry that its owner can
 * rebuild, while RecordIndex keeps a program-wide index for the rules that receive no registry.
 * Prices, unlocking and tile progress go through that index by name. The remaining functions
 * compare type names with fixed lists and turn tile figures into text.
 */
#include "tables/block_static_data.h"

#include "tables/big_build_static_data.h"
#include "tables/facilities_static_data.h"
#include "tables/game_constants.h"

#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

namespace veltrane::tables {
namespace {

// Zones share the catalogue with buildings and differ by the Type "FuncArea". Both the registry
// and the index use these two tests, which keeps their answers alike.
bool IsBuildingRecord(const TableRecord& record) { return record.Text("Type") != "FuncArea"; }
bool IsUniqueRecord(const TableRecord& record) { return IsBuildingRecord(record) && record.Float32("Income") > 0.0f; }

// Empties every container before filling, so a second run on the same registry gives the same
// content instead of doubling the lists. The lists hold views, not copies, so the table texts must
// outlive the registry.
void Fill(BlockRegistry& registry) {
    registry.FacilitiesTypeList.clear();
    registry.BigBuildingTypeList.clear();
    registry.AllBuildingList.Clear();
    registry.AllBlockType.clear();
    registry.UniqueBuildingList.Clear();
    registry.EduBuildingList.clear();
    registry.BuildingEletricCache.Clear();
    registry.BuildingWaterCache.Clear();
    registry.BuildingProductRecord.Clear();
    registry.ProduceFromBuildingDict.Clear();

    for (const TableCategory& category : FacilitiesStaticData::AllData()) {
        registry.FacilitiesTypeList.push_back(category.name);
    }
    BigBuildStaticData::ForEachRecord([&](const TableRecord& record) {
        const std::string_view name = record.Text("Name");
        const std::string_view type = record.Text("Type");
        registry.AllBlockType.push_back(name);
        registry.BuildingEletricCache.TryAdd(name, record.Float32("Eletric"));
        registry.BuildingWaterCache.TryAdd(name, record.Float32("Water"));
        if (IsBuildingRecord(record)) {
            registry.AllBuildingList.Add(name);
            if (type == "Edu") {
                registry.EduBuildingList.push_back(name);
            }
            if (IsUniqueRecord(record)) {
                registry.UniqueBuildingList.Add(name);
            }
        }
        // Records without a product are left out of both maps. Catalogue order matters here: where
        // several buildings share a first product, the earliest one is its producer, as in
        // FirstProducer.
        if (const std::string_view product = BlockStaticData::FirstProduct(record); !product.empty()) {
            registry.BuildingProductRecord.TryAdd(name, product);
            registry.ProduceFromBuildingDict.TryAdd(product, name);
        }
    });
}

// Catalogue names never change while the program runs, so the index over them is built
// once and every later lookup is a single hash probe.
// A catalogue record by name, with what the passes ask of it for every tile every day.
struct IndexedRecord {
    // Points into the catalogue's own storage, so the records must stay where they are.
    const TableRecord* record;
    bool building;
    bool unique;
};

const std::unordered_map<std::string_view, IndexedRecord>& RecordIndex() {
    static const std::unordered_map<std::string_view, IndexedRecord> index = [] {
        std::unordered_map<std::string_view, IndexedRecord> built;
        BigBuildStaticData::ForEachRecord([&](const TableRecord& record) {
            // emplace keeps the entry already present, so the first record wins if a name occurs
            // twice.
            built.emplace(record.Text("Name"), IndexedRecord{&record, IsBuildingRecord(record), IsUniqueRecord(record)});
        });
        return built;
    }();
    return index;
}

}  // namespace

std::string_view BlockTypeName(BlockTypeEnum type) {
    switch (type) {
        case BlockTypeEnum::Res:
            return "Res";
        case BlockTypeEnum::Com:
            return "Com";
        case BlockTypeEnum::Man:
            return "Man";
        case BlockTypeEnum::Office:
            return "Office";
        case BlockTypeEnum::Gov:
            return "Gov";
        case BlockTypeEnum::Farm:
            return "Farm";
        case BlockTypeEnum::BigPark:
            return "BigPark";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return {};
}

BlockRegistry::BlockRegistry() { Fill(*this); }

void BlockStaticData::GeneraList(BlockRegistry& registry) { Fill(registry); }

const TableRecord& BlockStaticData::FindBigBuildingData(std::string_view name) {
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const TableRecord kEmpty;
    const auto& index = RecordIndex();
    const auto found = index.find(name);
    return found == index.end() ? kEmpty : *found->second.record;
}

bool BlockStaticData::IsCatalogueBuilding(std::string_view name) {
    const auto& index = RecordIndex();
    const auto found = index.find(name);
    return found != index.end() && !found->second.record->Empty() && found->second.building;
}

bool BlockStaticData::IsUniqueBuilding(std::string_view name) {
    const auto& index = RecordIndex();
    const auto found = index.find(name);
    return found != index.end() && !found->second.record->Empty() && found->second.unique;
}

std::string_view BlockStaticData::FirstProducer(std::string_view product) {
    std::string_view producer;
    BigBuildStaticData::ForEachRecord([&](const TableRecord& record) {
        // The walk cannot stop early, so the test for an empty producer keeps the first match from
        // being overwritten. The test on product matters too: FirstProduct gives "" for a record
        // without products, which an empty query would otherwise match.
        if (producer.empty() && !product.empty() && FirstProduct(record) == product) producer = record.Text("Name");
    });
    return producer;
}

std::string_view BlockStaticData::FirstProduct(const TableRecord& record) {
    if (record.Empty() || record.IsNull("Products")) {
        return {};
    }
    const auto products = record.TextList("Products");
    return products.empty() ? std::string_view() : products.front();
}

bool BlockStaticData::IsAllowedOnTerrain(std::string_view type, std::string_view terrain) {
    if (terrain == "Plain") {
        // "OilWell" is tested first because it stands in both the seaside and the sea list and
        // would be refused here. "Matou" shows the usual case: refused on "Plain" and "Sea",
        // accepted on "Seaside".
        return type == "OilWell" || !(Contains(MountainBuildingList, type) || Contains(SeasideBuildingList, type) ||
                                      Contains(SeaBuildingList, type));
    }
    // Matches part of the name, so every kind of mountain terrain follows one rule; the other
    // terrains need the exact name.
    if (terrain.find("Mountain") != std::string_view::npos) {
        return Contains(MountainBuildingList, type);
    }
    if (terrain == "Sea") {
        return Contains(SeaBuildingList, type);
    }
    if (terrain == "Seaside") {
        return Contains(SeasideBuildingList, type);
    }
    return false;
}

float BlockStaticData::GetBuildingCost(std::string_view type, std::int32_t difficulty) {
    // Sends every name containing "Man" to the industrial zone's record, so those names need no
    // price of their own.
    const std::string_view priced = type.find("Man") != std::string_view::npos ? ManString : type;
    const float cost = FindBigBuildingData(priced).Float32("Cost");
    if (difficulty == kDifficultyEasy) {
        return cost * DifficultyRates::EasyDifficulty_BuildCostDownRate;
    }
    if (difficulty == kDifficultyHard) {
        return cost * DifficultyRates::HardDifficulty_BuildCostUpRate;
    }
    // Any difficulty other than easy and hard pays the catalogue price unchanged.
    return cost;
}

float BlockStaticData::ReturnDensityByWealthLevel(std::int32_t densityLevel, std::string_view /*wealthLevel*/) {
    switch (densityLevel) {
        case 1:
            // Rounded down so that the capacity is a whole number.
            return std::floor(DensityCapacity::Density1);
        case 2:
            return std::floor(DensityCapacity::Density2);
        case 3:
            return std::floor(DensityCapacity::Density3);
        case 4:
            return std::floor(DensityCapacity::Density4);
        default:
            return 0.0f;
    }
}

bool BlockStaticData::IsUnLock(std::string_view type, const state::GameData& city, bool allUnlocked,
                               const ResearchProgress& research) {
    // Comes before the catalogue lookup, so a type passing here never has its record read, and
    // even a name outside the catalogue gets true.
    if (allUnlocked || research.HaveExchange(type)) {
        return true;
    }
    const std::int32_t level = FindBigBuildingData(type).Int32("UnlockLevel");
    // -1 marks a type that research unlocks; the city level then plays no part. Otherwise reaching
    // the level is enough: UnlockLevel 3 opens at city level 3.
    if (level == -1) {
        return research.ResearchFinishCheck(type);
    }
    return city.NowCityLevel >= level;
}

float BlockStaticData::BlockLimitValue(const state::TileData& tile, std::int32_t bonusLevel) {
    // The sum must lie within 1 to 4, as any other level gives 0. MaxLevel 2 with a bonus of 1
    // reads level 3, a capacity of 3000.
    return ReturnDensityByWealthLevel(tile.MaxLevel + bonusLevel, tile.WealthLevel.view());
}

float BlockStaticData::BlockProgressValue(const state::TileData& tile) {
    const std::string_view type = tile.BlockType.view();
    if (type == ResString) {
        return tile.PopulationStatic;
    }
    if (type == ComString) {
        return tile.LocalCom;
    }
    if (type == ManString) {
        return tile.LocalGood;
    }
    if (type == OfficeString) {
        return tile.LocalOffice;
    }
    // "Gov" is named separately because the catalogue has no record for it. The index lookup comes
    // last, so the base zones are settled by plain text comparison.
    if (type == "Gov" || IsCatalogueBuilding(type)) {
        return 1.0f;
    }
    return 0.0f;
}

float BlockStaticData::BlockRealUseValue(const state::TileData& tile) {
    // Offices and buildings fall through to 0, although BlockProgressValue gives them a figure.
    // For housing, 120 in OutForWork yields 240.
    const std::string_view type = tile.BlockType.view();
    if (type == ResString) {
        return tile.OutForWork * 2.0f;
    }
    if (type == ComString) {
        return tile.ComeForCom;
    }
    if (type == ManString) {
        return tile.OutputGoods;
    }
    return 0.0f;
}

std::string BlockStaticData::BlockTypeProgressString(std::string_view type, const TextLookup& texts) {
    const std::string_view key = BlockTypeProgressKey(type);
    // Types without a unit word stop here, so the translator is never asked for an empty key.
    return key.empty() ? std::string() : texts.Translate(key);
}

std::string BlockStaticData::BlockTextSuffix(std::string_view blockName, std::string_view text,
                                             const TextLookup& texts) {
    return std::string(text) + BlockTypeProgressString(blockName, texts);
}

std::string BlockStaticData::BlockProgressString(const state::TileData& tile, const TextLookup& texts) {
    // Cut towards zero as an int32; NaN reads as 0 and figures beyond the range stop at its ends.
    const float value = BlockProgressValue(tile);
    std::int32_t whole = 0;
    // The limit is 2^31, which float holds exactly, while the largest int32, 2147483647, would
    // round up to it. Hence >= here but < below: -2^31 itself still fits an int32.
    if (value >= 2147483648.0f) {
        whole = std::numeric_limits<std::int32_t>::max();
    } else if (value < -2147483648.0f) {
        // NaN fails both comparisons and so reaches the isnan test, which leaves whole at 0.
        whole = std::numeric_limits<std::int32_t>::min();
    } else if (!std::isnan(value)) {
        // The cast is defined only for values within range, which the branches above ensure; 123.9
        // becomes 123.
        whole = static_cast<std::int32_t>(value);
    }
    return BlockTextSuffix(tile.BlockType.view(), std::to_string(whole), texts);
}

// The words returned are lookup keys for the translator as well as readable text, so changing one
// here means changing the translation entry with it.
std::string_view BlockStaticData::BlockTypeProgressKey(std::string_view type) {
    if (type == ResString) {
        return "人口";
    }
    if (type == ComString) {
        return "商业";
    }
    if (type == ManString) {
        return "商品";
    }
    if (type == OfficeString) {
        return "办公";
    }
    return {};
}

std::int32_t BlockStaticData::FacilitiesNumMax(std::string_view blockType) { return blockType == "Gov" ? 4 : 3; }

}  // namespace veltrane::tables
