#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "game/command.h"
#include "game/game_context.h"
#include "windows/info_page_model.h"

#include <cstdint>
#include <memory>
#include <string>

namespace veltrane::windows {

// What the button beside an information line does: switch the building open or closed, raise
// the zone's maximum density, open the satisfaction breakdown or the technologies, or nothing (a
// blueprint's light, or a window not in the game).
enum class InfoLineAction { None, SwitchOpen, RaiseDensity, Satisfaction, Upgrade };
InfoLineAction LineActionOf(const InfoLine& line);
// The command the line's button sends for the tile (for the density, once the slider confirms).
std::unique_ptr<game::Command> LineCommand(InfoLineAction action, int32_t tile);

// The page's action button: a blueprint's build, the window of the building when the game has
// it, or nothing (the button is hidden then).
struct InfoPageAction {
    bool shown = false;
    std::string label;
    bool buildBlueprint = false;
    std::string window;
};
InfoPageAction PageActionOf(game::GameContext& context, const InfoPage& page);

// Makes or updates the button of the line's node ("Button"), coloured as its light or its
// density arrow; returns it, or null when the line has none (then any old button is hidden).
engine::Object* DrawLineButton(engine::Engine& engine, engine::Object& lineNode, const InfoLine& line, bool canRaise);

}  // namespace veltrane::windows
