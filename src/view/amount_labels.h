#pragma once

#include "engine/draw_list.h"
#include "engine/math.h"

#include <string>

namespace veltrane::engine::ui {
class UiSystem;
}

namespace veltrane::view {

// The amount beside a floating icon ("+12", "-3.5K"), as the frame shows it.
struct AmountLabel {
    std::string text;
    // The icon's right edge and its middle on screen, pixels.
    engine::Vec2 iconRight;
    float iconHeight = 0;
    bool gain = true;
    float alpha = 1;
};

// Draws the amounts of the floating icons over the map with the interface's fonts: light figures
// (green for a gain, red for a loss) ringed in a dark outline, so that they read on grass, water
// and buildings alike, at a size that follows the icon within readable bounds.
class AmountLabels {
public:
    static constexpr int kSmallest = 18;
    static constexpr int kLargest = 28;

    // The text's pixel size beside an icon this many pixels high: in steps of two, so that a
    // zoom reuses a few drawn texts.
    static int PixelSizeFor(float iconHeight);

    static void Draw(engine::ui::UiSystem& ui, const AmountLabel& label, engine::DrawList& out);
    // A name over the map, white in the same outline, centred on a point of the screen.
    static void DrawName(engine::ui::UiSystem& ui, const std::string& name, engine::Vec2 centre, int pixelSize,
                         engine::DrawList& out);
};

}  // namespace veltrane::view
