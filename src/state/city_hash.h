#pragma once

#include "state/game_data.h"

#include <string>

namespace veltrane::state {

// A fingerprint of the whole city: the 64-bit FNV-1a hash of its save content, as 16 hex digits.
std::string CityHash(const GameData& city);
// The same with the moment of the last save left out: that moment is the wall clock's, so two
// plays of the same input from a new city differ in it alone.
std::string PlayHash(const GameData& city);

}  // namespace veltrane::state
