#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"
#include "tables/text_lookup.h"

#include <cstdint>
#include <string>

namespace veltrane::map {

// The city's unmet demand for a zone tile's kind at its wealth level, or at the next one
// (IsNextWealthLevel; "High" has none): residential attraction, unmet commerce, unmet office
// demand per wealth, unmet goods for industry of any wealth; 0 for anything else.
float ReturnDemand_ByBlockTypeWealthLevel(const state::GameData& city, const state::TileData& tile,
                                          bool IsNextWealthLevel);

// The player's name of a density level: "中" for 2, "高" for 3, "超高" for 4, "低" otherwise.
std::string BlockLevelToCNStr(int32_t Level, const tables::TextLookup& texts);

// How an upgrade's explanation marks one condition: a green "已达成" or a red "未达成" in brackets.
std::string ConditionMark(bool met, const tables::TextLookup& texts);

}  // namespace veltrane::map
