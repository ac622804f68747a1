#pragma once

#include <string>

#include "state/date_time.h"

namespace veltrane::app {

// "2024-03-05T07:08:09Z": the instant in UTC, to the second.
std::string IsoUtc(const state::DateTime& time);

}  // namespace veltrane::app
