/*
 * Formats a float with the fewest digits that read back as the same value.
 */
#include "simulation/trace_number.h"

#include <charconv>

namespace veltrane::simulation {

std::string TraceNumber(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // No terminating zero is written, so the end pointer gives the length.
    return std::string(buffer, result.ptr);
}

}  // namespace veltrane::simulation
