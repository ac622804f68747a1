#pragma once

#include <functional>
#include <string_view>

namespace veltrane::engine {

// The developer trace: one plain line to stderr (or to the sink a test installs).
void LogLine(std::string_view line);

// Replaces the sink; returns the previous one. An empty function restores stderr.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace veltrane::engine
