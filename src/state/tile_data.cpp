/*
 * Answers questions about one map cell and applies small changes to it, working directly on the
 * tile's own members. Lookups of missing produce or demand give 0, and the effect and tech lists
 * go through the shared text-list helpers, so names compare exactly. The list of flow records is
 * assembled from addresses on each call, so changes made through it reach the tile itself.
 */
#include "state/tile_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "state/economy_records.h"
#include "state/text_lists.h"

namespace veltrane::state {
namespace {

// Truncates toward zero; NaN gives 0 and values beyond int32 stop at its ends.
int32_t TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    // 2147483648 is 2 to the power 31 and exact as a float, while the largest int32 is not, so the
    // test uses >=. The lower end is itself a valid int32 and passes through to the cast.
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

std::array<float, 3> TileData::GetPositon() const { return {PosX, PosY, 0.0f}; }

std::vector<int32_t> TileData::CorXY() const { return {TruncateToInt(CorX), TruncateToInt(CorY)}; }

bool TileData::IsLand() const { return !(TerrainType == "None" || TerrainType.Contains("Sea")); }

bool TileData::IsNearSea() const { return TerrainEffectDic->contains("Seaside"); }

bool TileData::IsNearMountain() const { return TerrainEffectDic->contains("Mountain"); }

void TileData::HappinessChange(float PeopleNum) {
    Happiness += PeopleNum;
    if (Happiness > 100.0f) Happiness = 100.0f;
    if (Happiness < 0.0f) Happiness = 0.0f;
}

std::string TileData::BlockType_WithWealthLevel() const {
    for (std::string_view zone : kZoneTypes) {
        // A null or empty wealth level adds nothing, so a "Res" tile without one gives plain
        // "Res".
        if (BlockType == zone) return WealthLevel.str() + BlockType.str();
    }
    return BlockType.str();
}

bool TileData::IsNoBuildTile() const {
    return BlockType == "none" && HaveFacilities->empty() && GuihuaSpecialEffectList->empty();
}

void TileData::ChangePeopleStatic(float PeopleNum) {
    float sum = PopulationStatic + PeopleNum;
    // Taking 8 from 5 leaves 0; a NaN sum also fails the test and becomes 0.
    PopulationStatic = sum > 0.0f ? sum : 0.0f;
}

float TileData::TotalAgePeople(int32_t MinAge, int32_t MaxAge) const {
    float total = 0.0f;
    for (const auto& [age, people] : *PopulationData) {
        if (age < MinAge || age > MaxAge) continue;
        for (const auto& [key, value] : *people) total += value;
    }
    return total;
}

std::array<FlowRecord*, kFlowRecordCount> TileData::GetAllRecordList() {
    std::array<FlowRecord*, kFlowRecordCount> records{};
    for (size_t i = 0; i < kFlowRecordCount; ++i) records[i] = &RecordAt(i);
    return records;
}

std::array<const FlowRecord*, kFlowRecordCount> TileData::GetAllRecordList() const {
    // The non-const version only collects addresses, so nothing is written through the cast.
    const auto records = const_cast<TileData*>(this)->GetAllRecordList();
    std::array<const FlowRecord*, kFlowRecordCount> shown{};
    std::copy(records.begin(), records.end(), shown.begin());
    return shown;
}

float TileData::WealthLevelNum() const {
    if (WealthLevel == "High") return 3.0f;
    if (WealthLevel == "Mid") return 2.0f;
    return 1.0f;
}

float TileData::GetLocalProduce(std::string_view ProductName) const {
    return LocalProduceDict->value_or(ProductName, 0.0f);
}

void TileData::AddLocalProduce(std::string_view ProductName, float Value, TradeData* trade) {
    (*LocalProduceDict)[ProductName] += Value;
    // The supply is entered under the block type, not the product name, so the caller must pass
    // the trade record of this very product.
    if (trade) trade->ModifySupplyFrom(BlockType.view(), Value);
}

float TileData::GetLocalDemand(std::string_view ProductName) const {
    return LocalDemandDict->value_or(ProductName, 0.0f);
}

void TileData::AddLocalDemand(std::string_view ProductName, float Value) { (*LocalDemandDict)[ProductName] += Value; }

void TileData::AddEffectList(std::string_view EffectName, int32_t Count) {
    auto& effects = *GuihuaSpecialEffectList;
    // The count is widened to 64 bits so that it compares as signed: a negative Count adds
    // nothing, and one occurrence with a Count of 3 gains two.
    for (auto have = static_cast<int64_t>(HaveStringCount(GuihuaSpecialEffectList, EffectName)); have < Count; ++have) {
        effects.emplace_back(EffectName);
    }
    auto& distinct = *GuihuaSpecialEffectList_NoRepeat;
    if (!ListHolds(GuihuaSpecialEffectList_NoRepeat, EffectName)) distinct.emplace_back(EffectName);
}

void TileData::RemoveEffectList(std::string_view EffectName) { RemoveFirstText(GuihuaSpecialEffectList, EffectName); }

void TileData::AddTech(std::string_view TechName) {
    if (!ListHolds(HaveTech, TechName)) HaveTech->emplace_back(TechName);
}

void TileData::RemoveTech(std::string_view TechName) { RemoveFirstText(HaveTech, TechName); }

}  // namespace veltrane::state
