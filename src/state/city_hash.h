#pragma once

#include "state/game_data.h"

#include <string>

namespace veltrane::state {

// A fingerprint of the whole city: the 64-bit FNV-1a hash of its save content, as 16 hex digits.
std::string CityHash(const GameData& city);
// The same with the moment of the last save, the play time, the save slot's title, the building
// pictures the map view chose (on the tiles and in the time machine's snapshots), the trip lines
// the tile window drew, and the interface's queues and logs for the player (the dialogs and
// notices waiting, the alerts shown, the news ticker's texts) left out: the first two are the
// clock's, the others the interface's (kept in the save only for showing), so two plays of the
// same input differ in them alone, a window's run and a headless one included.
std::string PlayHash(const GameData& city);

// Both at once, from one encoding of the city: what a run's end reports.
struct CityHashes {
    std::string city;
    std::string play;
};
CityHashes HashesOf(const GameData& city);

}  // namespace veltrane::state
