#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::windows {

// Every switch of the settings is bound to its value by the name of its object (and, for a few,
// by its parent's name: a product). A click flips the value and writes the settings at once;
// options of a group are radio buttons, and clicking the option already on changes nothing.
bool GetToggleValue(game::GameContext& context, std::string_view name, std::string_view parentName = {});
// `now` (the frame time) keeps the next map click from counting as one.
void SetToggleValue(game::GameContext& context, double now, std::string_view name, bool value,
                    std::string_view parentName = {});
// The click: false when nothing changed (the radio option already on).
bool ToggleClick(game::GameContext& context, double now, std::string_view name, std::string_view parentName = {});
// The other options of a radio option's group; empty for a plain switch.
const std::vector<std::string_view>& RadioPartners(std::string_view name);

// A settings slider moved: the value stored and written (the click sensitivity also reaches the
// game scene's input loop).
void SliderChanged(game::GameContext& context, std::string_view name, float value);
float SliderValue(game::GameContext& context, std::string_view name);

}  // namespace veltrane::windows
