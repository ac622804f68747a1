/*
 * Lets engine tests step time by hand and watch the life cycle of components. Frames and Frame
 * both go through RunFrame, the first without input and the second with the events given. A
 * Recorder added to an object writes the hooks it receives to a Journal that the test holds and
 * reads.
 */
#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "support/captured_log.h"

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
    // Not owned. Hooks down to OnDestroy write through it, so the journal must outlive the last of
    // them.
    Journal* journal_;
    std::string name_;
};

using veltrane::testing::CapturedLog;

}  // namespace veltrane::engine::testing
