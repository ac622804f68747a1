/*
 * Copies a frame and points its items at sprite copies owned here, one for each distinct sprite
 * however many items share it.
 */
#include "engine/retained_frame.h"

#include <unordered_map>

namespace veltrane::engine {

void RetainedFrame::Keep(const DrawList& frame) {
    frame_ = frame;
    sprites_.clear();
    std::unordered_map<const Sprite*, const Sprite*> copies;
    for (DrawItem& item : frame_.items) {
        if (!item.sprite) continue;
        auto [it, added] = copies.try_emplace(item.sprite, nullptr);
        if (added) {
            // Each copy has its own allocation, so its address holds while sprites_ grows.
            sprites_.push_back(std::make_unique<Sprite>(*item.sprite));
            it->second = sprites_.back().get();
        }
        item.sprite = it->second;
    }
}

}  // namespace veltrane::engine
