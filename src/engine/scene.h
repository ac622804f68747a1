#pragma once

#include <span>
#include <string>
#include <vector>

namespace veltrane::engine {

class Object;

// A loaded scene (or the engine's own holders of persistent objects and templates): its root objects
// in order.
class Scene {
public:
    enum class Kind { Loaded, Persistent, Templates };

    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    // Objects in a live scene take part in frames; templates only wait to be copied.
    bool IsLive() const { return kind_ != Kind::Templates; }
    std::span<Object* const> Roots() const { return roots_; }

private:
    friend class Object;
    friend class World;
    friend class SceneManager;

    std::string name_;
    Kind kind_;
    std::vector<Object*> roots_;
};

}  // namespace veltrane::engine
