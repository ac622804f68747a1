#pragma once

#include "construction/worksite.h"
#include "game/command.h"
#include "state/tile_data.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace veltrane::construction {

// The actions of a built tile's information page on its running: opening or closing a
// building, and building a blueprint for real (the commands are in tile_commands.h).
struct BuildingRunning {
    // A catalogue building that is not a blueprint may be opened and closed; the refusal is
    // silent, as the page offers no switch elsewhere.
    static std::optional<game::Refusal> SwitchRefusal(const Worksite& site, int32_t tileId);
    // Closing withdraws the building's effects, its flow links and its free school places and
    // records it as closed; opening pushes its effects again. A research lab pauses research
    // while closed. The closed count of its type, which its upkeep reads, follows.
    static void SwitchOpen(game::GameContext& context, Worksite& site, state::TileData& tile);

    // What building the blueprint charges: the catalogue cost of its kind, nothing under the
    // developer switch that makes building free. The blueprint switch itself does not make it
    // free, or a blueprint laid for nothing would be built for nothing.
    static float BlueprintCost(const Worksite& site, const state::TileData& tile);
    // At the build limit of its kind: refused (the command runner tests the money).
    static std::optional<game::Refusal> BlueprintRefusal(const Worksite& site, int32_t tileId);
    // Registers the tile under its type and completes it as any finished construction; the
    // command runner has charged the cost.
    static void BuildBlueprint(Worksite& site, state::TileData& tile);
};

}  // namespace veltrane::construction
