#pragma once

namespace veltrane::engine {

// The game's own context (its running city and services), which the engine holds for the
// game's components without knowing what it is: the game sets it before its first scene and
// its components reach it through Component::Host().Hosted().
class HostedContext {
public:
    virtual ~HostedContext() = default;
};

}  // namespace veltrane::engine
