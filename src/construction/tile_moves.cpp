/*
 * Decides whether tiles may change places and whether a zone's density may be raised, quotes the
 * prices, and passes the act on. Questions and acts are kept apart: a refusal function gives the
 * reason against, or nothing, and the acting functions do not ask again, so callers must check
 * first. TileActionRefusal runs before the refusals look up a tile and dereference it untested, so
 * that order has to stay. Exchanges end in TileExchange::ExchangeTiles, pair by pair, while
 * density raises go to services that may be absent.
 */
#include "construction/tile_moves.h"

#include "construction/city_hall.h"
#include "construction/construction_texts.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/tile_exchange.h"
#include "construction/worksite.h"
#include "localisation/text_markup.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <string>

namespace veltrane::construction {
namespace {

// Folds the reasons into one refusal: the first keeps its text, and the details of the rest are
// appended. Two broken rules with details x and y give "x; y".
std::optional<game::Refusal> BothWays(const Worksite& site, const state::TileData& a, const state::TileData& b) {
    std::vector<game::Refusal> broken = TileMoves::RuleRefusals(site, a, b);
    if (broken.empty()) return std::nullopt;
    for (std::size_t i = 1; i < broken.size(); ++i) broken.front().detail += "; " + broken[i].detail;
    return std::move(broken.front());
}

std::optional<game::Refusal> NeedExchangeResearch(const Worksite& site) {
    if (site.ResearchFinishCheck("ExChange")) return std::nullopt;
    return Refuse(texts::kNoExchangeResearch, "the research ExChange is not done");
}

}  // namespace

std::optional<game::Refusal> TileMoves::MoveRefusal(const Worksite& site, int32_t fromId, int32_t toId) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, fromId)) return refusal;
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, toId)) return refusal;
    if (std::optional<game::Refusal> refusal = NeedExchangeResearch(site)) return refusal;
    const state::TileData& from = *site.Tile(fromId);
    const state::TileData& to = *site.Tile(toId);
    if (from.IsBuilding) return Refuse(texts::kUnderConstructionNoMove, "the tile is under construction");
    if (fromId == toId) return Refuse(texts::kThisIsTheTile, "a tile is not moved onto itself");
    if (from.TerrainType != to.TerrainType) return Refuse(texts::kOtherTerrain, "the terrains differ");
    if (to.IsBuilding) return Refuse(texts::kTargetUnderConstruction, "the target is under construction");
    return BothWays(site, from, to);
}

std::vector<game::Refusal> TileMoves::RuleRefusals(const Worksite& site, const state::TileData& a, const state::TileData& b) {
    std::vector<game::Refusal> broken;
    // Each content is tried on the other's place, and the second direction is tested even when the
    // first fails, so both reasons are reported. The rules look at the map as it stands, before
    // anything has moved.
    for (const auto& [content, place] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        if (std::optional<game::Refusal> refusal = PlacementRules::NeibourLimit(site, content->BlockType.view(), *place)) {
            broken.push_back(std::move(*refusal));
        }
    }
    return broken;
}

std::string TileMoves::LandPriceWarning(const Worksite& site, const state::TileData& A, const state::TileData& B) {
    const auto name = [&](const state::TileData& tile) {
        return tile.BlockType == "none" ? site.T("空地") : site.T(tile.BlockType.view());
    };
    std::string text = localisation::ReplaceAll(site.T("{BlockA}将与{BlockB}进行交换"), "{BlockA}", name(A));
    text = localisation::ReplaceAll(std::move(text), "{BlockB}", name(B));
    // LandPrice stays with the location, so each zone is held against the price of the place it
    // would go to. A zone needing 50 gets a line for a place worth 40 and none at exactly 50. This
    // only adds text and stops nothing.
    for (const auto& [zone, place] : {std::pair{&A, &B}, std::pair{&B, &A}}) {
        if (!tables::BlockStaticData::IsFuncArea(zone->BlockType.view())) continue;
        const std::string kind = zone->BlockType_WithWealthLevel();
        const float need = site.OriginBlockTypeToLandPrice(kind, zone->NowLevel);
        if (place->LandPrice >= need) continue;
        std::string line = site.T("*n{DensityLevel}密度{BlockType_Combine}交换后，会因为地价小于{LandpriceValue}而降级");
        line = localisation::ReplaceAll(std::move(line), "{DensityLevel}", ZonePage::BlockLevelToCNStr(site, zone->NowLevel));
        line = localisation::ReplaceAll(std::move(line), "{BlockType_Combine}", site.T(kind));
        text += localisation::ReplaceAll(std::move(line), "{LandpriceValue}", site.ShortNum(need, 2));
    }
    return text;
}

