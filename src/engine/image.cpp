#include "engine/image.h"

#include "engine/log.h"

#include <string>

namespace veltrane::engine {

const Sprite* SpriteRegistry::Add(Sprite sprite) {
    std::string name = sprite.name;
    auto& slot = sprites_[name];
    // A sprite added again under its name is replaced in place: renderers keep pointers to it.
    if (slot) {
        *slot = std::move(sprite);
    } else {
        slot = std::make_unique<Sprite>(std::move(sprite));
    }
    return slot.get();
}

const Sprite* SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        if (reportedMissing_.insert(std::string(name)).second) {
            LineTo(log_, std::string("missing sprite: ") + std::string(name));
        }
        return nullptr;
    }
    return it->second.get();
}

bool SpriteRegistry::Contains(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

}  // namespace veltrane::engine
