#pragma once

#include "game/game_context.h"
#include "ui/event_manager.h"

#include <span>
#include <string_view>

namespace veltrane::windows {

// Queues dialogue lines for a person ("Secretary", "President"), each shown with the button "确定".
inline void SayLines(game::GameContext& context, std::string_view person, std::span<const std::string_view> lines) {
    for (std::string_view line : lines) ui::EventManager::AddPeopleSay(context, line, -1, -1, -1, "确定", person, false);
}

}  // namespace veltrane::windows
