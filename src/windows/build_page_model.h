#pragma once

#include "construction/worksite.h"
#include "engine/math.h"
#include "game/command.h"
#include "game/game_context.h"
#include "state/tile_data.h"
#include "tables/table_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::windows {

// What the build page keeps between its showings (NoneGuihuaWindowClass): the category listed,
// the type chosen, and the category and terrain of the previous listing, which a change of
// either empties the choice.
struct BuildPageState {
    std::string CurrentType = "FuncArea";
    std::string LastType;
    std::string LastTerrainType;
    std::optional<std::string> selected;
};

struct BuildRow {
    std::string type;
    // The translated name, with "(count/limit)" for a count-limited type.
    std::string label;
    bool unlocked = true;
};

// The page as drawn for the tile: the category (the terrain's fallback when it does not take
// the chosen one), the rows, the chosen type and the confirm button's label, whose price is what
// the placement charges.
struct BuildPageView {
    std::string category;
    std::string categoryLabel;
    std::vector<BuildRow> rows;
    std::optional<std::string> selected;
    std::string confirmLabel;
};

// Rebuilds the page for the tile (RefreshPage and GeneraNewList); the first row is chosen when
// none is, and a type that the new list lacks is no longer chosen.
BuildPageView RefreshBuildPage(BuildPageState& page, const construction::Worksite& site, const state::TileData& tile,
                               bool batchWindow = false);
// A row's click (ClickRightFunc).
void ChooseType(BuildPageState& page, std::string_view type);
// A category picker's choice: the category window takes it as it is, the quick bar falls back to
// what the tile's terrain takes.
void ChooseCategory(BuildPageState& page, std::string_view category, const state::TileData* tile, bool quickBar);

// The confirm button's command for the chosen type on the tile: a zone or a building.
std::unique_ptr<game::Command> PlacementCommandFor(int32_t tile, std::string_view type);

// The figures of the build info panel for a type about to be placed (GuihuaInfoClass in
// planning mode).
struct BuildInfoFigures {
    // What the placement charges now: the same figure the command takes from the money.
    float price = 0;
    float upkeep = 0;
    float power = 0;
    float water = 0;
    float lowJobs = 0;
    float midJobs = 0;
    float highJobs = 0;
    int32_t trafficCost = 0;
    int32_t effectRange = 0;
    // A zone's panel has no icon row.
    bool showIconRow = true;
    std::string info;
    // The land-price warning replaces the description and reddens the panel.
    bool redPanel = false;
    // Whether the type can be built now, and when not, why (the refusal's text, translated).
    bool unlocked = true;
    std::string lockReason;
    // The resource the type needs a plot of, "" when none.
    std::string resource;
};
BuildInfoFigures PlanningFigures(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile,
                                 std::string_view category, std::string_view type);

// The traffic cost's colour in the planning panel (GuihuaInfoClass.Show): red for 3, yellow for
// 2, green for any other cost.
engine::Color TrafficCostColour(int32_t trafficCost);

// The size cap and the line spacing of the panel's text (GuihuaInfoClass.ChangeBgSize): the
// Latin languages, whose words run longer, set it smaller and tighter.
struct InfoTextLook {
    float sizeCap = 34;
    float lineSpacing = 0.9f;
};
InfoTextLook InfoTextLookFor(std::string_view language);

// The refusal's text as the player reads it: translated, then its placeholders filled.
std::string RefusalText(const construction::Worksite& site, const game::Refusal& refusal);

}  // namespace veltrane::windows
