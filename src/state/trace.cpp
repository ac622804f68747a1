/*
 * Passes trace lines to one replaceable sink and drops them while none is set.
 */
#include "state/trace.h"

namespace veltrane::state {
namespace {
TraceSink g_sink = nullptr;
}

void SetTraceSink(TraceSink sink) { g_sink = sink; }

void Trace(std::string_view line) {
    if (g_sink) g_sink(line);
}

}  // namespace veltrane::state
