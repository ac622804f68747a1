#pragma once

#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/map_view.h"
#include "map/reach_sets.h"
#include "map/slot_table.h"
#include "map/tile_bit_set.h"
#include "map/tile_record_tool.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrane::map {

// The city hall spreads its effects, and reaches, this many rings.
inline constexpr int32_t kGovEffectRange = 3;

// Which tiles a tile can get to: over land, through tunnels, across water by piers and buoys,
// and through the stations its kind may use; for a building, the tiles within its effect range.
// The results are the tile's reach lists (CanReachTilesID and its companions), kept with their
// membership sets. One computation at a time, on the main thread; the working memory is kept
// between computations and emptied at the start of each.
class PathTool {
public:
    PathTool(const CityMap& map, state::GameData& city, const EffectRangeIDData& ranges, MapView& view,
             TileRecordTool& records, const game::TraceSink& trace);

    // Recomputes the reach lists of a tile of BlockStaticData.CanReachList (any other tile is left
    // as it is). Outside preview it then drops the flows of a home or hotel that went out of reach,
    // queues every other reach tile after a pier, and shows a rising or falling footprint when the
    // reach grew or shrank; a zone's result is handed to the zone tiles in its reach, each of which
    // gets copies of the lists.
    void CalCanReachTile(state::TileData& tile, bool IsPreview);
    // Sets a building's reach to the tiles within its effect range (the city hall's: 3 rings). A
    // station ("BusStop", "SubwayStation", "LogisTransSta") also serves the tiles its effects
    // cover, land or water: they become its origin lists, which the tiles passing through it take
    // over, and its border-origin list the served tiles beside an unserved one or the map's edge.
    void CalEffectRange(state::TileData& tile);
    // Queues every tile that passes, or would pass, through the station on the tile (its reach
    // holds the tile), for a station that came, went, closed or opened; nothing for other tiles.
    void QueueStationUsers(const state::TileData& station);
    // Gives every station of an opened city that serves no tile (a city saved before stations
    // served their range) its served tiles, and queues the tiles that pass through it.
    void ServeStationsOfAnOpenedCity();

    // Whether the tile's reach list holds the id, in constant time.
    bool CanReach(const state::TileData& from, int32_t id);
    ReachSets& Reach() { return reach_; }
    const CityMap& Map() const { return map_; }

    // While the reach queue drains, a zone tile that waits in the ordinary queue and receives a
    // shared result is marked, and the queue lets it go without a computation of its own. The
    // mark is used up when the tile leaves the queue, so a tile queued again, or one that got a
    // result outside a draining step, is computed when its turn comes.
    void MarkSharesWhileDraining(bool on) { markShares_ = on; }
    bool HasSharedResult(int32_t id) const;
    void ForgetSharedResult(int32_t id);

private:
    void CanReachTile_Real_V2(const state::TileData& start, size_t startIndex);
    void ExpandTrafficPath(const state::TileData& start);
    void ClearBorderID();
    void SharePathRecord(state::TileData& start);
    void ServeRange(state::TileData& station);

    // The expansion's working state of one tile, kept together so that a step touches one
    // place. Stamps tell this computation's values from older ones.
    enum class Vehicle : uint8_t { None, Pier, Buoy, Tunnel };
    struct TileWork {
        uint32_t closed = 0;   // stamp: expanded
        uint32_t seaSeen = 0;  // stamp: seaMin holds its lowest sea cost
        uint32_t looked = 0;   // stamp: vehicle and step are read
        float seaMin = 0;
        float step = 0;  // the cost of stepping onto the tile
        Vehicle vehicle = Vehicle::None;
        uint32_t reachPlace = 0;  // place of a member in reachOrder_
        uint32_t seaPlace = 0;    // place of a member in seaOrder_
    };
    // The tile's work with what the expansion reads of the tile itself, taken once per computation.
    TileWork& Look(uint32_t index);

    void AddReach(uint32_t index);
    void RemoveReach(uint32_t index);
    void AddToBorderTileID(uint32_t index);
    void WriteIds(std::vector<int32_t>& ids, const std::vector<uint32_t>& indexes) const;

    const CityMap& map_;
    state::GameData& city_;
    const EffectRangeIDData& ranges_;
    MapView& view_;
    TileRecordTool& records_;
    const game::TraceSink& trace_;
    ReachSets reach_;
    TileBitSet shared_;
    bool markShares_ = false;

    // Working state of the terrain expansion (see CanReachTile_Real_V2).
    SlotTable open_;                 // open set: cost and sea cost, in slots
    SlotTable deleted_;              // water tiles taken out of the reach for a re-visit
    std::vector<TileWork> work_;
    uint32_t stamp_ = 0;
    std::vector<uint32_t> reachOrder_;  // reach list in order, removed places marked kGone
    std::vector<uint32_t> seaOrder_;    // water tiles reached, same marking
    TileBitSet reachBits_;
    std::vector<uint32_t> border_;
    TileBitSet borderBits_;
    std::vector<uint32_t> originReach_;  // the terrain expansion's reach, water and border
    std::vector<uint32_t> seaList_;
    std::vector<uint32_t> originBorder_;
    std::vector<uint32_t> reachList_;  // the reach after the station pass-through
};

}  // namespace veltrane::map
