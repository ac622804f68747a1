#pragma once

#include <nlohmann/json.hpp>

#include "state/system_data.h"

namespace veltrane::app {

// A save index entry's fields by key: texts (null for none), numbers, bools, and the save date
// as an ISO time in UTC.
nlohmann::json SaveIndexEntryJson(const state::SaveIndexEntry& entry);

}  // namespace veltrane::app
