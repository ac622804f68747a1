#include "engine/physics2d.h"

#include "engine/collider.h"
#include "engine/object.h"

#include <algorithm>

namespace veltrane::engine {

void Physics2D::OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out, std::string_view tag) const {
    for (Collider2D* c : colliders_) {
        if (c->IsDestroyed() || !c->Enabled() || !c->Owner().ActiveInHierarchy()) continue;
        if (!tag.empty() && !c->Owner().CompareTag(tag)) continue;
        if (c->OverlapPoint(world)) out.push_back(c);
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, std::string_view tag) const {
    std::vector<Collider2D*> hits;
    OverlapPointAll(world, hits, tag);
    return hits;
}

std::vector<Object*> Physics2D::OverlapPointObjects(Vec2 world, std::string_view tag) const {
    std::vector<Object*> objects;
    for (Collider2D* c : OverlapPointAll(world, tag)) {
        Object* o = &c->Owner();
        if (std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    }
    return objects;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, std::string_view tag) const {
    for (Collider2D* c : colliders_) {
        if (c->IsDestroyed() || !c->Enabled() || !c->Owner().ActiveInHierarchy()) continue;
        if (!tag.empty() && !c->Owner().CompareTag(tag)) continue;
        if (c->OverlapPoint(world)) return c;
    }
    return nullptr;
}

void Physics2D::Purge() {
    if (!purge_) return;
    purge_ = false;
    std::erase_if(colliders_, [](const Collider2D* c) { return c->IsDestroyed(); });
}

}  // namespace veltrane::engine
