#pragma once

#include <functional>
#include <string_view>

namespace veltrane::engine {

// The process console: one plain line to stderr. What runs inside an engine writes to that
// engine's log instead, so that a run or a test hears it.
void LogLine(std::string_view line);

using LogSink = std::function<void(std::string_view)>;

// One engine's log: its lines go to the writer set on it, else to the console above, so that two
// engines in one process are each heard on their own.
class EngineLog {
public:
    void Line(std::string_view line) const;
    // Replaces this engine's writer; returns the previous one. An empty function restores the console.
    LogSink SetSink(LogSink sink);

private:
    LogSink sink_;
};

// To `log`, or to the console when there is none (a part made outside an engine).
inline void LineTo(const EngineLog* log, std::string_view line) {
    if (log) {
        log->Line(line);
    } else {
        LogLine(line);
    }
}

}  // namespace veltrane::engine
