/*
 * Enters, changes, trims and removes the flows between tiles, working on the tile's own record and
 * on the paired record of the tile at the other end. The amount of an existing entry is written in
 * place, while adding or dropping a key goes through order_, which is handed the record's places
 * together with its entries. The removals ending in Later take the tile's own entry at once and
 * leave the twin to order_, so a pass that uses them has to finish with SettleUnlinks.
 * Counterparts that lose a flow also lose their trip paths, which were drawn from it.
 */
#include "map/tile_record_tool.h"

#include "game/trace.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace veltrane::map {
namespace {

// The consumer's need of a kind, and the total and gap that matching writes.
struct KindFields {
    float state::TileData::*need;
    float state::TileData::*total;
    float state::TileData::*gap;
};

// Indexed by the numeric value of FlowKind, so the rows must stay in the order of the enum:
// University is 5 and takes the sixth row.
constexpr std::array<KindFields, kFlowKindCount> kKindFields{{
    {&state::TileData::WorkAgePopulation, &state::TileData::OutForWork, &state::TileData::WorkGap},
    {&state::TileData::LocalGoodDemand, &state::TileData::GoodDemand_MeetByLocal, &state::TileData::GoodsGap},
    {&state::TileData::LocalComDemand, &state::TileData::OutForCom, &state::TileData::ComServiceGap},
    {&state::TileData::PrimaryPopulation, &state::TileData::OutForPrimarySchool, &state::TileData::PrimarySchoolGap},
    {&state::TileData::MiddlePopulation, &state::TileData::OutForMiddleSchool, &state::TileData::MiddleSchoolGap},
    {&state::TileData::UniversityPopulation, &state::TileData::OutForUniversity, &state::TileData::UniversityGap},
    {&state::TileData::TouristMax, &state::TileData::OutForHotel, &state::TileData::HotelGap},
}};

FlowEntries& Record(state::TileData& tile, size_t record) { return *tile.RecordAt(record); }

}  // namespace

// The tile's places of the record; a tile off the map keeps none.
PlacesOf TileRecordTool::Places(state::TileData& tile, size_t record) const {
    const size_t index = map_.FindIndexOf(tile);
    if (index == TileGrid::kNoIndex) return {};
    return PlacesAt(tile, index, record);
}

PlacesOf TileRecordTool::PlacesAt(state::TileData& tile, size_t index, size_t record) {
    // The slot numbers a record across the whole city: with fourteen records to a tile, record 5
    // of tile index 3 is slot 3 * 14 + 5 = 47, and TileOfSlot(47) gives 3 back.
    return {&tile.FlowRecordPlaces, static_cast<int32_t>(record), SlotOf(index, record)};
}

namespace {

// Copies the keys out first, so that a caller may erase from the same record while it walks the
// result; erasing inside a loop over the entries themselves would upset the iteration.
std::vector<int32_t> KeysWhere(const FlowEntries& entries, auto&& pick) {
    std::vector<int32_t> keys;
    for (const auto& [key, amount] : entries) {
        if (pick(key, amount)) keys.push_back(key);
    }
    return keys;
}

}  // namespace

void TileRecordTool::ChangeRecordValue(state::TileData& tile, size_t record, int32_t key, float change) {
    FlowEntries& entries = Record(tile, record);
    if (float* amount = entries.find(key)) {
        // An existing key keeps its position, so only the amount is written and order_ need not
        // hear of it. With 5 stored and a change of -8 the entry stays, at 0, until ClearZeroWork
        // takes it out.
        const float sum = *amount + change;
        *amount = sum <= 0 ? 0.0f : sum;
    } else {
        order_.Insert(Places(tile, record), entries, key, change);
    }
}

void TileRecordTool::SetRecordValue(state::TileData& tile, size_t record, int32_t key, float amount) {
    FlowEntries& entries = Record(tile, record);
    if (float* stored = entries.find(key)) {
        *stored = amount;
    } else {
        order_.Insert(Places(tile, record), entries, key, amount);
    }
}

void TileRecordTool::RemoveFlow(state::TileData& tile, size_t record, int32_t key) {
    order_.Erase(Places(tile, record), Record(tile, record), key);
    RemoveCounterpart(tile, record, key);
}

std::pair<PlacesOf, FlowEntries*> TileRecordTool::RecordAtIndex(size_t index, size_t record) const {
    state::TileData& tile = map_.Tile(index);
    return {PlacesAt(tile, index, record), &Record(tile, record)};
}

void TileRecordTool::RemoveCounterpart(const state::TileData& tile, size_t record, int32_t key) {
    const size_t index = map_.Grid().FindIndexOfId(key);
    if (index == TileGrid::kNoIndex) return;
    // Pairing flips the lowest bit, so records 0 and 1 answer each other, as do 6 and 7; the twin
    // is keyed by this tile's id.
    const auto [places, entries] = RecordAtIndex(index, PairedRecord(record));
    if (order_.Erase(places, *entries, tile.ID)) map_.Tile(index).TrafficPathRecord->clear();
}

