#pragma once

#include "map/map_view.h"
#include "map/reachability.h"
#include "state/game_data.h"

#include <cstdint>

namespace veltrane::map {

// Drains the two reach queues of the city: pier and tunnel tiles first, at most two tiles per
// step, one step per frame. A waiting zone tile that received a shared result during the run is
// dequeued without a computation of its own (see PathTool::MarkSharesWhileDraining).
//
// The daily routine calls CalWaitingForCalPath once a frame while Waiting() holds.
class CalPathManager {
public:
    static constexpr int32_t CalPathCountMax = 2;

    CalPathManager(state::GameData& city, PathTool& paths, MapView& view) : city_(city), paths_(paths), view_(view) {}

    // Whether either queue holds a tile.
    bool Waiting() const;
    // One draining step.
    void CalWaitingForCalPath();

private:
    void Drain(bool transport);
    void CalFinish(int32_t TileID, const state::TileData* Tile, bool IsTransport);

    state::GameData& city_;
    PathTool& paths_;
    MapView& view_;
    int32_t WillCount = 0;
};

}  // namespace veltrane::map
