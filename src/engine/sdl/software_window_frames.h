#pragma once

#include "engine/draw_list.h"
#include "engine/math.h"

#include <memory>

namespace veltrane::engine {

// Frames drawn off screen the way a window without a graphics device draws them (SDL's software
// renderer on a surface of the screen's size): what a player's frame costs where there is no GPU.
class SoftwareWindowFrames {
public:
    explicit SoftwareWindowFrames(Vec2i size);
    ~SoftwareWindowFrames();
    SoftwareWindowFrames(const SoftwareWindowFrames&) = delete;
    SoftwareWindowFrames& operator=(const SoftwareWindowFrames&) = delete;

    // False when SDL could not make the surface or its renderer.
    bool Ready() const;
    void Draw(const DrawList& frame);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace veltrane::engine
