/*
 * Cuts an image to a ratio by keeping one side whole, shortening the other and copying the middle.
 * An empty image or a ratio side of zero or less returns the image unchanged.
 */
#include "game/save_screenshot.h"

#include <cstdint>

namespace veltrane::game {

engine::Image CropToRatio(const engine::Image& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0) return image;
    const int64_t w = image.width;
    const int64_t h = image.height;
    int64_t croppedW = w;
    int64_t croppedH = h;
    // Compares the ratios by cross-multiplying in 64 bits. For 1920x1080 and 58:34, 62640 < 65280,
    // so the width becomes 62640 / 34 = 1842 and left is 39.
    if (int64_t{width} * h < w * height) {
        croppedW = h * width / height;
    } else {
        croppedH = w * height / width;
    }
    // Integer division can reach 0 for a very thin image.
    if (croppedW < 1) croppedW = 1;
    if (croppedH < 1) croppedH = 1;
    const int64_t left = (w - croppedW) / 2;
    const int64_t top = (h - croppedH) / 2;
    engine::Image out(static_cast<int>(croppedW), static_cast<int>(croppedH));
    for (int64_t y = 0; y < croppedH; ++y) {
        for (int64_t x = 0; x < croppedW; ++x) {
            out.At(static_cast<int>(x), static_cast<int>(y)) =
                image.At(static_cast<int>(left + x), static_cast<int>(top + y));
        }
    }
    return out;
}

}  // namespace veltrane::game
