#pragma once

#include "state/game_data.h"

#include <string>

namespace veltrane::app {

// A fingerprint of the whole city: the 64-bit FNV-1a hash of its save content, as 16 hex digits.
std::string CityHash(const state::GameData& city);

}  // namespace veltrane::app
