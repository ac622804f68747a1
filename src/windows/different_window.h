#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <string_view>

// The title screen's version-notes window and the credits panel inside it.
namespace veltrane::windows {

// The version notes: showing them runs no code.
class DifferentWindowClass final : public engine::Component {};

// The credits: the Simplified Chinese panel "SC" in that language, the English one "EN" in every
// other.
class DeveloperWindowClass final : public engine::Component {
protected:
    void OnEnable() override;
};

// The window under the title screen's window root, opened by its name ("DifferentWindow").
void BuildDifferentWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
