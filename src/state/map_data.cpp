/*
 * Builds a map's tile grid and derives its lookups, counts, totals and price order from
 * TileDataList. Each rebuild clears its old results and walks that list, skipping null entries.
 * The lookups and the sorted list share the tiles with it, so they need rebuilding when tiles are
 * added or removed, or when a value they are keyed or sorted by changes.
 */
#include "state/map_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "state/map_constants.h"

namespace veltrane::state {
namespace {

// Writes the shortest text that reads back as the same float, so 3.0 becomes "3". The end comes
// from the returned pointer because to_chars writes no terminator.
void AppendShortest(std::string& out, float v) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

// Highest land price first; NaN prices last; equal prices by tile id, so that every run
// walks the tiles in the same order.
bool HigherLandPrice(const Ref<TileData>& a, const Ref<TileData>& b) {
    // NaN is settled before prices are compared, since every ordering test against it is false and
    // would break the strict weak ordering std::stable_sort requires. Two NaN prices fall through
    // to the id.
    bool aNan = std::isnan(a->LandPrice);
    bool bNan = std::isnan(b->LandPrice);
    if (aNan != bNan) return bNan;
    if (!aNan && a->LandPrice != b->LandPrice) return a->LandPrice > b->LandPrice;
    return a->ID < b->ID;
}

}  // namespace

std::string MapData::GridKey(float x, float y) {
    std::string key;
    AppendShortest(key, x);
    key.push_back('+');
    AppendShortest(key, y);
    return key;
}

bool MapData::TileDataListInit(int32_t size) {
    if (size < 0 || size >= kMapSizeCount) return false;
    auto& tiles = *TileDataList;
    tiles.clear();
    Size = size;
    // Half extents around the middle cell. Size 0 asks for 56 by 14, giving 27 and 6, so the loops
    // cover -27 to 27 and -6 to 6: 55 by 13, or 715 tiles.
    const int32_t hx = (kMapSizeColumns[static_cast<std::size_t>(size)] - 1) / 2;
    const int32_t hy = (kMapSizeRows[static_cast<std::size_t>(size)] - 1) / 2;
    tiles.reserve(static_cast<std::size_t>((2 * hx + 1) * (2 * hy + 1)));
    for (int32_t i = -hx; i <= hx; ++i) {
        for (int32_t j = -hy; j <= hy; ++j) {
            auto tile = std::make_shared<TileData>();
            tile->CorX = static_cast<float>(i);
            tile->CorY = static_cast<float>(j);
            // The id is the tile's place in the list, running up each column before the next: at
            // size 0, (-27, -6) is 0 and (-26, -6) is 13.
            tile->ID = static_cast<int32_t>(tiles.size());
            tile->PosX = kXGap * static_cast<float>(i);
            tile->PosY = kYGap * static_cast<float>(j);
            // The remainder is -1 for negative odd columns, so the test is against 0, not 1. Cell
            // (-3, 2) lands at 3.0 - 0.75 = 2.25.
            if (i % 2 != 0) tile->PosY -= kYGap / 2.0f;
            tile->TerrainType = "Sea";
            tiles.push_back(std::move(tile));
        }
    }
    return GeneraQuickData();
}

bool MapData::GeneraQuickData() {
    auto& byKeyId = *Cor_To_IDList;
    auto& byKey = *Cor_To_TileData;
    auto& byId = *ID_To_TileData;
    byKeyId.clear();
    byKey.clear();
    byId.clear();
    for (const Ref<TileData>& tile : *TileDataList) {
        if (!tile) continue;
        std::string key = GridKey(tile->CorX, tile->CorY);
        // Both keys are checked before anything is inserted, so the three lookups hold the same
        // tiles even when a duplicate stops the rebuild.
        if (byKey.contains(key) || byId.contains(tile->ID)) return false;
        byKeyId.try_emplace(key, tile->ID);
        byKey.try_emplace(key, tile);
        byId.try_emplace(tile->ID, tile);
    }
    return true;
}

Ref<TileData> MapData::ReturnTileByID(int32_t ID) const {
    // A filled lookup answers alone, without falling back to the list, so a tile added since the
    // last GeneraQuickData is not found. Callers must be ready for null here and for a blank tile
    // when the lookup is empty.
    if (!ID_To_TileData->empty()) {
        const Ref<TileData>* tile = ID_To_TileData->find(ID);
        return tile ? *tile : nullptr;
    }
    for (const Ref<TileData>& tile : *TileDataList) {
        if (tile && tile->ID == ID) return tile;
    }
    return std::make_shared<TileData>();
}

Ref<TileData> MapData::ReturnTileByXY(std::span<const int32_t> XY) const {
    if (XY.size() < 2) return nullptr;
    const float x = static_cast<float>(XY[0]);
    const float y = static_cast<float>(XY[1]);
    if (!Cor_To_TileData->empty()) {
        // The integers went through float so that the key is spelled exactly as GeneraQuickData
        // spelled it from CorX and CorY.
        const Ref<TileData>* tile = Cor_To_TileData->find(GridKey(x, y));
        return tile ? *tile : nullptr;
    }
    for (const Ref<TileData>& tile : *TileDataList) {
        if (tile && tile->CorX == x && tile->CorY == y) return tile;
    }
    return std::make_shared<TileData>();
}

bool MapData::TileTypeCount() {
    SeaCount = OilCount = UnSeaCount = PlantCount = 0;
    CanBuildArea = 0.0f;
    LakeCount = MountainCount = IronCount = SiliconCount = 0;
    for (const Ref<TileData>& tile : *TileDataList) {
        if (!tile) continue;
        std::string_view terrain = tile->TerrainType.view();
        const bool known = !tile->TerrainType.IsNull();
        // Seaside counts as sea here and again in UnSeaCount below, so one such tile adds 10 to
        // both LandArea and SeaArea, and 7.5 to CanBuildArea.
        if (known && (terrain == "Sea" || terrain == "Seaside")) {
            ++SeaCount;
        } else if (known && terrain == "Plain") {
            ++PlantCount;
        } else if (tile->TerrainType.Contains("Mountain")) {
            ++MountainCount;
            // Any name containing "Mountain" is reduced to the one CanBuildPercent knows, giving
            // 3.5 of buildable area.
            terrain = "Mountain";
        }
        if (!known || (terrain != "Sea" && terrain != "None")) ++UnSeaCount;
        if (tile->ResourceType == "Oil") ++OilCount;
        if (tile->ResourceType == "Iron") ++IronCount;
        if (tile->ResourceType == "Silicon") ++SiliconCount;
        std::optional<float> share = known ? CanBuildPercent(terrain) : std::nullopt;
        if (!share) return false;
        CanBuildArea += *share * static_cast<float>(kAreaPerGrid);
    }
    // Reached only when every terrain was known; after a failure both areas keep their former
    // values.
    LandArea = static_cast<float>(UnSeaCount * kAreaPerGrid);
    SeaArea = static_cast<float>(SeaCount * kAreaPerGrid);
    return true;
}

void MapData::UpdatePopulation() {
    Population = LowPopulation = LowWorkPopulation = 0.0f;
    MidPopulation = MidWorkPopulation = HighPopulation = HighWorkPopulation = 0.0f;
    for (const Ref<TileData>& tile : *TileDataList) {
        if (!tile) continue;
        // The total drops each tile's fraction while the wealth classes keep theirs: two "Low"
        // tiles of 10.6 give a Population of 20 and a LowPopulation of 21.2. A tile of any other
        // wealth level counts in the total alone.
        Population += std::trunc(tile->PopulationStatic);
        if (tile->WealthLevel == "Low") {
            LowPopulation += tile->PopulationStatic;
            LowWorkPopulation += tile->WorkAgePopulation;
        } else if (tile->WealthLevel == "Mid") {
            MidPopulation += tile->PopulationStatic;
            MidWorkPopulation += tile->WorkAgePopulation;
        } else if (tile->WealthLevel == "High") {
            HighPopulation += tile->PopulationStatic;
            HighWorkPopulation += tile->WorkAgePopulation;
        }
    }
}

void MapData::TileLandPriceSort() {
    auto& sorted = *LandPrice_SortedTiles;
    sorted.clear();
    for (const Ref<TileData>& tile : *TileDataList) {
        // Null entries are left out because the comparison dereferences both sides.
        if (tile) sorted.push_back(tile);
    }
    std::stable_sort(sorted.begin(), sorted.end(), HigherLandPrice);
}

}  // namespace veltrane::state
