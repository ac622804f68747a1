#pragma once

#include <string>

namespace veltrane::simulation {

// A number of a developer trace line, in its shortest decimal form.
std::string TraceNumber(float value);

}  // namespace veltrane::simulation
