#pragma once

#include "construction/worksite.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrane::windows {

// One line of the tile's information page (InfoPageClass.AddNewLine): the key's text key, the
// value as shown, its icon, the ring figure (shown above 0, and always for the maximum density)
// and the button beside it.
struct InfoLine {
    std::string key;
    std::string value;
    std::string icon;
    float ring = 0;
    bool showRing = false;
    std::string button;
    std::string valueTip;
    // The value's colour for the least satisfied need: "Red", "Yellow", "Green" or "" for the
    // line's own.
    std::string valueColour;
    // The level bar's fill of the current density's line (a quarter a level), 0 on other lines.
    float levelFill = 0;
    // The city hall's level line carries the copy of the HUD's city-level mark, "Gantanhao".
    bool levelMark = false;
};

// The information page of a built tile: its header (the type and its number among its kind) and
// its lines in table order, one line per key (a later line of the same key replaces an earlier).
struct InfoPage {
    std::string header;
    std::vector<InfoLine> lines;
    // The page's action button ("" when hidden) and the window it opens.
    std::string actionLabel;
    std::string actionWindow;
    // The city hall's second button beside it, to the officer's window ("" on other pages); shown
    // locked below the level that opens the window, which then refuses with the level it needs.
    std::string officerLabel;
    bool officerLocked = false;
    // A blueprint offers its build for this price, the figure its build charges.
    bool blueprint = false;
    float blueprintPrice = 0;
};
InfoPage InfoPageOf(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile);

// The least satisfied need as the pages show it: "无" when every need is met, else the need and its
// rate, coloured "Red", "Yellow" or "Green" by the rate.
struct NeedShown {
    std::string value;
    std::string colour;
};
NeedShown LeastSatisfiedNeed(const construction::Worksite& site, const state::TileData& tile);
// The month's upkeep of a catalogue building whose catalogue names one, technologies included.
std::optional<float> MonthlyUpkeep(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile);
// The places of a school and the pupils it seats, for a school type.
struct SchoolSeats {
    float students = 0;
    float places = 0;
    const char* icon = "";
};
std::optional<SchoolSeats> SchoolSeatsOf(const state::TileData& tile);

// The ring's colour by its fill (floor(figure) / 100, at least 0.01).
enum class RingColour { Red, Orange, Green, DarkGreen };
RingColour RingColourOf(float figure);

}  // namespace veltrane::windows
