#pragma once

#include "game/trace.h"
#include "map/city_map.h"
#include "map/flow_record_order.h"
#include "map/reach_sets.h"
#include "map/released_later.h"
#include "state/tile_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace veltrane::map {

// The seven kinds of flow between tiles. Each is recorded twice: on the consumer as its
// "OutFor" record and on the supplier as the paired "ComeFor" record, both keyed by the other
// tile's id and holding the same amount.
enum class FlowKind : uint8_t { Work, Goods, Com, Primary, Middle, University, Hotel };
inline constexpr size_t kFlowKindCount = 7;
inline constexpr std::array<FlowKind, kFlowKindCount> kFlowKinds{
    FlowKind::Work, FlowKind::Goods, FlowKind::Com, FlowKind::Primary, FlowKind::Middle, FlowKind::University, FlowKind::Hotel};

// Positions in TileData::GetAllRecordList of the two records of a kind; the records stand in
// pairs, so a record's twin is the other of its pair.
constexpr size_t ConsumerRecord(FlowKind kind) {
    return kind == FlowKind::Work ? 0 : 2 * static_cast<size_t>(kind) + 1;
}
constexpr size_t SupplierRecord(FlowKind kind) { return ConsumerRecord(kind) ^ 1; }
constexpr size_t PairedRecord(size_t record) { return record ^ 1; }

// Supply of one kind per supplier tile id, in the order the suppliers were entered.
using SupplyMap = state::OrderedMap<int32_t, float>;

// Keeps the fourteen flow records of the city's tiles, and keeps them paired: whatever changes a
// flow on one side changes its twin on the other, so every consumer's amount stands, equal, on
// its supplier, and the other way round.
class TileRecordTool {
public:
    TileRecordTool(const CityMap& map, const game::TraceSink& trace) : map_(map), trace_(trace) {}

    // The flow of a kind from the consumer to the supplier changes by `change` on both sides: a
    // new flow is entered with the change as it is (0 and negative amounts too); an existing one
    // becomes the sum, or 0 when that is 0 or less. Entries are never removed here.
    void ChangeFlow(FlowKind kind, state::TileData& consumer, state::TileData& supplier, float change);

    // Trims the consumer's out-record of the kind against what its suppliers can still serve
    // (canSupply less what earlier consumers of the pass took, alreadySupply, which is updated),
    // never raising an entry, and writes each remaining amount to its supplier's record. The
    // consumer's total and gap of the kind follow; a changed total clears its trip paths.
    // Consumers are served in the order of the calls, suppliers in record order.
    void MatchOutForRecord(state::TileData& consumer, FlowKind kind, SupplyMap& alreadySupply, const SupplyMap& canSupply);

    // Empties one of the tile's records (a GetAllRecordList position) and forgets its places. The
    // counterparts keep their side: a pass empties a supplier's record only to rebuild it from
    // its consumers' records in the same step.
    void ClearRecord(state::TileData& tile, size_t record);
    // Removes every flow of one of the tile's records, the counterparts' twins included.
    void UnlinkRecord(state::TileData& tile, size_t record);
    // As UnlinkRecord, but the counterparts lose their twins at SettleUnlinks, each counterpart's
    // record in one sweep however many tiles a pass unlinks from it. Until then the twins still
    // show, and no flow between the unlinked tiles may be written again; the counterparts' trip
    // paths are cleared then too.
    void UnlinkRecordLater(state::TileData& tile, size_t record);
    void SettleUnlinks();
    // Removes one flow of one of the tile's records and its twin.
    void UnlinkFlow(state::TileData& tile, size_t record, int32_t key) { RemoveFlow(tile, record, key); }

    // Unlinks the tile from every counterpart and empties its fourteen records; its supplier
    // totals become 0 and the counterparts' trip paths are cleared.
    void ClearAllIDLink(state::TileData& tile);
    // Removes the flows of amount 0 or less, twins included, and counts what is left into the
    // tile's TrafficPathCount.
    void ClearZeroWorkRecord(state::TileData& tile) { ClearZeroWork(tile, false); }
    // As ClearZeroWorkRecord, but the counterparts lose their twins at SettleUnlinks, or when
    // their own records next change here, as with UnlinkRecordLater.
    void ClearZeroWorkRecordLater(state::TileData& tile) { ClearZeroWork(tile, true); }
    // For a reach tile other than "Man": removes the flows whose counterpart it cannot reach,
    // twins included.
    void ClearNoCanReachRecord(state::TileData& tile, ReachSets& reach);

private:
    PlacesOf Places(state::TileData& tile, size_t record) const;
    // The places of a record of the map's tile at that index.
    static PlacesOf PlacesAt(state::TileData& tile, size_t index, size_t record);
    // A record's slot among the city's records: its tile's index and its position there.
    static constexpr size_t SlotOf(size_t index, size_t record) { return index * state::kFlowRecordCount + record; }
    static constexpr size_t TileOfSlot(size_t slot) { return slot / state::kFlowRecordCount; }
    // One side of a flow: ChangeRecordValue on one record.
    void ChangeRecordValue(state::TileData& tile, size_t record, int32_t key, float change);
    // Writes the amount of a flow on one side, adding the entry when it is missing.
    void SetRecordValue(state::TileData& tile, size_t record, int32_t key, float amount);
    // Removes a flow from the tile and its twin from the counterpart.
    void RemoveFlow(state::TileData& tile, size_t record, int32_t key);
    // The counterpart's side of a removed entry: the key's tile loses this tile in its paired record.
    void RemoveCounterpart(const state::TileData& tile, size_t record, int32_t key);
    // As RemoveCounterpart, put off to the sweep of the counterpart's record.
    void RemoveCounterpartLater(const state::TileData& tile, size_t record, int32_t key);
    // The places and entries of a record of the map's tile at that index.
    std::pair<PlacesOf, FlowEntries*> RecordAtIndex(size_t index, size_t record) const;
    void Unlink(state::TileData& tile, size_t record, bool later);
    void ClearZeroWork(state::TileData& tile, bool later);

    // A consumer's supplier, its twin record and the consumer's place there, while matching.
    struct Twin {
        state::TileData* supplier;
        FlowEntries* entries;
        size_t position;
    };

    const CityMap& map_;
    const game::TraceSink& trace_;
    FlowRecordOrder order_;
    std::vector<Twin> twins_;  // scratch of MatchOutForRecord
    // The trip paths a sweep of put-off unlinks clears: thousands at once on a city's first day.
    ReleasedLater<std::vector<state::TextIdsPair>> spentPaths_;
};

}  // namespace veltrane::map
