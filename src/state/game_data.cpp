/*
 * Carries out the city's bookkeeping on its registries, queues, totals and notice lists. Small
 * local helpers do the registry and queue work, and the member functions choose which collection
 * they act on. The queries look a key up without creating it and fall back to 0, false, -1 or an
 * empty list, while the edits create a missing entry. Nothing here reaches beyond the city's own
 * data.
 */
#include "state/game_data.h"

#include <algorithm>

#include "state/text_lists.h"
#include <array>

namespace veltrane::state {
namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The search before the push keeps an id single, and erase keeps the order of the rest: removing 7
// from 4, 7, 9 leaves 4, 9. HaveTradeCenter depends on that order, since it looks at the front id.
void ChangeRegistry(Map<std::string, List<int32_t>>& registry, std::string_view key, int32_t id, bool add) {
    std::vector<int32_t>& ids = *(*registry)[key];
    auto it = std::find(ids.begin(), ids.end(), id);
    if (add && it == ids.end()) {
        ids.push_back(id);
    } else if (!add && it != ids.end()) {
        ids.erase(it);
    }
}

int32_t RegistryCount(const Map<std::string, List<int32_t>>& registry, std::string_view key) {
    const List<int32_t>* ids = registry->find(key);
    return ids ? static_cast<int32_t>((*ids)->size()) : 0;
}

// The set answers whether an id is waiting without a walk along the list. Both must hold the same
// ids: one left behind in the set alone could not be queued again.
void AddToQueue(List<int32_t>& list, Set<int32_t>& set, int32_t id) {
    if (set->contains(id)) return;
    set->insert(id);
    list->push_back(id);
}

// Erasing one match is enough, because AddToQueue does not put an id in twice.
void RemoveFromQueue(List<int32_t>& list, Set<int32_t>& set, int32_t id) {
    set->erase(id);
    auto& ids = *list;
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

}  // namespace

// School is a case-sensitive substring test, so "HighSchool" matches, while the other kinds need
// the exact name. None of the exact names contains "School", so the order of the tests changes no
// result today; it would for a new name that does.
std::optional<CoverKind> CoverKindOfBlockType(std::string_view name) {
    if (IsOneOf(name, {"BusStop", "SubwayStation"})) return CoverKind::Transport;
    if (name.find("School") != std::string_view::npos) return CoverKind::School;
    if (IsOneOf(name, {"Police", "BigPolice"})) return CoverKind::Police;
    if (IsOneOf(name, {"Xiaofangju", "BigXiaofangju"})) return CoverKind::FireStation;
    if (IsOneOf(name, {"Hospital", "BigHospital"})) return CoverKind::Hospital;
    if (IsOneOf(name, {"StreetPark", "LeisurePark", "TechnologyPark", "MonumentTower"})) return CoverKind::Park;
    return std::nullopt;
}

void GameData::ChangeBlockTypeRecordDict(std::string_view KeyName, int32_t ID, bool IsAdd) {
    ChangeRegistry(BlockTypeRecordDict, KeyName, ID, IsAdd);
}

void GameData::ChangeBlockTypeRecordDict_Close(std::string_view KeyName, int32_t ID, bool IsAdd) {
    ChangeRegistry(BlockTypeRecordDict_Close, KeyName, ID, IsAdd);
}

// The fallback list is static so that the returned reference stays valid after the call.
const std::vector<int32_t>& GameData::GetBlockTypeRecordList(std::string_view KeyName) const {
    static const std::vector<int32_t> kNone;
    const List<int32_t>* ids = BlockTypeRecordDict->find(KeyName);
    return ids ? **ids : kNone;
}

int32_t GameData::GetBlockTypeRecordCount_All(std::string_view KeyName) const {
    return RegistryCount(BlockTypeRecordDict, KeyName);
}

// The early return keeps a type that has closed ids but no registry entry at 0; the subtraction
// alone would give -2 for two closed ids.
int32_t GameData::GetBlockTypeRecordCount_UnActice(std::string_view KeyName) const {
    if (!BlockTypeRecordDict->contains(KeyName)) return 0;
    return RegistryCount(BlockTypeRecordDict, KeyName) - RegistryCount(BlockTypeRecordDict_Close, KeyName);
}

// A null BlockType gives -1 whatever the lookup found. The position counts from 0 in order of
// registration and shifts when an earlier tile leaves: in 4, 7, 9 tile 9 is at 2, and at 1 once 4
// is removed.
int32_t GameData::GetBlockTypeRecordIndex(const TileData& Tile) const {
    const List<int32_t>* ids = BlockTypeRecordDict->find(Tile.BlockType.view());
    if (!ids || Tile.BlockType.IsNull()) return -1;
    auto it = std::find((*ids)->begin(), (*ids)->end(), Tile.ID);
    return it == (*ids)->end() ? -1 : static_cast<int32_t>(it - (*ids)->begin());
}

// Only the front id counts: a usable second centre does not help while the first is skipped. A
// missing map or an id without a tile gives false.
bool GameData::HaveTradeCenter() const {
    const std::vector<int32_t>& centres = GetBlockTypeRecordList("TradeCenter");
    if (centres.empty() || !mapData) return false;
    Ref<TileData> first = mapData->ReturnTileByID(centres.front());
    return first && !first->SkipCheck();
}

void GameData::AddWaitForCheckCanReachTileID_Transport(int32_t ID) {
    AddToQueue(WaitForCheckCanReachTileID_Transport, WaitForCheckCanReachTileID_Transport_Hash, ID);
}

void GameData::AddWaitForCheckCanReachTileID(int32_t ID) {
    AddToQueue(WaitForCheckCanReachTileID, WaitForCheckCanReachTileID_Hash, ID);
}

void GameData::RemoveWaitForCheckCanReachTileID_Transport(int32_t ID) {
    RemoveFromQueue(WaitForCheckCanReachTileID_Transport, WaitForCheckCanReachTileID_Transport_Hash, ID);
}

void GameData::RemoveWaitForCheckCanReachTileID(int32_t ID) {
    RemoveFromQueue(WaitForCheckCanReachTileID, WaitForCheckCanReachTileID_Hash, ID);
}

float GameData::GetTotalProduce(std::string_view ProductName) const {
    return TotalProduceDict->value_or(ProductName, 0.0f);
}

float GameData::GetTotalDemand(std::string_view ProductName) const {
    return TotalDemandDict->value_or(ProductName, 0.0f);
}

float GameData::GetTotalQuality(std::string_view ProductName) const {
    return TotalQualityDict->value_or(ProductName, 0.0f);
}

float GameData::GetTotalMaintainCost(std::string_view ProductName) const {
    return TotalMaintainCostDict->value_or(ProductName, 0.0f);
}

void GameData::ModifyTotalDemand(std::string_view ProductName, float Value) {
    TotalDemandDict->insert_or_assign(ProductName, Value);
}

void GameData::ModifyTotalQuality(std::string_view ProductName, float Value) {
    TotalQualityDict->insert_or_assign(ProductName, Value);
}

void GameData::ModifyTotalMaintainCost(std::string_view ProductName, float Value) {
    TotalMaintainCostDict->insert_or_assign(ProductName, Value);
}

// The key must be spelled "Eletric" exactly as here; totals stored under another spelling would
// read as 0.
float GameData::PowerRest() const { return std::max(GetTotalProduce("Eletric") - GetTotalDemand("Eletric"), 0.0f); }

float GameData::WaterRest() const { return std::max(GetTotalProduce("Water") - GetTotalDemand("Water"), 0.0f); }

// The index takes the same Ref, not a copy, so a change to the record shows through both the list
// and the index.
bool GameData::AddString_To_DataDict(const Ref<TradeData>& Data) {
    if (!Data) return false;
    return TradeDataString_To_DataDict->try_emplace(Data->ProductName.view(), Data);
}

void GameData::AddTradeContractDataList_Sign(std::string_view key) {
    if (!ListHolds(TradeContractDataStringList_Sign, key)) TradeContractDataStringList_Sign->emplace_back(key);
}

void GameData::AddListOneTimeEventData(std::string_view EventName) {
    if (!ListHolds(ListOneTimeEventData, EventName)) ListOneTimeEventData->emplace_back(EventName);
}

// Drops repeats but does not empty the list: A, B, A, C, B becomes A, B, C, the first of each text
// keeping its place.
void GameData::ClearListOneTimeEventData() {
    std::vector<Text> distinct;
    for (const Text& text : *ListOneTimeEventData) {
        if (std::find(distinct.begin(), distinct.end(), text) == distinct.end()) distinct.push_back(text);
    }
    ListOneTimeEventData = std::move(distinct);
}

bool GameData::GetSyncAllUpgradeDictValue(std::string_view KeyName) const {
    return SyncAllUpgradeDict->value_or(KeyName, false);
}

void GameData::SetSyncAllUpgradeDictValue(std::string_view KeyName, bool BoolValue) {
    SyncAllUpgradeDict->insert_or_assign(KeyName, BoolValue);
}

void GameData::UpdateCityDevPoint(float point) { CityDevPoint = std::max(CityDevPoint + point, 0.0f); }

void GameData::UpdateCitizenHonor(float honor) { CitizenHonor = std::max(CitizenHonor + honor, 0.0f); }

}  // namespace veltrane::state
