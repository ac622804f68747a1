#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"

namespace veltrane::windows {

class BatchButtonClass;
class CityLevelMark;
class NoQuitGameClass;
class OtherGameClass;
class RsearchingItemUIClass;
class TradeUIInfo;

struct HudWidgets {
    TradeUIInfo* trade = nullptr;
    RsearchingItemUIClass* research = nullptr;
    NoQuitGameClass* noQuit = nullptr;
    CityLevelMark* cityLevelMark = nullptr;
    // Only while one of the batch tools' windows is in the game.
    BatchButtonClass* batch = nullptr;
    // Only on a platform with a store page to open.
    OtherGameClass* otherGame = nullptr;
};

// The small widgets on the HUD (made under the HUD's object, beside its own layout): the trade
// widget and the research item on the left under the top bar, the no-quit notice above the bottom bar,
// the city-level mark on the city-level button, and the batch-tools and other-games buttons where
// they have something to open.
HudWidgets BuildHudWidgets(engine::Engine& engine, game::GameContext& context, engine::Object& hud);

// The batch-tools button with its four tools, under `parent`.
BatchButtonClass& BuildBatchButton(engine::Engine& engine, game::GameContext& context, engine::Object& parent,
                                   engine::Vec2 position);

}  // namespace veltrane::windows
