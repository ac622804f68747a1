/*
 * Sends each log line to the engine's own sink when one is set, otherwise to stderr.
 */
#include "engine/log.h"

#include <cstdio>
#include <string>

namespace veltrane::engine {

void LogLine(std::string_view line) {
    // The length is passed because a view need not be null-terminated.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void EngineLog::Line(std::string_view line) const {
    if (sink_) {
        sink_(line);
    } else {
        LogLine(line);
    }
}

LogSink EngineLog::SetSink(LogSink sink) {
    LogSink previous = std::move(sink_);
    sink_ = std::move(sink);
    return previous;
}

}  // namespace veltrane::engine
