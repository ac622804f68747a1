#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/object.h"

#include <string>
#include <vector>

namespace veltrane::engine::testing {

constexpr double kStep = 1.0 / 60.0;

inline void Frames(Engine& engine, int count = 1, double step = kStep) {
    for (int i = 0; i < count; ++i) engine.RunFrame({}, step);
}

inline void Frame(Engine& engine, std::vector<InputEvent> events, double step = kStep) {
    engine.RunFrame(events, step);
}

// The hooks called, in order, as "name.Hook".
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

// Writes every life-cycle hook to a journal.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

    void Log(const std::string& hook) { journal_->Add(name_ + "." + hook); }
    const std::string& Name() const { return name_; }

private:
    Journal* journal_;
    std::string name_;
};

// Collects the developer trace while it lives.
class CapturedLog {
public:
    CapturedLog() {
        previous_ = SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~CapturedLog() { SetLogSink(std::move(previous_)); }
    bool Contains(std::string_view part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

}  // namespace veltrane::engine::testing
