#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "kit/map_pointer.h"

#include <string_view>

namespace veltrane::windows {

// The tag of an element whose clicks do not fall through to the map beneath it.
inline constexpr std::string_view kNoMapClickTag = kit::kNoClickTag;

// A click on a tool button or a switch: the input loop takes no map click for the half second
// after it (a quick second click is the tool's, not the map's).
void MarkPressOffMap(game::GameContext& context, engine::Engine& engine);

// Whether the map takes a click at the screen point, by the input loop's own rule.
bool MapTakesClickAt(engine::Engine& engine, engine::Vec2 screen);
// An alert, a citizen's dialogue, the newspaper or a question is on screen: the map tools take no
// click then.
bool DialogOnScreen(game::GameContext& context);

}  // namespace veltrane::windows
