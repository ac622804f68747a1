#pragma once

#include "simulation/growth_city.h"
#include "state/tile_data.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane::simulation {

// The kinds of nearest-first transfer between tiles.
enum class TripKind : int32_t {
    None = 0,
    LowCom = 1,
    MidCom = 2,
    HighCom = 3,
    Man = 4,
    LowWork = 5,
    MidWork = 6,
    HighWork = 7,
    Primary = 8,
    Middle = 9,
    University = 10,
    Hotel = 11,
};
std::string_view TripKindName(TripKind kind);

// Links the consumers and suppliers of one kind: every starting tile, in land-price order, takes
// bounded amounts from the reachable end tiles, nearest first, writing each flow on both tiles.
// Tiles at equal distance are taken in land-price order.
class CalInOut {
public:
    explicit CalInOut(const GrowthCity& world) : world_(world) {}

    void StartCal(TripKind Type);
    // Whether a match of the kind can move anything: some tile starts and some tile ends it. One
    // pass over the tiles in place, which the land-price walk of StartCal costs several times.
    static bool CanMatch(const GrowthCity& world, TripKind Type);
    // Grid distance between two tiles' cells.
    static float CalDistance(const state::TileData& StartTile, const state::TileData& EndTile);
    // The most an office tile may grow in one day.
    static float CalAddSpeed(float /*Value*/) { return 9999; }
    // What one transfer moves when the smaller of rest and gap is `m` (at least 1).
    static float TransferAmount(TripKind Type, float m);

    // The starting and end tiles of the last StartCal, in the order they were found.
    const std::vector<state::TileData*>& StartTiles() const { return startTiles_; }
    const std::vector<state::TileData*>& EndTiles() const { return endTiles_; }

private:
    void TileTransfer(TripKind Type);

    const GrowthCity& world_;
    std::vector<state::TileData*> startTiles_;
    std::vector<state::TileData*> endTiles_;
    struct Candidate {
        state::TileData* tile;
        int64_t squaredDistance;
        size_t order;
    };
    std::vector<Candidate> candidates_;
    std::vector<std::vector<int32_t>> cells_;
};

}  // namespace veltrane::simulation