void TileRecordTool::RemoveCounterpartLater(const state::TileData& tile, size_t record, int32_t key) {
    // Found by index: a removal put off touches nothing of a counterpart but its first.
    const size_t index = map_.Grid().FindIndexOfId(key);
    if (index == TileGrid::kNoIndex) return;
    const size_t paired = PairedRecord(record);
    // The lambda holds index and paired by reference, so it may be called only while EraseLater
    // runs and must not be stored.
    order_.EraseLater(SlotOf(index, paired), [&] { return RecordAtIndex(index, paired); }, tile.ID);
}

void TileRecordTool::SettleUnlinks() {
    order_.Settle();
    // Slots are known only after Settle has run. A tile may turn up once for each of its records
    // that lost keys; from the second time on its paths are already empty and it is passed over.
    for (const size_t slot : order_.TakeRecordsThatLostKeys()) {
        state::List<state::TextIdsPair>& paths = map_.Tile(TileOfSlot(slot)).TrafficPathRecord;
        if (paths->empty()) continue;
        spentPaths_.Add(std::move(*paths));
        // A moved-from vector need not be empty, and the empty test above relies on it being so.
        paths->clear();
    }
    spentPaths_.Release();
}

void TileRecordTool::ChangeFlow(FlowKind kind, state::TileData& consumer, state::TileData& supplier, float change) {
    // Both sides get the same change and the same clamp at 0, so amounts that were equal before
    // stay equal: 5 and 5 with -8 become 0 and 0.
    ChangeRecordValue(consumer, ConsumerRecord(kind), supplier.ID, change);
    ChangeRecordValue(supplier, SupplierRecord(kind), consumer.ID, change);
}

void TileRecordTool::MatchOutForRecord(state::TileData& consumer, FlowKind kind, SupplyMap& alreadySupply,
                                       const SupplyMap& canSupply) {
    const KindFields& fields = kKindFields[static_cast<size_t>(kind)];
    const float need = consumer.*fields.need;
    FlowEntries& out = Record(consumer, ConsumerRecord(kind));

    // sum adds up what was claimed, not what was kept, so a shortfall at one supplier is not
    // passed on to the next. With a need of 10, entries of 6.7 and 5.2 and free capacities of 4
    // and 9, the first claims 6 and keeps 4; the second claims 5, is cut to 10 - 6 = 4 and keeps
    // 4. The total is 8 and the gap 2.
    float sum = 0;
    // Each entry is read once, before it is trimmed in place.
    for (auto& [supplier, amount] : out) {
        float claim = std::floor(amount);
        if (sum + claim > need) claim = need - sum;
        float& used = alreadySupply[supplier];
        // A supplier missing from canSupply has capacity 0. Its entry is trimmed to 0 but stays in
        // the record, so no position shifts during the loop.
        const float capacity = canSupply.value_or(supplier, 0.0f);
        const float kept = std::min(std::max(capacity - used, 0.0f), claim);
        used += kept;
        sum += claim;
        if (kept != amount) amount = kept;
    }

    // The suppliers' records lie far apart: each is found, then looked up, for all of them in
    // turn before any is written, so the processor fetches them side by side. Writing one
    // supplier's record moves nothing in another's.
    const size_t supplierRecord = SupplierRecord(kind);
    // twins_[i] belongs to entry i of out, and the loops below match them by that index, so out
    // must neither gain nor lose an entry until the amounts are written.
    twins_.clear();
    for (const auto& [supplierId, amount] : out) {
        state::TileData* supplier = map_.TileById(supplierId);
        twins_.push_back({supplier, supplier ? &Record(*supplier, supplierRecord) : nullptr, state::PositionIndex::npos});
    }
    // Every twin is looked up by the consumer's id: one hash, and each lookup's slot and entry
    // fetched some twins ahead of it.
    const size_t hash = FlowEntries::HashOf(consumer.ID);
    constexpr size_t kSlotsAhead = 16;
    constexpr size_t kEntriesAhead = 8;
    const auto ahead = [&](size_t i) { return i < twins_.size() ? twins_[i].entries : nullptr; };
    // The slot is asked for earlier than the entry: for twin 20 the slot is fetched at i = 4 and
    // the entry at i = 12, and the lookup comes at i = 20. Past the end, ahead returns null and
    // nothing is fetched.
    for (size_t i = 0; i < twins_.size(); ++i) {
        if (const FlowEntries* later = ahead(i + kSlotsAhead)) later->PrefetchSlot(hash);
        if (const FlowEntries* later = ahead(i + kEntriesAhead)) later->PrefetchEntry(hash);
        if (twins_[i].entries) twins_[i].position = twins_[i].entries->positionOf(consumer.ID, hash);
    }
    float total = 0;
    for (size_t i = 0; i < twins_.size(); ++i) {
        const float amount = out.entries()[i].second;
        total += amount;
        const Twin& twin = twins_[i];
        if (!twin.entries) continue;
        // The position found above still holds, because a supplier is a key of out only once and
        // so no earlier insert went into this record. A missing twin is entered here, which
        // restores the pair.
        if (twin.position != state::PositionIndex::npos) {
            twin.entries->begin()[static_cast<std::ptrdiff_t>(twin.position)].second = amount;
        } else {
            order_.Insert(Places(*twin.supplier, supplierRecord), *twin.entries, consumer.ID, amount);
        }
    }
    const float old = consumer.*fields.total;
    consumer.*fields.total = total;
    consumer.*fields.gap = std::max(need - total, 0.0f);
    // The totals are compared exactly. When amounts only shift between suppliers and the total
    // comes out the same, the paths are kept.
    if (old != total) consumer.TrafficPathRecord->clear();
}

