#pragma once

#include "engine/engine.h"
#include "engine/log.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::testing {

// Writes down the lines of a log while it lives: an engine's own, or one of its own for the
// parts a test makes without an engine (handed `Log()`).
class CapturedLog {
public:
    CapturedLog() : log_(&own_) { own_.SetSink(Writer()); }
    explicit CapturedLog(engine::Engine& engine) : log_(&engine.Log()) { previous_ = log_->SetSink(Writer()); }
    ~CapturedLog() {
        if (log_ != &own_) log_->SetSink(std::move(previous_));
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const engine::EngineLog* Log() const { return log_; }
    bool Contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::LogSink Writer() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }

    engine::EngineLog own_;
    engine::EngineLog* log_;
    engine::LogSink previous_;
};

}  // namespace veltrane::testing
