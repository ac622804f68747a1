#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"

#include <optional>

namespace veltrane::engine {

// Draws a draw list in software into an opaque image of the frame's screen size, for headless
// captures. The rules are the window's: each item goes into its destination rectangle, whose
// corner and size are cut to whole pixels; a sprite's region is stretched over it (1:1 when the
// sizes match, else bilinear), tinted and faded by the item's colour, flipped, rotated clockwise
// on screen by `rotationDegrees` about the rectangle's centre, and alpha-blended over what lies
// below; a clipped item keeps to its clip rectangle (edges rounded to whole pixels). A batch is
// drawn in its item's place, each quad as an item would be when it is upright, else mapped onto
// its corners and sampled bilinearly. Nothing for a frame without a screen size.
std::optional<Image> Rasterise(const DrawList& frame);
// The same into `target`, whose pixels are kept from frame to frame while the screen's size stays:
// nothing is allocated, and each pixel is cleared once. False, and `target` untouched, for a frame
// without a screen size.
bool Rasterise(const DrawList& frame, Image& target);

}  // namespace veltrane::engine
