#pragma once

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <functional>
#include <string>
#include <string_view>

namespace veltrane::windows {

// The tag of an element whose clicks do not fall through to the map beneath it.
inline constexpr std::string_view kNoMapClickTag = "NoClick";

// A press on the HUD or a window must not land on the map beneath it once what it pressed
// changes or goes: the input loop takes no map click this soon after the press.
void MarkPressOffMap(game::GameContext& context, engine::Engine& engine);

// The few shapes the game's windows are made of, built with the engine's toolkit: a node placed
// by an anchor, a coloured panel, a label and a button with its label child "Text".
engine::Object& UiNode(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size);
engine::Object& UiPanel(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, engine::Color colour);
engine::Object& UiLabel(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, float fontSize, engine::Color colour = {1, 1, 1, 1});
engine::Object& UiButton(engine::Engine& engine, engine::Object& parent, std::string name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color colour, float fontSize);

// Writes the text of the label (or of a button's "Text" child); false when there is no label.
bool SetLabel(engine::Object* node, std::string_view text);
// A fixed text of the window by its text key, translated again when the language changes.
void SetLabelKey(engine::Object* node, std::string_view key);
void SetLabelColour(engine::Object* node, engine::Color colour);
// Replaces the button's click actions by this one: one press runs one action for what is shown.
void BindClick(engine::Object* node, std::function<void()> action);
void SetPanelColour(engine::Object* node, engine::Color colour);
// Destroys every child of the node.
void ClearChildren(engine::Engine& engine, engine::Object& node);

}  // namespace veltrane::windows
