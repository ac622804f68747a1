#pragma once

#include "engine/image.h"

namespace veltrane::game {

// The screenshot beside a save is cut to this ratio.
inline constexpr int kScreenshotRatioWidth = 58;
inline constexpr int kScreenshotRatioHeight = 34;

// The largest centred part of the image with the ratio width:height: the full height when the
// ratio is narrower than the image, else the full width.
engine::Image CropToRatio(const engine::Image& image, int width, int height);

}  // namespace veltrane::game
