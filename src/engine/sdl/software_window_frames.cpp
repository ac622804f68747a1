/*
 * Draws frames through an SdlCanvas on a software renderer whose target is a surface in memory,
 * with no window involved.
 */
#include "engine/sdl/software_window_frames.h"

#include "engine/sdl/canvas.h"
#include "engine/sdl/surface.h"

#include <SDL.h>

namespace veltrane::engine {

// A window's surface under X11 is 32-bit RGB without alpha; SDL blends into it on its fast paths.
struct SoftwareWindowFrames::Parts {
    SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlCanvas> canvas;
    // The canvas holds textures of the renderer, so it goes first; the surface the renderer draws
    // on is a member and is freed after this body.
    ~Parts() {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
    }
};

SoftwareWindowFrames::SoftwareWindowFrames(Vec2i size) : parts_(std::make_unique<Parts>()) {
    parts_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888));
    // Either failure leaves the canvas null, which Ready reports and Draw takes as nothing to do.
    if (!parts_->surface) return;
    parts_->renderer = SDL_CreateSoftwareRenderer(parts_->surface.get());
    if (parts_->renderer) parts_->canvas = std::make_unique<SdlCanvas>(parts_->renderer);
}

SoftwareWindowFrames::~SoftwareWindowFrames() = default;

bool SoftwareWindowFrames::Ready() const { return parts_->canvas != nullptr; }

void SoftwareWindowFrames::Draw(const DrawList& frame) {
    if (parts_->canvas) parts_->canvas->Draw(frame);
}

}  // namespace veltrane::engine