void TileRecordTool::ClearRecord(state::TileData& tile, size_t record) {
    order_.Clear(Places(tile, record), Record(tile, record));
}

void TileRecordTool::UnlinkRecord(state::TileData& tile, size_t record) { Unlink(tile, record, false); }

void TileRecordTool::UnlinkRecordLater(state::TileData& tile, size_t record) { Unlink(tile, record, true); }

void TileRecordTool::Unlink(state::TileData& tile, size_t record, bool later) {
    const FlowEntries& entries = Record(tile, record);
    if (entries.empty()) return;
    // The record is emptied whole: only its counterparts lose their entries one by one (their
    // paired records, never this one).
    for (const auto& [key, amount] : entries) {
        later ? RemoveCounterpartLater(tile, record, key) : RemoveCounterpart(tile, record, key);
    }
    // Cleared last, since the loop above reads its keys from this record.
    ClearRecord(tile, record);
}

void TileRecordTool::ClearAllIDLink(state::TileData& tile) {
    trace_(std::to_string(tile.ID) + "地块进行链接清除");
    for (size_t record = 0; record < state::kFlowRecordCount; ++record) {
        FlowEntries& entries = Record(tile, record);
        if (entries.empty()) continue;
        // The keys are a copy, so the loop does not depend on the record while twins are erased.
        // An id without a tile has no twin to remove, and its entry goes with the Clear below.
        for (const int32_t key : KeysWhere(entries, [](int32_t, float) { return true; })) {
            state::TileData* other = map_.TileById(key);
            if (!other) continue;
            other->TrafficPathRecord->clear();
            order_.Erase(Places(*other, PairedRecord(record)), Record(*other, PairedRecord(record)), tile.ID);
        }
        order_.Clear(Places(tile, record), Record(tile, record));
    }
    tile.TrafficPathRecord->clear();
    // The consumer totals and gaps are not touched here; MatchOutForRecord is what writes those.
    tile.ComeForLowWork = tile.ComeForMidWork = tile.ComeForHighWork = 0;
    tile.ComeForPrimarySchool = tile.ComeForMiddleSchool = tile.ComeForUniversity = tile.ComeForHotel = 0;
}

void TileRecordTool::ClearZeroWork(state::TileData& tile, bool later) {
    // The tile's records lose what earlier tiles put off before their own entries go.
    order_.SettleRecordsOf(Places(tile, 0));
    for (size_t record = 0; record < state::kFlowRecordCount; ++record) {
        // The tile's own entries go in one pass, then each counterpart's.
        for (const int32_t key : order_.EraseSpent(Places(tile, record), Record(tile, record))) {
            later ? RemoveCounterpartLater(tile, record, key) : RemoveCounterpart(tile, record, key);
        }
    }
    // Counted after the removals, over the tile's own records only, so twins still waiting at the
    // counterparts do not affect the number.
    int32_t count = 0;
    for (size_t record = 0; record < state::kFlowRecordCount; ++record) count += static_cast<int32_t>(Record(tile, record).size());
    tile.TrafficPathCount = count;
}

void TileRecordTool::ClearNoCanReachRecord(state::TileData& tile, ReachSets& reach) {
    const std::string_view type = tile.BlockType.view();
    // A tile without a type, a "Man" tile or a type outside CanReachList keeps its flows
    // untouched.
    if (tile.BlockType.IsNull() || type == "Man" || !tables::BlockStaticData::Contains(tables::BlockStaticData::CanReachList, type)) {
        return;
    }
    const std::optional<size_t> index = map_.IndexOf(tile);
    const std::vector<int32_t>& list = tile.CanReachTilesID.Get();
    const auto reaches = [&](int32_t key) {
        // The map's own tile is answered from the reach sets; a tile object that is not on the map
        // has no index there, so its own id list is searched from front to back.
        return index ? reach.Holds(*index, key) : std::find(list.begin(), list.end(), key) != list.end();
    };
    for (size_t record = 0; record < state::kFlowRecordCount; ++record) {
        const FlowEntries& entries = Record(tile, record);
        if (entries.empty()) continue;
        // Picks the keys before the first removal, because RemoveFlow erases from the very record
        // that entries refers to.
        for (const int32_t key : KeysWhere(entries, [&](int32_t id, float) { return !reaches(id); })) {
            RemoveFlow(tile, record, key);
        }
    }
}

}  // namespace veltrane::map