void TileMoves::Move(Worksite& site, state::TileData& from, state::TileData& to) {
    TileExchange::ExchangeTiles(site, from, to, false);
}

float TileMoves::BatchExchangePrice(const Worksite& site, std::span<const int32_t> A, std::span<const int32_t> B) {
    float total = 0.0f;
    // Pairs with land prices 100 and 50, and 80 and an empty tile, cost 1500 + 800 = 2300. Sides
    // of unequal length give no charges and so a total of 0.
    for (const float price : BatchExchangeCharges(site, A, B)) total += price;
    return total;
}

std::vector<float> TileMoves::BatchExchangeCharges(const Worksite& site, std::span<const int32_t> A, std::span<const int32_t> B) {
    std::vector<float> prices;
    if (A.size() != B.size()) return prices;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const state::TileData* a = site.Tile(A[i]);
        const state::TileData* b = site.Tile(B[i]);
        // A pair with an id that has no tile is left out, so the result can be shorter than A and
        // a price's index need not be its pair's.
        if (a && b) prices.push_back(TileExchange::ExchangePrice(*a, *b));
    }
    return prices;
}

std::optional<game::Refusal> TileMoves::BatchExchangeRefusal(const Worksite& site, std::span<const int32_t> A,
                                                              std::span<const int32_t> B) {
    if (A.empty() || A.size() != B.size()) return Refuse(texts::kUnequalSides, "the two sides differ in length");
    for (const std::span<const int32_t> side : {A, B}) {
        for (const int32_t id : side) {
            if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, id)) return refusal;
        }
    }
    if (std::optional<game::Refusal> refusal = NeedExchangeResearch(site)) return refusal;
    for (std::size_t i = 0; i < A.size(); ++i) {
        // Searching A for B[i] is enough for both directions, since the loop visits every index;
        // it also catches a tile paired with itself. With A = 3, 7 and B = 7, 9 the first round
        // finds 7 in A. A tile used twice would let a later pair move content that an earlier one
        // had just brought in.
        const bool repeated = std::count(A.begin(), A.end(), A[i]) > 1 || std::count(B.begin(), B.end(), B[i]) > 1 ||
                              std::find(A.begin(), A.end(), B[i]) != A.end();
        if (repeated) return Refuse(texts::kTilePickedTwice, "tile picked twice");
    }
    for (std::size_t i = 0; i < A.size(); ++i) {
        const state::TileData& a = *site.Tile(A[i]);
        const state::TileData& b = *site.Tile(B[i]);
        if (a.IsBuilding) return Refuse(texts::kUnderConstructionNoMove, "tile " + std::to_string(a.ID) + " is under construction");
        if (b.IsBuilding) return Refuse(texts::kTargetUnderConstruction, "tile " + std::to_string(b.ID) + " is under construction");
        if (a.TerrainType != b.TerrainType) return Refuse(texts::kOtherTerrain, "pair " + std::to_string(i + 1) + " differs in terrain");
        // No pair has been exchanged yet, so each is judged on the map as it stood before the
        // batch.
        if (std::optional<game::Refusal> refusal = BothWays(site, a, b)) return refusal;
    }
    return std::nullopt;
}

