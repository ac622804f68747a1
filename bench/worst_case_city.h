// Saving and loading the largest city at its worst: a size-4 map (2,375 tiles) whose every
// tile carries full reach lists and flow records.
//
// The worst case: each tile reaches the tiles within 5 rings (up to 91, the widest ring of
// the range tables), with those ids in its three reach lists, its five ring lists and, for
// ring 5, its three border and water lists; every one of its fourteen flow records names all
// of them, AllRecordList repeats the fourteen, and a route of 6 tiles is cached for each
// counterpart of its work record; every text and small collection is filled. The lookups and
// the land-price order hold every tile, so each tile is written four times. The city has the
// sixteen trade records, 13 time-machine snapshots of every tile, 500 alerts in its history
// and every tile in the block-type registry and the cover sets.
#pragma once

#include <memory>

#include "state/game_data.h"

namespace veltrane::bench {

std::shared_ptr<state::GameData> WorstCaseCity();

}  // namespace veltrane::bench
