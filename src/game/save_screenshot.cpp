#include "game/save_screenshot.h"

#include <cstdint>

namespace veltrane::game {

engine::Image CropToRatio(const engine::Image& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0) return image;
    const int64_t w = image.width;
    const int64_t h = image.height;
    int64_t cropped_w = w;
    int64_t cropped_h = h;
    if (int64_t{width} * h < w * height) {
        cropped_w = h * width / height;
    } else {
        cropped_h = w * height / width;
    }
    if (cropped_w < 1) cropped_w = 1;
    if (cropped_h < 1) cropped_h = 1;
    const int64_t left = (w - cropped_w) / 2;
    const int64_t top = (h - cropped_h) / 2;
    engine::Image out(static_cast<int>(cropped_w), static_cast<int>(cropped_h));
    for (int64_t y = 0; y < cropped_h; ++y) {
        for (int64_t x = 0; x < cropped_w; ++x) {
            out.At(static_cast<int>(x), static_cast<int>(y)) =
                image.At(static_cast<int>(left + x), static_cast<int>(top + y));
        }
    }
    return out;
}

}  // namespace veltrane::game