void TileMoves::BatchExchange(Worksite& site, std::span<const int32_t> A, std::span<const int32_t> B) {
    // Pairs are exchanged in order, each with its own refresh and flow repointing before the next
    // starts. A missing tile skips its pair.
    for (std::size_t i = 0; i < A.size() && i < B.size(); ++i) {
        state::TileData* a = site.Tile(A[i]);
        state::TileData* b = site.Tile(B[i]);
        if (a && b) TileExchange::ExchangeTiles(site, *a, *b, false);
    }
}

namespace {

// A zone below the top density that does not meet the conditions of a raise: the refusal lists
// each condition, met or not, as the density rules word it.
std::optional<game::Refusal> RaiseConditionsRefusal(const Worksite& site, const state::TileData& tile) {
    const ConstructionServices& services = site.Services();
    // An absent CanUpgradeDensity service counts as conditions not met, so the raise is refused
    // rather than let through.
    if (services.CanUpgradeDensity && services.CanUpgradeDensity(tile)) return std::nullopt;
    if (!services.DensityConditions) {
        return Refuse(texts::kDensityConditions, "the tile does not meet the conditions of a raise");
    }
    const simulation::DensityManager::RaiseConditions conditions = services.DensityConditions(tile);
    game::Refusal refusal = Refuse(conditions.key, "the tile does not meet the conditions of a raise");
    refusal.values = conditions.values;
    return refusal;
}

std::optional<game::Refusal> ZoneBelowTop(const Worksite& site, int32_t tileId) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    // Both the allowed and the present level must be 3 or less: a zone at level 2 whose MaxLevel
    // is 4 is refused.
    if (!tables::BlockStaticData::IsFuncArea(tile.BlockType.view()) || tile.MaxLevel > 3 || tile.NowLevel > 3) {
        return Refuse(texts::kNotUpgradable, "the tile is no zone below the top density");
    }
    return std::nullopt;
}

}  // namespace

std::optional<game::Refusal> DensityRaise::RaiseRefusal(const Worksite& site, int32_t tileId) {
    if (std::optional<game::Refusal> refusal = ZoneBelowTop(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    const ConstructionServices& services = site.Services();
    // InvestRefusal has no such check, so a zone already raised today can still pass there.
    // Without the service the check is skipped.
    if (services.UpgradedToday && services.UpgradedToday(tile)) return Refuse(texts::kRaisedToday, "raised today already");
    return RaiseConditionsRefusal(site, tile);
}

std::optional<game::Refusal> DensityRaise::InvestRefusal(const Worksite& site, int32_t tileId) {
    if (std::optional<game::Refusal> refusal = ZoneBelowTop(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    return RaiseConditionsRefusal(site, tile);
}

float DensityRaise::InvestPrice(const Worksite& site, const state::TileData& tile) {
    // The setting is read for the invest price alone; RaisePrice hands on the service's cost
    // without looking at it.
    return site.Settings().BlockUpgradeFree_V2 ? 0.0f : RaisePrice(site, tile);
}

void DensityRaise::Invest(Worksite& site, state::TileData& tile) {
    // The target counts from NowLevel, not MaxLevel: a zone at level 2 asks for 3. After
    // InvestRefusal has passed, NowLevel is at most 3, so the highest level asked for is 4.
    if (site.Services().TileDensityUpgrade) site.Services().TileDensityUpgrade(tile, tile.NowLevel + 1);
}

float DensityRaise::RaisePrice(const Worksite& site, const state::TileData& tile) {
    const ConstructionServices& services = site.Services();
    return services.BlockUpgradeCost ? services.BlockUpgradeCost(tile, 1) : 0.0f;
}

void DensityRaise::Raise(Worksite& site, state::TileData& tile) {
    if (site.Services().PaidDensityUp) site.Services().PaidDensityUp(tile);
}

}  // namespace veltrane::construction
