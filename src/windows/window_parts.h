#pragma once

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/text_value.h"
#include "kit/kit.h"

#include <functional>

// Small pieces the game's windows share.
namespace veltrane::windows {

// A label's text at the left, middle, shrinking to fit.
constexpr kit::TextStyle LeftText(float size, engine::Color colour = kit::Style::kTextOnDark) {
    return {.size = size, .colour = colour, .align = {0, 0.5f}, .fit = true};
}
// A changing text (words and numbers), drawn again when the language changes.
void SetTextValue(engine::Object* node, engine::ui::TextValue value);
// The icon of a list line; a name without a picture leaves its place empty.
void SetLineIcon(engine::Object& image, const engine::Sprite* sprite);
// A window's refresh while it is shown: `step` at once, then every `seconds` of real time (the
// figures are read while the city stands paused too).
engine::Routine RefreshEvery(double seconds, std::function<void()> step);

}  // namespace veltrane::windows
