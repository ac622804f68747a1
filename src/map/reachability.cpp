/*
 * Computes which tiles a tile can reach, either by a path search or by the rings of its effect
 * range. CalCanReachTile runs the search, adds the areas of stations it reached, swaps the new
 * list in, updates the bit set and may share the result with other zones. CalEffectRange reads the
 * ring table instead and, for stations, also writes the area that other tiles take over. The two
 * meet in the CanReachTilesID_Origin lists, so a station's area must exist before its users are
 * computed. The search buffers are members reused from one computation to the next.
 */
#include "map/reachability.h"

#include "game/trace.h"
#include "map/block_tool.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <limits>
#include <string>

namespace veltrane::map {
namespace {

using tables::BlockStaticData;

// Marks a removed entry in the order lists. Blanking it instead of erasing it keeps the places
// stored for the other tiles valid; Compact drops the marks at the end.
constexpr uint32_t kGone = std::numeric_limits<uint32_t>::max();

// The land cost limit of a land start, and the sea costs that a pier, a buoy start and a pier
// start give.
constexpr float kLandTrafficePoints = 999999;
// The sign of the sea cost decides: below 0 the search goes on across the water, at exactly 0 a
// water tile is reached but not expanded, above 0 it is refused.
constexpr float kSeaTrafficPoints = 0;
constexpr float kPierSeaCost = -99999;
constexpr float kPierStartSeaCost = -5;
constexpr float kBuoyStartSeaCost = -3;

bool IsType(const state::TileData& tile, std::string_view type) { return tile.BlockType == type; }

bool InList(std::span<const std::string_view> list, const state::TileData& tile) {
    return !tile.BlockType.IsNull() && BlockStaticData::Contains(list, tile.BlockType.view());
}

// The stations whose own reach a tile takes over when its reach holds them.
enum class PassKind { None, Resident, Industry };

PassKind PassKindOf(const state::TileData& tile) {
    if (tile.BlockType.IsNull()) return PassKind::None;
    const std::string_view type = tile.BlockType.view();
    // ResearchLab is named because it also contains "Res" and would otherwise count as Resident.
    if ((type.find("Res") != std::string_view::npos && type != "ResearchLab") || type == "BusStop" || type == "SubwayStation") {
        return PassKind::Resident;
    }
    if (type == "Man" || type == "LogisTransSta") return PassKind::Industry;
    return PassKind::None;
}

bool PassesThrough(PassKind kind, const state::TileData& tile) {
    if (IsType(tile, "Matou") || IsType(tile, "Buoy")) return kind != PassKind::None;
    if (kind == PassKind::Resident) return IsType(tile, "BusStop") || IsType(tile, "SubwayStation");
    if (kind == PassKind::Industry) return IsType(tile, "LogisTransSta");
    return false;
}

bool IsStation(const state::TileData& tile) {
    return IsType(tile, "BusStop") || IsType(tile, "SubwayStation") || IsType(tile, "LogisTransSta");
}

void Compact(std::vector<uint32_t>& out, const std::vector<uint32_t>& marked) {
    out.clear();
    for (const uint32_t index : marked) {
        if (index != kGone) out.push_back(index);
    }
}

}  // namespace

PathTool::PathTool(const CityMap& map, state::GameData& city, const EffectRangeIDData& ranges, MapView& view,
                   TileRecordTool& records, const game::TraceSink& trace)
    : map_(map),
      city_(city),
      ranges_(ranges),
      view_(view),
      records_(records),
      trace_(trace),
      reach_(map),
      shared_(map.TileCount()),
      work_(map.TileCount()),
      reachBits_(map.TileCount()),
      borderBits_(map.TileCount()) {
    open_.Reset(map.TileCount());
    deleted_.Reset(map.TileCount());
}

bool PathTool::CanReach(const state::TileData& from, int32_t id) {
    if (const std::optional<size_t> index = map_.IndexOf(from)) return reach_.Holds(*index, id);
    const std::vector<int32_t>& list = from.CanReachTilesID.Get();
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool PathTool::HasSharedResult(int32_t id) const {
    const std::optional<size_t> index = map_.IndexOfId(id);
    return index && shared_.Test(*index);
}

void PathTool::ForgetSharedResult(int32_t id) {
    if (const std::optional<size_t> index = map_.IndexOfId(id)) shared_.Reset(*index);
}

// Works out a tile's vehicle and step cost once per search; the stamp tells whether the stored
// answer belongs to the current one. Mountain costs 1, water 0 and other terrain the tile's own
// TrafficCost.
PathTool::TileWork& PathTool::Look(uint32_t index) {
    TileWork& look = work_[index];
    if (look.looked == stamp_) return look;
    look.looked = stamp_;
    const state::TileData& tile = map_.Tile(index);
    look.vehicle = IsType(tile, "Matou")    ? Vehicle::Pier
                   : IsType(tile, "Buoy")   ? Vehicle::Buoy
                   : IsType(tile, "Tunnel") ? Vehicle::Tunnel
                                            : Vehicle::None;
    const TerrainClass terrain = map_.Terrain(index);
    look.step = terrain == TerrainClass::Mountain ? 1.0f : terrain == TerrainClass::Water ? 0.0f : tile.TrafficCost;
    return look;
}

void PathTool::AddReach(uint32_t index) {
    reachBits_.Set(index);
    work_[index].reachPlace = static_cast<uint32_t>(reachOrder_.size());
    reachOrder_.push_back(index);
}

void PathTool::RemoveReach(uint32_t index) {
    reachBits_.Reset(index);
    reachOrder_[work_[index].reachPlace] = kGone;
    const uint32_t place = work_[index].seaPlace;
    // seaPlace may be left from an earlier search or never set for this tile, so the bound and the
    // entry itself are checked before it is blanked.
    if (place < seaOrder_.size() && seaOrder_[place] == index) seaOrder_[place] = kGone;
}

void PathTool::AddToBorderTileID(uint32_t index) {
    if (borderBits_.Test(index)) return;
    borderBits_.Set(index);
    border_.push_back(index);
}

void PathTool::WriteIds(std::vector<int32_t>& ids, const std::vector<uint32_t>& indexes) const {
    ids.clear();
    ids.reserve(indexes.size());
    for (const uint32_t index : indexes) ids.push_back(map_.IdAt(index));
}

void PathTool::CalCanReachTile(state::TileData& tile, bool IsPreview) {
    trace_(std::to_string(tile.ID) + "进行可抵达地块计算");
    if (!InList(BlockStaticData::CanReachList, tile)) return;
    const size_t before = tile.CanReachTilesID->size();
    const std::optional<size_t> own = map_.IndexOf(tile);

    if (const std::optional<size_t> s = map_.IndexOfId(tile.ID)) {
        CanReachTile_Real_V2(tile, *s);
        // Must follow the search: it starts from originReach_ and goes on marking reachBits_, so
        // that the set matches reachList_ when it is adopted below.
        ExpandTrafficPath(tile);
        WriteIds(*tile.CanReachTilesID_Temp, reachList_);
        // The Origin lists keep the result before stations were added. This is what other tiles
        // take over from a station, while CanReachTilesID holds the whole reach.
        WriteIds(*tile.CanReachTilesID_Origin, originReach_);
        WriteIds(*tile.CanReachTilesID_Sea, seaList_);
        WriteIds(*tile.CanReachTiles_Border_ID, border_);
        WriteIds(*tile.CanReachTilesID_Border_Origin, originBorder_);
    } else {
        // A tile outside the map has no neighbours: it reaches only itself.
        *tile.CanReachTilesID_Temp = std::vector<int32_t>{tile.ID};
        *tile.CanReachTilesID_Origin = std::vector<int32_t>{tile.ID};
        tile.CanReachTilesID_Sea->clear();
        tile.CanReachTiles_Border_ID->clear();
        tile.CanReachTilesID_Border_Origin->clear();
    }
    std::swap(*tile.CanReachTilesID, *tile.CanReachTilesID_Temp);
    // The old list is scratch now; a tile that took a shared result never had one, and a save
    // must not tell the two apart.
    tile.CanReachTilesID_Temp->clear();
    // After the swap, because the set is stamped with the new list's storage, and before the
    // records are cleared through reach_. reachBits_ gets the old set in exchange, which the next
    // search clears.
    if (own) reach_.Adopt(*own, reachBits_);

    if (!IsPreview) {
        if (tile.BlockType.Contains("Res") || tile.BlockType.Contains("Hotel")) {
            records_.ClearNoCanReachRecord(tile, reach_);
        } else if (IsType(tile, "Matou")) {
            trace_(std::to_string(tile.ID) + "计算路径时，检测到码头，重新计算所有地块的路径");
            for (size_t i = 0; i < map_.TileCount(); ++i) {
                state::TileData& other = map_.Tile(i);
                // Another Matou is left out: its own computation would queue the whole map again,
                // and two of them would keep queueing each other.
                if (!InList(BlockStaticData::CanReachList, other) || IsType(other, "Matou")) continue;
                AddWaitForCheckTile(city_, other);
                view_.GantanhaoCheck(other);
            }
        }
        const size_t after = tile.CanReachTilesID->size();
        // A first computation has nothing to compare with and shows no icon. Just the sizes count:
        // 40 tiles growing to 45 show the rising icon, while losing 3 and gaining 3 shows none.
        if (before >= 1 && after > before) view_.AddAniUpIcon(tile, "FootPrint", -1);
        if (before >= 1 && after < before) view_.AddAniDownIcon(tile, "FootPrint", 1);
    }
    if (BlockStaticData::IsFuncArea(tile.BlockType.view())) SharePathRecord(tile);
}

// Expands the cheapest open tile until none is left, carrying a land cost and a sea cost. A land
// start spreads over plains and gets onto water through a Matou; a Matou or Buoy start enters no
// plain tile and ignores the land limit. The reached, sea and border tiles are left in
// originReach_, seaList_ and originBorder_.
void PathTool::CanReachTile_Real_V2(const state::TileData& start, size_t startIndex) {
    const auto s = static_cast<uint32_t>(startIndex);
    open_.Clear();
    deleted_.Clear();
    // A new stamp puts all the marks in work_ out of date at once. When it wraps to 0 they are
    // really cleared, as old marks could otherwise match a later stamp.
    if (++stamp_ == 0) {
        std::ranges::fill(work_, TileWork{});
        stamp_ = 1;
    }
    reachOrder_.clear();
    seaOrder_.clear();
    reachBits_.Clear();
    border_.clear();
    borderBits_.Clear();

    const bool pierStart = IsType(start, "Matou");
    const bool vehicleStart = pierStart || IsType(start, "Buoy");
    const float landLimit = vehicleStart ? 0.0f : kLandTrafficePoints;
    const bool canLinkLand = !vehicleStart;
    open_.Add(s, start.TrafficCost, vehicleStart ? (pierStart ? kPierStartSeaCost : kBuoyStartSeaCost) : 0.0f);
    AddReach(s);

    while (!open_.Empty()) {
        const SlotTable::Slot& best = open_.Cheapest();
        const uint32_t c = best.index;
        // Copied out of the slot, because adding and removing below may change what it holds.
        const float centreCost = best.cost;
        const float centreSea = best.sea;
        const TerrainClass cTerrain = map_.Terrain(c);
        const bool cIsPier = Look(c).vehicle == Vehicle::Pier;

        for (const uint32_t n : map_.Neighbours(c)) {
            TileWork& next = Look(n);
            const TerrainClass nTerrain = map_.Terrain(n);
            const bool nWater = nTerrain == TerrainClass::Water;
            const bool nIsPier = next.vehicle == Vehicle::Pier;
            const float cost = centreCost + next.step;
            // Stepping on a Matou sets the sea cost far below 0; other steps pass the centre's
            // value on unchanged. So one search knows at most two values, its starting one and
            // -99999.
            const float sea = nIsPier ? kPierSeaCost : centreSea;

            if (nWater) {
                if (next.seaSeen != stamp_) {
                    next.seaSeen = stamp_;
                    next.seaMin = sea;
                } else if (sea < next.seaMin) {
                    // A cheaper way across the water: the tile is visited again and moves later.
                    next.seaMin = sea;
                    // Taken out of the open, closed and reached tiles so that the checks below can
                    // admit it anew with the lower cost. A search from a Buoy may bring -3 to a
                    // water tile first and -99999 later, by way of a Matou. With two values at
                    // most, this happens at most once per tile, so the search still ends.
                    open_.Remove(n);
                    next.closed = 0;
                    if (reachBits_.Test(n) && !(vehicleStart && n == s)) {
                        RemoveReach(n);
                        if (!deleted_.Contains(n)) deleted_.Add(n, cost, 0);
                    }
                }
            }
            if (cost > landLimit && !vehicleStart) {
                AddToBorderTileID(c);
                continue;
            }
            // Has to come after the sea check, which must also see tiles already reached.
            if (open_.Contains(n) || next.closed == stamp_ || n == c || reachBits_.Test(n)) continue;
            if (nTerrain == TerrainClass::Mountain && next.vehicle != Vehicle::Tunnel) {
                AddToBorderTileID(c);
                continue;
            }
            // Water is entered from water, or from plain where the water tile itself carries a
            // Matou. Plain is entered from water only when leaving a Matou.
            const bool entered = nWater ? (cTerrain == TerrainClass::Plain && nIsPier) || cTerrain == TerrainClass::Water
                                        : !(nTerrain == TerrainClass::Plain && cTerrain == TerrainClass::Water && !cIsPier);
            if (!entered || (!canLinkLand && nTerrain == TerrainClass::Plain) || (nWater && sea > kSeaTrafficPoints)) {
                AddToBorderTileID(c);
                continue;
            }
            AddReach(n);
            if (nWater) {
                next.seaPlace = static_cast<uint32_t>(seaOrder_.size());
                seaOrder_.push_back(n);
            }
            // Each newly reached tile is a border candidate at first; ClearBorderID later drops
            // those whose neighbours are all reached.
            AddToBorderTileID(n);
            if ((cost < landLimit || vehicleStart) && (!nWater || sea < kSeaTrafficPoints)) {
                open_.Add(n, cost, sea);
                deleted_.Remove(n);
            }
        }
        open_.Remove(c);
        work_[c].closed = stamp_;
    }

    // Tiles withdrawn for a cheaper way and not entered again go back at the end of the order, so
    // a withdrawal does not shrink the reach.
    for (const SlotTable::Slot& slot : deleted_.Slots()) {
        if (slot.used && !reachBits_.Test(slot.index)) AddReach(slot.index);
    }
    ClearBorderID();
    Compact(originReach_, reachOrder_);
    Compact(seaList_, seaOrder_);
    originBorder_ = border_;
}

void PathTool::ExpandTrafficPath(const state::TileData& start) {
    reachList_ = originReach_;
    const PassKind kind = PassKindOf(start);
    if (kind == PassKind::None) return;
    // Tiles taken over from a station are examined in their turn, so chains are followed.
    for (size_t i = 0; i < reachList_.size(); ++i) {
        const state::TileData& station = map_.Tile(reachList_[i]);
        if (!PassesThrough(kind, station) || station.SkipCheck()) continue;
        // Takes the station's Origin list rather than its whole reach. New tiles go to the end of
        // the list being walked, so if stop A's area holds stop B, B's area is added when the loop
        // gets there. reachBits_ keeps a tile from being added twice, which also ends the loop
        // when stations hold each other.
        for (const int32_t id : station.CanReachTilesID_Origin.Get()) {
            const std::optional<size_t> index = map_.IndexOfId(id);
            if (!index || reachBits_.Test(*index)) continue;
            reachBits_.Set(*index);
            reachList_.push_back(static_cast<uint32_t>(*index));
        }
        for (const int32_t id : station.CanReachTilesID_Border_Origin.Get()) {
            if (const std::optional<size_t> index = map_.IndexOfId(id)) AddToBorderTileID(static_cast<uint32_t>(*index));
        }
    }
    ClearBorderID();
}

// A tile stays on the border while one of its neighbours is not reached or it lies on the map's
// edge. Clearing the bit lets AddToBorderTileID take the tile again later.
void PathTool::ClearBorderID() {
    std::erase_if(border_, [this](uint32_t index) {
        if (map_.OnMapEdge(index)) return false;
        for (const uint32_t n : map_.Neighbours(index)) {
            if (!reachBits_.Test(n)) return false;
        }
        borderBits_.Reset(index);
        return true;
    });
}

// Gives the computed lists to the other functional zones in the reach, so they hold the result
// without a search of their own.
void PathTool::SharePathRecord(state::TileData& start) {
    const std::optional<size_t> own = map_.IndexOf(start);
    const std::vector<int32_t>& reach = start.CanReachTilesID.Get();
    for (const int32_t id : reach) {
        if (id == start.ID) continue;
        const std::optional<size_t> index = map_.IndexOfId(id);
        if (!index) continue;
        state::TileData& zone = map_.Tile(*index);
        if (&zone == &start || !BlockStaticData::IsFuncArea(zone.BlockType.view())) continue;
        // Copies, not shared lists: a later computation of either tile leaves the other's alone.
        *zone.CanReachTilesID = reach;
        *zone.CanReachTilesID_Origin = start.CanReachTilesID_Origin.Get();
        *zone.CanReachTiles_Border_ID = start.CanReachTiles_Border_ID.Get();
        *zone.CanReachTilesID_Border_Origin = start.CanReachTilesID_Border_Origin.Get();
        *zone.CanReachTilesID_Sea = start.CanReachTilesID_Sea.Get();
        // The set is renewed explicitly: assigning a list of equal length can reuse the old
        // storage, which ReachSets would not notice. When the start has no index there is no set
        // to copy, so it is rebuilt from the list.
        if (own) {
            reach_.CopyInto(*index, *own);
        } else {
            reach_.Rebuild(*index);
        }
        if (markShares_ && city_.WaitForCheckCanReachTileID_Hash->contains(id)) shared_.Set(*index);
    }
}

// Replaces the tile's reach with the ids within its ring count, without a path search. An
// EffectRange of 2 takes the ring 2 list; 0, or 6 where the rings end at 5, leaves the reach
// empty.
void PathTool::CalEffectRange(state::TileData& tile) {
    std::vector<int32_t>& temp = *tile.CanReachTilesID_Temp;
    temp.clear();
    tile.CanReachTiles_Border_ID->clear();
    int32_t rings = 0;
    if (!tile.BlockType.IsNull() && BlockStaticData::IsCatalogueBuilding(tile.BlockType.view())) {
        rings = BlockStaticData::FindBigBuildingData(tile.BlockType.view()).Int32("EffectRange");
    } else if (IsType(tile, "Gov")) {
        rings = kGovEffectRange;
    }
    TileBitSet members(map_.TileCount());
    // A ring count the table does not serve, or a map whose rings did not load, gives no tiles.
    if (rings > 0 && ranges_.Table() && ranges_.Table()->Holds(tile.ID, rings)) {
        for (const int32_t id : ranges_.ReturnGivenIDRangeID(tile.ID, rings)) {
            const std::optional<size_t> index = map_.IndexOfId(id);
            if (!index || members.Test(*index)) continue;
            members.Set(*index);
            temp.push_back(id);
        }
    }
    std::swap(*tile.CanReachTilesID, temp);
    temp.clear();
    if (const std::optional<size_t> own = map_.IndexOf(tile)) reach_.Adopt(*own, members);
    if (IsStation(tile)) ServeRange(tile);
}

void PathTool::ServeRange(state::TileData& station) {
    std::vector<int32_t>& served = *station.CanReachTilesID_Origin;
    std::vector<int32_t>& border = *station.CanReachTilesID_Border_Origin;
    served.clear();
    border.clear();
    // A station serves at least its nearest ring: an EffectRange of 0 counts as 1 here.
    const int32_t rings = std::max(BlockStaticData::FindBigBuildingData(station.BlockType.view()).Int32("EffectRange"), 1);
    if (!ranges_.Table() || !ranges_.Table()->Holds(station.ID, rings)) return;
    TileBitSet members(map_.TileCount());
    std::vector<uint32_t> indexes;
    for (const int32_t id : ranges_.ReturnGivenIDRangeID(station.ID, rings)) {
        const std::optional<size_t> index = map_.IndexOfId(id);
        // Tiles off the land and sea are never reached.
        if (!index || members.Test(*index) || map_.Terrain(*index) == TerrainClass::None) continue;
        members.Set(*index);
        indexes.push_back(static_cast<uint32_t>(*index));
        served.push_back(id);
    }
    // A second pass, because neighbours can be judged only once the whole set is known.
    for (const uint32_t index : indexes) {
        const auto neighbours = map_.Neighbours(index);
        const bool inside = std::ranges::all_of(neighbours, [&members](uint32_t n) { return members.Test(n); });
        if (!inside || map_.OnMapEdge(index)) border.push_back(map_.IdAt(index));
    }
}

void PathTool::ServeStationsOfAnOpenedCity() {
    for (size_t i = 0; i < map_.TileCount(); ++i) {
        state::TileData& tile = map_.Tile(i);
        // A station whose Origin list is already filled keeps it, so neither the station nor its
        // users are computed again.
        if (!IsStation(tile) || !tile.CanReachTilesID_Origin->empty()) continue;
        CalEffectRange(tile);
        QueueStationUsers(tile);
    }
}

void PathTool::QueueStationUsers(const state::TileData& station) {
    if (!IsStation(station)) return;
    for (size_t i = 0; i < map_.TileCount(); ++i) {
        const state::TileData& tile = map_.Tile(i);
        if (!InList(BlockStaticData::CanReachList, tile) || !PassesThrough(PassKindOf(tile), station)) continue;
        if (reach_.Holds(i, station.ID)) AddWaitForCheckTile(city_, tile);
    }
}

}  // namespace veltrane::map
