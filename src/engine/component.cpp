/*
 * Passes a component's requests on to the world of its object: routines to the scheduler, named
 * calls to the delayed list, enabling to a refresh. Before attachment there is no world, so
 * starting work is refused with a log line, stopping or cancelling does nothing, and the enabled
 * flag is merely stored. Host and EngineWorld do not check and need an object.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/internal/world.h"
#include "engine/log.h"
#include "engine/object.h"

namespace veltrane::engine {

Component::~Component() = default;

// Object, serial, slots and life-cycle flags keep their defaults, so a copy begins unattached and
// not awoken. Hooks and cloner are carried over because the cloner does not run Prepare.
Component::Component(const Component& other)
    : Trackable(other), hooks_(other.hooks_), cloner_(other.cloner_), enabled_(other.enabled_) {}

Engine& Component::Host() const { return object_->Host(); }

void Component::WriteLog(std::string_view line) const {
    if (object_) {
        Host().Log().Line(line);
    } else {
        LogLine(line);
    }
}

World& Component::EngineWorld() const { return *object_->world_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) EngineWorld().Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
    return object_ && enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // This also covers a component on no object, hence the "?" in place of a name.
    if (!IsActiveAndEnabled()) {
        WriteLog("routine not started: a component of " + (object_ ? object_->Name() : std::string("?")) +
                " is disabled, inactive or destroyed");
        return {};
    }
    return EngineWorld().routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    // An empty handle, or one whose routine belongs to another component, is ignored.
    if (routine.state_ && routine.state_->owner == this) EngineWorld().routines.Stop(*routine.state_);
}

void Component::StopAllRoutines() {
    if (object_) EngineWorld().routines.StopAllOf(*this);
}

void Component::InvokeLater(std::string name, double delay, double period, std::function<void()> call) {
    // Bind returns an empty call when this component is not of the method's class.
    if (!call || !object_) {
        WriteLog("delayed call " + name + " refused: not an operation of this component");
        return;
    }
    EngineWorld().delayed.Schedule(*this, std::move(name), delay, period, std::move(call));
}

void Component::RefuseRepeat(std::string_view name) const {
    WriteLog("repeating call " + std::string(name) + " refused: the period must be above 0");
}

void Component::CancelInvoke(std::string_view name) {
    if (object_) EngineWorld().delayed.Cancel(*this, name);
}

void Component::CancelInvoke() {
    if (object_) EngineWorld().delayed.CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return object_ && EngineWorld().delayed.IsPending(*this, name);
}

// Prepare sets the cloner only for copy-constructible classes; others yield null.
std::unique_ptr<Component> Component::Clone() const { return cloner_ ? cloner_(*this) : nullptr; }

}  // namespace veltrane::engine
