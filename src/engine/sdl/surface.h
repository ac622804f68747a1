#pragma once

#include "engine/image.h"

#include <SDL.h>

#include <memory>
#include <optional>

namespace veltrane::engine {

// Our Image packs R in the lowest byte of each 32-bit pixel, which is SDL's ABGR8888 on any host.
inline constexpr Uint32 kImagePixelFormat = SDL_PIXELFORMAT_ABGR8888;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A surface over the image's own pixels (no copy); it must not outlive the image.
SurfacePtr WrapImage(const Image& image);

// Copies any surface into an Image, converting its pixel format.
std::optional<Image> ImageFromSurface(SDL_Surface* surface);

}  // namespace veltrane::engine
