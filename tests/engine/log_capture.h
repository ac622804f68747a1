/*
 * Swaps in a log sink that keeps a copy of each line and puts the earlier sink back at the end.
 * Captures may nest as long as the inner one ends first.
 */
#pragma once

#include "engine/log.h"

#include <string>
#include <vector>

namespace veltrane::testing {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() : previous_(engine::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); })) {}
    ~LogCapture() { engine::SetLogSink(previous_); }
    // The sink holds a pointer to this object, so it must not be copied or moved.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace veltrane::testing
