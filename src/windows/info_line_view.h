#pragma once

#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "windows/info_page_model.h"

namespace veltrane::windows {

// Fills the node of an information line (InfoPageClass.AddNewLine): its icon "Icon", "Key",
// "Value" in its satisfaction colour, and the happiness ring "NumRing" ("Image" filled round by
// the figure, "Num"); the current density's line also carries the level bar "DenssityProgressBar"
// ("LevelSplit" of four, "ValueBar" filled by the level). Made on the node's first fill.
void DrawInfoLine(game::GameContext& context, const construction::Worksite& site, engine::Object& node, const InfoLine& line,
                  float width, bool hasButton);

}  // namespace veltrane::windows
