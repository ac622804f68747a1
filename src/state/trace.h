#pragma once

#include <string_view>

namespace veltrane::state {

// The developer trace of the city code. The log of the UI layer installs its writer here;
// until then lines go nowhere.
using TraceSink = void (*)(std::string_view line);
void SetTraceSink(TraceSink sink);
void Trace(std::string_view line);

}  // namespace veltrane::state
