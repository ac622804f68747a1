/*
 * Works off the city's two reach queues a few tiles per step. CalWaitingForCalPath repairs both
 * queues, picks one and lets Drain take ids from the front of its list; CalFinish then removes
 * each id from the city's queue. WillCount is the step's remaining allowance, set by Drain and
 * lowered by CalFinish.
 */
#include "map/cal_path_manager.h"

#include <algorithm>
#include <vector>

namespace veltrane::map {
namespace {

// A queue read from a save may hold a list and a set that disagree; the step relies on the list
// holding every id of the set once, so such a queue is rebuilt from its list first.
void RepairQueue(state::List<int32_t>& list, state::Set<int32_t>& set) {
    // Equal sizes count as agreement. A list 7, 7, 9 beside a set of 7 and 9 differs in size and
    // becomes 7, 9.
    if (list->size() == set->size()) return;
    std::vector<int32_t> ids;
    state::OrderedSet<int32_t> seen;
    for (const int32_t id : *list) {
        if (seen.insert(id)) ids.push_back(id);
    }
    *list = std::move(ids);
    *set = std::move(seen);
}

}  // namespace

bool CalPathManager::Waiting() const {
    return !city_.WaitForCheckCanReachTileID_Transport_Hash->empty() || !city_.WaitForCheckCanReachTileID_Hash->empty();
}

void CalPathManager::CalWaitingForCalPath() {
    // Repair comes before the emptiness tests below, because it can change what the sets hold.
    RepairQueue(city_.WaitForCheckCanReachTileID_Transport, city_.WaitForCheckCanReachTileID_Transport_Hash);
    RepairQueue(city_.WaitForCheckCanReachTileID, city_.WaitForCheckCanReachTileID_Hash);
    WillCount = 0;
    paths_.MarkSharesWhileDraining(true);
    if (!city_.WaitForCheckCanReachTileID_Transport_Hash->empty()) {
        Drain(true);
        view_.RedrawPublicLines();
    } else if (!city_.WaitForCheckCanReachTileID_Hash->empty()) {
        Drain(false);
    }
    paths_.MarkSharesWhileDraining(false);
}

void CalPathManager::Drain(bool transport) {
    state::List<int32_t>& list = transport ? city_.WaitForCheckCanReachTileID_Transport : city_.WaitForCheckCanReachTileID;
    const state::Set<int32_t>& set = transport ? city_.WaitForCheckCanReachTileID_Transport_Hash : city_.WaitForCheckCanReachTileID_Hash;
    // With five tiles waiting the allowance is 2, with one it is 1.
    WillCount = std::min<int32_t>(CalPathCountMax, static_cast<int32_t>(set->size()));
    while (WillCount > 0 && !list->empty()) {
        const int32_t id = list->front();
        state::TileData* tile = paths_.Map().TileById(id);
        if (tile && !paths_.HasSharedResult(id)) paths_.CalCanReachTile(*tile, false);
        // An id without a tile is finished too; left in the queue, it would stay at the front and
        // block the ids behind it.
        CalFinish(id, tile, transport);
    }
}

void CalPathManager::CalFinish(int32_t TileID, const state::TileData* Tile, bool IsTransport) {
    if (IsTransport) {
        city_.RemoveWaitForCheckCanReachTileID_Transport(TileID);
    } else {
        city_.RemoveWaitForCheckCanReachTileID(TileID);
    }
    --WillCount;
    paths_.ForgetSharedResult(TileID);
    if (Tile) view_.GantanhaoCheck(*Tile);
}

}  // namespace veltrane::map
