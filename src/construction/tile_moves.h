#pragma once

#include "game/command.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::construction {

class Worksite;

// The player's exchanges of tile contents: the move window (one tile with a target of the same
// terrain) and the batch exchange (side A with side B, pair by pair). Both need the research
// "ExChange", refuse tiles under construction, test the terrain and resource rule in both
// directions and price every pair (the command runner charges the prices).
struct TileMoves {
    static std::optional<game::Refusal> MoveRefusal(const Worksite& site, int32_t fromId, int32_t toId);
    // The terrain and resource rule in both directions, each tile's content at the other's
    // place: a notice for each direction that breaks it, A's content first. Both are told, so
    // the player learns at once what stands against the exchange either way.
    static std::vector<game::Refusal> RuleRefusals(const Worksite& site, const state::TileData& a, const state::TileData& b);
    // The move window's note on the pair: what is exchanged for what, and each zone that will
    // lose density for the land price of its new place (MoveWindowClass.LandPeiceExchangeCheck).
    static std::string LandPriceWarning(const Worksite& site, const state::TileData& A, const state::TileData& B);
    static void Move(Worksite& site, state::TileData& from, state::TileData& to);

    // The total the batch exchange shows and charges, at the tiles' land prices now.
    static float BatchExchangePrice(const Worksite& site, std::span<const int32_t> A, std::span<const int32_t> B);
    // The same pair by pair, in order: each pair is charged on its own, as the exchange engine
    // priced each exchange.
    static std::vector<float> BatchExchangeCharges(const Worksite& site, std::span<const int32_t> A,
                                                   std::span<const int32_t> B);
    static std::optional<game::Refusal> BatchExchangeRefusal(const Worksite& site, std::span<const int32_t> A,
                                                              std::span<const int32_t> B);
    static void BatchExchange(Worksite& site, std::span<const int32_t> A, std::span<const int32_t> B);
};

// A paid raise of the tile's maximum density by one level (DensityManager.CtrlDensityUp); the
// command runner charges the price, the actions here only raise.
struct DensityRaise {
    static std::optional<game::Refusal> RaiseRefusal(const Worksite& site, int32_t tileId);
    static void Raise(Worksite& site, state::TileData& tile);
    // What the raise charges at the tile's level now.
    static float RaisePrice(const Worksite& site, const state::TileData& tile);

    // The slider window's raise (SliderWindowClass in density mode): the same conditions, no daily
    // limit, and free while the developer's switch of free raises is on (BlockUpgradeFree_V2).
    static std::optional<game::Refusal> InvestRefusal(const Worksite& site, int32_t tileId);
    static float InvestPrice(const Worksite& site, const state::TileData& tile);
    static void Invest(Worksite& site, state::TileData& tile);
};

}  // namespace veltrane::construction
