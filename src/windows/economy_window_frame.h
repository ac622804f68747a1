#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/text_value.h"
#include "economy/economy_services.h"
#include "game/game_context.h"
#include "localisation/text_context.h"
#include "kit/declare.h"
#include "kit/style.h"
#include "windows/window_parts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the economy's windows share: the panel with its title and close button over the shade, and
// the lines of their lists.
namespace veltrane::windows {

// A hidden window on the window stack: its panel "Bg" of `size` in the middle, the title at the top,
// the close button "Bg/CloseButton" going back, and `children` in the panel. Returns the window.
engine::Object& EconomyWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot,
                              std::string_view name, std::string titleKey, kit::Vec2 size,
                              std::vector<kit::Declared> children);

// A line's picture: the resource `picture`, else the icon named `icon` (none when empty).
const engine::Sprite* LinePicture(game::GameContext& context, engine::Engine& engine, std::string_view picture,
                                  std::string_view icon);
inline constexpr float kProjectLineWidth = 1400;

// The line of a research project (and of an achievement): "Icon", "Name", "Introduce", "Cost",
// "State", the filled "ProgressBar", "StartBtn" and "CancelBtn"; a button itself, named `name`.
engine::Object& ProjectLine(engine::Engine& engine, engine::Object& content, const std::string& name);

}  // namespace veltrane::windows
