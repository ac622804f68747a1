#pragma once

#include "engine/math.h"

#include <span>
#include <string_view>
#include <vector>

namespace veltrane::engine {

class Collider2D;
class Object;

// Point queries over every enabled collider of an active object, in the colliders' creation order.
class Physics2D {
public:
    // The colliders containing the world point; with a tag, only those whose object has it.
    void OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out, std::string_view tag = {}) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 world, std::string_view tag = {}) const;
    // The objects of those colliders, each once.
    std::vector<Object*> OverlapPointObjects(Vec2 world, std::string_view tag = {}) const;
    Collider2D* OverlapPoint(Vec2 world, std::string_view tag = {}) const;

    std::span<Collider2D* const> Colliders() const { return colliders_; }

    // Engine-internal.
    void Add(Collider2D& collider) { colliders_.push_back(&collider); }
    void NoteRemoval() { purge_ = true; }
    void Purge();

private:
    std::vector<Collider2D*> colliders_;
    bool purge_ = false;
};

}  // namespace veltrane::engine
