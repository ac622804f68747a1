#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"

#include <memory>
#include <vector>

namespace veltrane::engine {

// A frame kept for a later capture. Sprites are copied (they share their images), so the frame
// stays drawable when the registry replaces or drops a sprite afterwards.
class RetainedFrame {
public:
    void Keep(const DrawList& frame);
    const DrawList& Frame() const { return frame_; }
    bool Empty() const { return frame_.screenSize.x <= 0 || frame_.screenSize.y <= 0; }

private:
    DrawList frame_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace veltrane::engine
