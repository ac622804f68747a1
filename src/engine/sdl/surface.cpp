/*
 * Converts between the engine's Image and SDL surfaces: one way borrows the pixels, the other
 * copies them.
 */
#include "engine/sdl/surface.h"

#include <cstring>

namespace veltrane::engine {

SurfacePtr WrapImage(const Image& image) {
    if (image.Empty()) return nullptr;
    // SDL only reads through this pointer when the surface is a blit or encode source.
    void* pixels = const_cast<std::uint32_t*>(image.pixels.data());
    // The pitch is the width times 4 bytes because Image rows follow each other without padding:
    // 10 pixels make 40 bytes.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32,
                                                         image.width * 4, kImagePixelFormat));
}

std::optional<Image> ImageFromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, kImagePixelFormat, 0));
    if (!converted) return std::nullopt;
    Image image(converted->w, converted->h);
    if (SDL_LockSurface(converted.get()) != 0) return std::nullopt;
    const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width times 4, while
        // the image's rows are tightly packed.
        std::memcpy(&image.At(0, y), source + std::size_t(y) * converted->pitch, std::size_t(image.width) * 4);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

}  // namespace veltrane::engine
